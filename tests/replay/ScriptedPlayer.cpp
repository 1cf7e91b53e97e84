/*
 * Plays the game one step per call of read(): it moves the fake clock on some steps, releases the
 * key tapped the step before, works out the current screen from the objects in the world and lets
 * that screen's handler add events. The handlers time themselves by m_screenSteps, which restarts
 * at 0 whenever the screen changes. The pointer that aim() moves is shared by the mouse events and
 * readPointer(). Nothing here depends on real time or on outside randomness, so the same world
 * gives the same input.
 */
#include "tests/replay/ScriptedPlayer.h"

#include <cmath>

#include "engine/media/InputCodes.h"
#include "engine/world/Object.h"
#include "engine/world/WorldManager.h"
#include "game/flow/InputPlayerName.h"
#include "game/flow/Leaderboard.h"

namespace {

enum Screen { TITLE, FIGHT, NAME_ENTRY, TABLE, BETWEEN };

// Late steps on the fake clock: one in LATE_EVERY takes longer than a step may.
constexpr int LATE_EVERY = 97;
constexpr int LATE_MS = 40;

// Goes by the C++ type, so objects of a class derived from Kind count too; existsOfType() goes by
// the type string instead.
template <typename Kind>
bool exists() {
    for (const ov::Object* object : ov::WorldManager::getInstance().getAllObjects()) {
        if (dynamic_cast<const Kind*>(object) != nullptr) {
            return true;
        }
    }
    return false;
}

bool existsOfType(const char* type) {
    return !ov::WorldManager::getInstance().objectsOfType(type).empty();
}

// The first match wins, so the order decides when objects of two screens exist at once: a Hero
// still in the world means FIGHT even if the name entry is already there.
Screen currentScreen() {
    if (existsOfType("GameStart")) {
        return TITLE;
    }
    if (existsOfType("Hero")) {
        return FIGHT;
    }
    if (exists<InputPlayerName>()) {
        return NAME_ENTRY;
    }
    return exists<Leaderboard>() ? TABLE : BETWEEN;
}

}  // namespace

bool ScriptedPlayer::read(ov::StepRecord& input) {
    if (++m_step % LATE_EVERY == 0) {
        m_time.advance(LATE_MS);
    }
    // The release goes in before the handler runs, so a new tap of the same key comes after it.
    // Only one key is remembered, so a step may tap at most one.
    if (m_released >= 0) {
        input.events.push_back({ov::InputEvent::KEYBOARD, ov::KEY_RELEASED, m_released, {}, 0});
        m_released = -1;
    }
    const Screen screen = currentScreen();
    // The first step on a screen counts as 0. m_screen starts at -1, which is no Screen value, so
    // this also holds for the very first step.
    m_screenSteps = screen == m_screen ? m_screenSteps + 1 : 0;
    m_screen = screen;
    switch (screen) {
        case TITLE:
            onTitle(input);
            break;
        case FIGHT:
            fight(input);
            break;
        case NAME_ENTRY:
            typeName(input);
            break;
        case TABLE:
            onTable(input);
            break;
        case BETWEEN:
            break;
    }
    // Set after the handler, so the step that presses the button already reports it held and the
    // step that releases it does not.
    if (m_firing) {
        input.heldButtons = 1u << ov::LEFT;
    }
    return true;
}

void ScriptedPlayer::readPointer(ov::StepInput& input) {
    input.pointerRead = ov::StepInput::POINTER_INSIDE;
    input.pointer = m_pointer;
}

void ScriptedPlayer::onTitle(ov::StepInput& input) {
    if (m_screenSteps == 45) {
        tap(ov::RETURN, input);
    }
}

void ScriptedPlayer::fight(ov::StepInput& input) {
    const int close = aim(input);
    // With 4500 fight steps the button goes down at step 0 and up at step 4500; the mouse event is
    // sent only when the state changes.
    const bool firing = m_screenSteps < m_fightSteps;
    if (firing != m_firing) {
        mouse(firing ? ov::CLICKED : ov::RELEASED, ov::LEFT, input);
        m_firing = firing;
    }
    if (firing && close >= 3 && m_screenSteps - m_overloaded > 150) {
        tap(ov::SPACE, input);
        // The else-if chain keeps it to one tap a step. A weapon is picked at steps 120, 360, 600
        // and so on and given back 80 steps later; the wheel turns at 250, 750 and so on and is
        // undone 50 steps later.
        m_overloaded = m_screenSteps;
    } else if (m_screenSteps % 240 == 120) {
        tap(ov::NUM1 + static_cast<int>(choose(6)), input);
    } else if (m_screenSteps % 500 == 250) {
        input.events.push_back({ov::InputEvent::MOUSE, ov::SCROLLED, -1, m_pointer, -1.0f});
    } else if (m_screenSteps % 240 == 200 || m_screenSteps % 500 == 300) {
        tap(ov::NUM1, input);  // back to the missile, which never runs out
    }
}

// The pointer moves most of the way to the enemy nearest the ship, a little off. The number
// of enemies close to the ship.
int ScriptedPlayer::aim(ov::StepInput& input) {
    const ov::WorldManager& world = ov::WorldManager::getInstance();
    const ov::ObjectList heroes = world.objectsOfType("Hero");
    const ov::ObjectList enemies = world.objectsOfType("Enemy");
    // Without a ship or an enemy the pointer stays where it was and no random number is drawn.
    if (heroes.empty() || enemies.empty()) {
        return 0;
    }
    const ov::Vector ship = heroes.front()->getPosition();
    const ov::Object* nearest = nullptr;
    float nearestDistance = 0;
    int close = 0;
    for (const ov::Object* enemy : enemies) {
        const ov::Vector apart = enemy->getPosition() - ship;
        // Cells are about two and a half times as tall as wide.
        const float distance = std::hypot(apart.getX(), apart.getY() * 2.5f);
        // 14 is in cell widths, so straight up or down an enemy is close within 5.6 rows.
        close += distance < 14.0f ? 1 : 0;
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = enemy;
            nearestDistance = distance;
        }
    }
    // Enemy positions are in world coordinates; taking off the view's corner gives the place in
    // the window, which the pointer uses.
    const ov::Vector goal = nearest->getPosition() - world.getView().getCorner();
    // The jitter is -1, 0 or 1 column. Each step covers 70% of what is left: from 60 towards 70
    // without jitter, the pointer goes to 67 and then 69.1.
    const float jitter = static_cast<float>(choose(3)) - 1.0f;
    m_pointer = ov::Vector(m_pointer.getX() + (goal.getX() + jitter - m_pointer.getX()) * 0.7f,
                           m_pointer.getY() + (goal.getY() - m_pointer.getY()) * 0.7f);
    input.events.push_back({ov::InputEvent::MOUSE, ov::MOVED, -1, m_pointer, 0});
    return close;
}

void ScriptedPlayer::typeName(ov::StepInput& input) {
    // Starts the name afresh when a longer recording reaches this screen again.
    if (m_screenSteps == 0) {
        m_typed = 0;
    }
    // For a six-letter name the letters fall on steps 30, 36, 42, 48, 54 and 60, and RETURN on 66.
    // m_typed then goes one past the length, so nothing more is typed.
    if (m_screenSteps < 30 || m_screenSteps % 6 != 0) {
        return;
    }
    const std::string name = NAME;
    if (m_typed < name.size()) {
        tap(ov::A + (name[m_typed++] - 'A'), input);
    } else if (m_typed == name.size()) {
        tap(ov::RETURN, input);
        ++m_typed;
    }
}

void ScriptedPlayer::onTable(ov::StepInput& input) {
    if (m_screenSteps == 90) {
        // With m_totalSteps at 0 this is ESCAPE after the first game.
        tap(m_step < m_totalSteps ? ov::RETURN : ov::ESCAPE, input);
    }
}

void ScriptedPlayer::tap(int key, ov::StepInput& input) {
    input.events.push_back({ov::InputEvent::KEYBOARD, ov::KEY_PRESSED, key, {}, 0});
    input.heldKeys.set(static_cast<std::size_t>(key));
    m_released = key;
}

void ScriptedPlayer::mouse(int action, int button, ov::StepInput& input) {
    input.events.push_back({ov::InputEvent::MOUSE, action, button, m_pointer, 0});
}

// A linear congruential generator that wraps at 32 bits. The upper half is used because the low
// bits of such a generator repeat after short periods; `range` must not be 0.
std::uint32_t ScriptedPlayer::choose(std::uint32_t range) {
    m_random = m_random * 1664525u + 1013904223u;
    return (m_random >> 16) % range;
}
