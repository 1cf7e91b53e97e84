/*
 * Alternates between a countdown and a wave, driven by the events that reach handleEvent. When the
 * countdown ends, startWave raises the budget and fillWave spends it on a list of pending enemies,
 * which spawnEnemy then empties in random order and at random intervals. Deaths are counted
 * against the enemies spawned, and the one that completes the wave starts the next countdown. The
 * same deaths decide the ammunition drops. The banners run beside this on a timer of their own
 * that draw counts down, so they never hold up the waves.
 */
#include "game/combat/WaveController.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>

#include "engine/core/Events.h"
#include "engine/core/Utility.h"
#include "engine/media/DisplayManager.h"
#include "engine/world/ObjectHandle.h"
#include "engine/world/WorldManager.h"
#include "game/combat/Ammo.h"
#include "game/combat/EnemyKinds.h"
#include "game/combat/Weapons.h"

namespace {

// The controller of the game in progress: the first made while none is in the world.
ov::ObjectHandle<WaveController> current;

constexpr int INTERMISSION_STEPS = 75;
constexpr int BANNER_FRAMES = 45;
constexpr int BUDGET_PER_WAVE = 5;
constexpr int FIRST_SPAWN_DELAY = 15;
constexpr int FORMATION_SIZE = 5;
constexpr int CHANCE_OF_DROP = 8;  // in 100, "r <= 8"
constexpr int DROP_AGE_FORCED = 7;

// Where the enemies of a group start, around the spawn point.
const ov::Vector FORMATION[FORMATION_SIZE] = {{0, 0}, {0, 4}, {0, -4}, {9, 0}, {-9, 0}};

// spawnEnemy indexes FORMATION with each number below the group size, so a group of six would read
// past its end. Checking the table at compile time makes such a row fail the build.
constexpr bool groupsFitTheFormation() {
    for (const EnemyKindRecord& kind : ENEMY_KINDS) {
        if (kind.groupSize < 1 || kind.groupSize > FORMATION_SIZE) {
            return false;
        }
    }
    return true;
}
static_assert(groupsFitTheFormation(), "every group of enemies has a place in the formation");

// The weapons whose ammunition drops, in the order of the Weapon enum.
std::map<Weapon, int> droppingWeapons() {
    std::map<Weapon, int> weapons;
    for (int weapon = 0; weapon < WEAPON_COUNT; ++weapon) {
        if (WEAPONS[weapon].dropAmount > 0) {
            weapons[static_cast<Weapon>(weapon)] = 0;
        }
    }
    return weapons;
}

}  // namespace

WaveController::WaveController()
    : m_intermission(INTERMISSION_STEPS),
      m_bannerTimer(BANNER_FRAMES),
      m_dropAges(droppingWeapons()) {
    setType("WaveController");
    setSolidness(ov::INTANGIBLE);
    setAltitude(4);
    setPosition(ov::WorldManager::getInstance().getBoundary().getCenter());
    if (!current) {
        current = ov::ObjectHandle<WaveController>(this);
    }
}

const WaveController* WaveController::running() {
    return current.get();
}

int WaveController::handleEvent(const ov::Event* event) {
    const std::string type = event->getType();
    if (type == ov::STEP_EVENT) {
        waveStep();
        return 1;
    }
    if (type == ENEMY_DEATH_EVENT) {
        // The cast relies on the type string alone: whatever is sent under this type has to be an
        // EventEnemyDeath.
        onEnemyDeath(*static_cast<const EventEnemyDeath*>(event));
        return 1;
    }
    if (type == PLAYER_DEATH_EVENT) {
        m_stopped = true;
        return 1;
    }
    return 0;
}

// One step does one thing: it counts a timer down, spawns one entry or starts a wave. A cooldown
// of 15 therefore means 15 steps of waiting and a spawn on the 16th. Once the player is dead
// nothing advances here, though deaths are still counted.
void WaveController::waveStep() {
    if (m_stopped) {
        return;
    }
    if (!m_betweenWaves) {
        if (m_spawnCooldown > 0) {
            --m_spawnCooldown;
        } else {
            spawnEnemy();
        }
        return;
    }
    --m_intermission;
    if (m_intermission <= 0) {
        startWave();
    }
}

void WaveController::startWave() {
    ++m_waveNumber;
    m_waveSize = 0;
    m_spawned = 0;
    m_pending.clear();
    // The budget grows and is never reset, so wave n has 5n points. It must be raised, and the
    // list and wave size cleared, before fillWave runs, because fillWave spends the first and adds
    // to the others.
    m_budget += BUDGET_PER_WAVE;
    m_fallen = 0;
    m_dropsThisWave = 0;
    m_showStarting = true;
    m_betweenWaves = false;
    // The quota rises slowly: wave 1 has a budget of 5, whose root of 0.5 rounds down to 0 and is
    // lifted to 1; wave 8, with 40, is the first to get 2.
    const int quota = static_cast<int>(std::floor(std::sqrt(static_cast<double>(m_budget) * 0.1)));
    m_dropQuota = std::max(1, quota);
    fillWave();
    m_spawnCooldown = FIRST_SPAWN_DELAY;
}

void WaveController::fillWave() {
    // Each walk goes from the dearest kind down and takes an affordable one with even odds;
    // the first entry (always affordable while points remain) ends every walk.
    int sum = 0;
    while (sum < m_budget) {
        for (int i = ENEMY_KIND_COUNT - 1; i >= 0; --i) {
            const EnemyKindRecord& kind = ENEMY_KINDS[i];
            // minBudget is held against the whole budget, cost against what is left of it, so the
            // sum never overshoots and the loop ends with every point spent. That needs a first
            // entry that costs 1 and is open to the smallest budget; otherwise a leftover point
            // could keep the loop running forever.
            if (kind.minBudget > m_budget || kind.cost > m_budget - sum) {
                continue;
            }
            const int r = std::rand() % 100;
            if (r < 50 || i == 0) {
                m_pending.push_back(static_cast<EnemyKind>(i));
                sum += kind.cost;
                // Counts enemies, not list entries: a group of five is one entry here but five
                // deaths later.
                m_waveSize += kind.groupSize;
                break;
            }
        }
    }
}

void WaveController::spawnEnemy() {
    m_spawnCooldown = std::rand() % 60;
    if (m_pending.empty()) {
        return;
    }
    const auto at = static_cast<std::size_t>(std::rand()) % m_pending.size();
    const EnemyKind kind = m_pending[at];
    m_pending.erase(m_pending.begin() + static_cast<std::ptrdiff_t>(at));
    const ov::Vector start = spawnPoint();
    const int group = enemyKindRecord(kind).groupSize;
    if (group == 1) {
        new Enemy(kind, start);
    } else {
        for (int i = 0; i < group; ++i) {
            new Enemy(kind, start + FORMATION[i]);
        }
    }
    m_spawned += group;
}

ov::Vector WaveController::spawnPoint() const {
    const ov::Box boundary = ov::WorldManager::getInstance().getBoundary();
    const float width = boundary.getHorizontal();
    const float height = boundary.getVertical();
    float x = 0.0f;
    float y = 0.0f;
    // Mostly from the sides, where the field is wide; now and then from above or below.
    if (std::rand() % 100 < 85) {
        // Nine cells out matches the formation's widest offset: in a group starting on the left,
        // the foremost enemy is at -9 + 9 = 0, just on the boundary's edge.
        x = std::rand() % 2 == 1 ? width + 9.0f : -9.0f;
        y = static_cast<float>(std::rand() % static_cast<int>(height));
    } else {
        y = std::rand() % 2 == 1 ? height + 5.0f : -5.0f;
        x = static_cast<float>(std::rand() % static_cast<int>(width));
    }
    return boundary.getCorner() + ov::Vector(x, y);
}

void WaveController::onEnemyDeath(const EventEnemyDeath& death) {
    ++m_fallen;
    // An empty field is not enough: while entries are pending the wave goes on, even if all
    // enemies spawned so far have died. Deaths the player did not cause count here too.
    if (m_fallen >= m_spawned && m_pending.empty()) {
        m_betweenWaves = true;
        m_intermission = INTERMISSION_STEPS;
        m_showCleared = true;
    }
    const int r = std::rand() % 100;
    // Makes up missing drops at the end of the wave: with a quota of 2, the last two deaths
    // qualify, as 1 and then 0 enemies remain. A death the player did not cause still drops
    // nothing.
    const bool guaranteed = m_dropsThisWave < m_dropQuota && m_waveSize - m_fallen < m_dropQuota;
    if (death.getKilled() && (r <= CHANCE_OF_DROP || guaranteed)) {
        dropAmmo(death.getPosition());
    }
}

void WaveController::dropAmmo(ov::Vector position) {
    // One of the weapons that drop, at random.
    auto chosen = m_dropAges.begin();
    std::advance(chosen, std::rand() % static_cast<int>(m_dropAges.size()));
    Weapon weapon = chosen->first;
    // A weapon that has not dropped for a while is due; the highest such one wins.
    for (const auto& age : m_dropAges) {
        if (age.second >= DROP_AGE_FORCED) {
            weapon = age.first;
        }
    }
    // Ages count drops, not waves, and carry over from wave to wave. A weapon passed over seven
    // times reaches 7 and is forced next, unless a later one in the enum is due as well.
    for (auto& age : m_dropAges) {
        age.second = age.first == weapon ? 0 : age.second + 1;
    }
    new Ammo(weapon, weaponRecord(weapon).dropAmount, position);
    ++m_dropsThisWave;
}

int WaveController::draw() {
    const ov::Box view = ov::WorldManager::getInstance().getView();
    const float cx = view.getCenter().getX();
    ov::DisplayManager::getInstance().drawString(ov::Vector(cx, view.getCorner().getY() + 2.0f),
                                                 "WAVE " + ov::toString(std::max(m_waveNumber, 1)),
                                                 ov::GREEN);
    // Both banners share one timer, so a wave cleared while "starting" still shows has to wait for
    // its own banner.
    if (m_showStarting) {
        return drawBanner(m_showStarting, " starting...");
    }
    if (m_showCleared) {
        return drawBanner(m_showCleared, " cleared.");
    }
    return 0;
}

int WaveController::drawBanner(bool& showing, const char* ending) {
    // Banners last a number of drawn frames, not of steps.
    if (m_bannerTimer <= 0) {
        showing = false;
        m_bannerTimer = BANNER_FRAMES;
        return 1;
    }
    const ov::Box view = ov::WorldManager::getInstance().getView();
    ov::DisplayManager::getInstance().drawString(view.getCenter() + ov::Vector(0, -10),
                                                 "Wave " + ov::toString(m_waveNumber) + ending,
                                                 ov::GREEN);
    --m_bannerTimer;
    return 1;
}
