// The six kinds of enemy, one record each: how one looks, flies and takes hits, and when and
// how waves bring it. Adding a kind is a row here, a name in the EnemyKind enum, and its
// sprites and sounds in the asset table.
#pragma once

enum EnemyKind { BASIC = 0, TOUGH = 1, FAST = 2, TRICKY = 3, SWARM = 4, SHOOTER = 5 };
constexpr int ENEMY_KIND_COUNT = 6;

/// What an enemy does on its way to the centre besides flying there.
enum class Behaviour {
    STRAIGHT,  // nothing
    ZIGZAG,    // turns six times once it is well inside the view
    SHOOTS,    // stops near the ship and fires at it
};

struct EnemyKindRecord {
    const char* sprite;
    float cruiseSpeed;      // cells a step, as it looks on screen
    int health;             // hits it takes
    float boxWidth;         // a box of its own, centred; 0: the sprite's
    float boxHeight;        //
    int randomFrames;       // starts on a random one of its first so many frames; 0: the first
    const char* hitSprite;  // shown for a while after a hit it survives; null: none
    const char* hitSound;   // played for such a hit
    Behaviour behaviour;
    int minBudget;  // a wave brings it once the wave's budget is this large
    int cost;       // what it takes of the wave's budget
    int groupSize;  // how many come together, in the swarm's formation
};

// clang-format off
inline constexpr EnemyKindRecord ENEMY_KINDS[ENEMY_KIND_COUNT] = {
    // sprite          speed  hp box         frames hit sprite         hit sound    behaviour            budget cost group
    {"basic-enemy",    0.3f,  1, 0.0f, 0.0f, 0,     nullptr,           nullptr,     Behaviour::STRAIGHT, 0,     1,   1},
    {"tough-enemy",    0.2f,  3, 0.0f, 0.0f, 0,     "tough-enemy-hit", "tough-hit", Behaviour::STRAIGHT, 10,    2,   1},
    {"fast-enemy",     1.0f,  1, 5.0f, 3.0f, 0,     nullptr,           nullptr,     Behaviour::STRAIGHT, 15,    2,   1},
    {"tricky-enemy",   0.7f,  1, 0.0f, 0.0f, 0,     nullptr,           nullptr,     Behaviour::ZIGZAG,   20,    3,   1},
    {"swarm-enemy",    0.25f, 1, 7.0f, 4.0f, 4,     nullptr,           nullptr,     Behaviour::STRAIGHT, 30,    9,   5},
    {"shooter-enemy",  0.8f,  1, 0.0f, 0.0f, 0,     nullptr,           nullptr,     Behaviour::SHOOTS,   40,    5,   1},
};
// clang-format on

/// The record of `kind`.
constexpr const EnemyKindRecord& enemyKindRecord(EnemyKind kind) {
    return ENEMY_KINDS[kind];
}
