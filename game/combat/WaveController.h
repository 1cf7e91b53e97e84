// Runs a game from its first wave to the player's death: paces the waves, decides which
// enemies each brings within its budget, spawns them one by one beyond the edges, counts
// them down as they die, places ammunition drops, and shows the wave number and banners.
#pragma once

#include <map>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/world/Object.h"
#include "game/combat/Enemy.h"
#include "game/common/GameEvents.h"

class WaveController : public ov::Object {
public:
    /// Between waves, the first one 75 steps away.
    WaveController();
    /// Steps, enemy deaths and the player's death; 1 for those, else 0.
    int handleEvent(const ov::Event* event) override;
    /// The wave label, and the "starting" or "cleared" banner: 1 while a banner shows.
    int draw() override;

    /// The controller of the game in progress, or null between games.
    static const WaveController* running();

    int getWaveNumber() const { return m_waveNumber; }
    /// The waves the player has survived so far: the last wave started does not count,
    /// even when it was already cleared.
    int getWavesSurvived() const { return m_waveNumber - 1; }
    int getBudget() const { return m_budget; }
    bool isStopped() const { return m_stopped; }
    bool isBetweenWaves() const { return m_betweenWaves; }
    int getIntermission() const { return m_intermission; }
    int getWaveSize() const { return m_waveSize; }
    int getSpawned() const { return m_spawned; }
    int getFallen() const { return m_fallen; }
    int getDropsThisWave() const { return m_dropsThisWave; }
    int getDropQuota() const { return m_dropQuota; }
    const std::vector<EnemyKind>& getPending() const { return m_pending; }
    const std::map<Weapon, int>& getDropAges() const { return m_dropAges; }

private:
    void waveStep();
    void startWave();
    void fillWave();
    void spawnEnemy();
    ov::Vector spawnPoint() const;
    void onEnemyDeath(const EventEnemyDeath& death);
    void dropAmmo(ov::Vector position);
    int drawBanner(bool& showing, const char* ending);

    bool m_stopped = false;
    int m_waveNumber = 0;
    int m_budget = 0;
    bool m_betweenWaves = true;
    int m_intermission;
    int m_waveSize = 0;
    int m_spawned = 0;
    int m_fallen = 0;
    int m_spawnCooldown = 0;
    int m_dropsThisWave = 0;
    int m_dropQuota = 1;
    int m_bannerTimer;
    bool m_showCleared = false;
    bool m_showStarting = false;
    std::vector<EnemyKind> m_pending;
    std::map<Weapon, int> m_dropAges;  // every weapon that drops
};
