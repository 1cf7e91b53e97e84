/*
 * Keeps the tables of labels and files and feeds them to the resource manager. loadAssets walks
 * the sprite table, then the sound table, and finishes with the single piece of music. The rest of
 * the game asks for assets by label only, so loading has to come before the lookups, such as those
 * the HeroHud constructor makes once and keeps.
 */
#include "game/flow/AssetTable.h"

#include "engine/core/LogManager.h"
#include "engine/media/ResourceManager.h"

const std::vector<AssetEntry>& spriteAssets() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The labels are repeated as plain strings elsewhere, "w_bullet" in the weapon records
    // and "hud-status" in HeroHud for instance, so a label has to be renamed in both places.
    static const std::vector<AssetEntry> sprites = {
        {"player", "../sprites/spr_player.txt"},
        {"player-hit", "../sprites/spr_player_hit.txt"},
        {"player-no-shield", "../sprites/spr_player_no_shield.txt"},
        {"ammo", "../sprites/spr_ammo.txt"},
        {"star0", "../sprites/spr_star0.txt"},
        {"star1", "../sprites/spr_star1.txt"},
        {"star2", "../sprites/spr_star2.txt"},
        {"w_bullet", "../sprites/spr_w_bullet.txt"},
        {"w_bomb", "../sprites/spr_w_bomb.txt"},
        {"w_spread", "../sprites/spr_w_spread.txt"},
        {"w_plasma", "../sprites/spr_w_plasma.txt"},
        {"w_rapid", "../sprites/spr_w_rapid.txt"},
        {"basic-enemy", "../sprites/spr_enemy_basic.txt"},
        {"fast-enemy", "../sprites/spr_enemy_fast.txt"},
        {"swarm-enemy", "../sprites/spr_enemy_swarm.txt"},
        {"tough-enemy", "../sprites/spr_enemy_tough.txt"},
        {"tough-enemy-hit", "../sprites/spr_enemy_tough_hit.txt"},
        {"tricky-enemy", "../sprites/spr_enemy_tricky.txt"},
        {"shooter-enemy", "../sprites/spr_enemy_shooter.txt"},
        {"enemy-bullet", "../sprites/spr_enemybullet.txt"},
        {"explosion", "../sprites/spr_explosion.txt"},
        {"ammo-pickup", "../sprites/spr_ammo_pickup.txt"},
        {"bomb-explosion", "../sprites/spr_bombexplosion.txt"},
        {"gamestart", "../sprites/spr_gamestart.txt"},
        {"gameover", "../sprites/spr_gameover.txt"},
        {"hud-weapons", "../sprites/spr_hud_weapons.txt"},
        {"hud-selection", "../sprites/spr_hud_selection.txt"},
        {"hud-status", "../sprites/spr_hud_status.txt"},
    };
    return sprites;
}

const std::vector<AssetEntry>& soundAssets() {
    // "ammo-pickup" is a label among the sprites too; the two do not meet, since sprites and
    // sounds are loaded and fetched through separate calls.
    static const std::vector<AssetEntry> sounds = {
        {"explode", "../sounds/explode.wav"},
        {"laser", "../sounds/laser.wav"},
        {"spread", "../sounds/spread.wav"},
        {"missile", "../sounds/missile.wav"},
        {"plasma", "../sounds/plasma.wav"},
        {"bomb", "../sounds/bomb.wav"},
        {"bomb-explosion", "../sounds/bomb-explosion.wav"},
        {"shield-error", "../sounds/sfx_shield_error.wav"},
        {"shield-hit", "../sounds/sfx_shield_hit.wav"},
        {"shield-overload", "../sounds/sfx_shield_overload.wav"},
        {"ammo-pickup", "../sounds/ammo-pickup.wav"},
        {"rapid", "../sounds/rapid.wav"},
        {"enemy-bullet", "../sounds/enemy-bullet.wav"},
        {"counter-bullet", "../sounds/sfx_counter_bullet.wav"},
        {"tough-hit", "../sounds/sfx_tough_hit.wav"},
        {"out-of-ammo", "../sounds/sfx_no_ammo.wav"},
        {"hero-died", "../sounds/hero-died.wav"},
        {"game-start", "../sounds/game-start.wav"},
        {"switch-weapon", "../sounds/switch-weapon.wav"},
        {"select", "../sounds/select.wav"},
    };
    return sounds;
}

const AssetEntry& musicAsset() {
    static const AssetEntry music = {"game-music", "../sounds/game-music.wav"};
    return music;
}

int loadAssets() {
    // Set before the first load, so that the level already applies while the assets are being
    // loaded.
    ov::LogManager::getInstance().setLogLevel(ov::LOG_INFO);
    ov::ResourceManager& resources = ov::ResourceManager::getInstance();
    for (const AssetEntry& sprite : spriteAssets()) {
        // The file goes first and the label second, the reverse of their order in the table rows.
        resources.loadSprite(sprite.file, sprite.label);
    }
    for (const AssetEntry& sound : soundAssets()) {
        resources.loadSound(sound.file, sound.label);
    }
    // The result speaks for the music alone; what the sprite and sound loads return does not enter
    // into it.
    return resources.loadMusic(musicAsset().file, musicAsset().label);
}
