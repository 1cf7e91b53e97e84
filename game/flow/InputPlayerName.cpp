#include "game/flow/InputPlayerName.h"

#include <regex>

#include "engine/core/Events.h"
#include "engine/core/Utility.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/world/WorldManager.h"
#include "game/common/Field.h"
#include "game/common/Sounds.h"
#include "game/flow/Leaderboard.h"

namespace {

const int FIRST_REPEAT_STEPS = 16;  // a held key types again this many steps after its press
const int REPEAT_STEPS = 4;         // and then every this many steps
const int CURSOR_STEPS = 15;        // the cursor shows for this many steps plus one
const char* const PROMPT = "Enter your name and press enter to save your score:";

std::string survivedText(int waves) {
    return "You survived " + ov::toString(waves) + " wave" + (waves == 1 ? "" : "s") + ".";
}

}  // namespace

std::string trimName(const std::string& name) {
    static const std::regex edges("^\\s+|\\s+$", std::regex::ECMAScript);
    return std::regex_replace(name, edges, "");
}

InputPlayerName::InputPlayerName(int wavesSurvived) : m_wavesSurvived(wavesSurvived) {
    setAltitude(ov::MAX_ALTITUDE);
    setPosition(ov::WorldManager::getInstance().getBoundary().getHalfSize());
}

int InputPlayerName::handleEvent(const ov::Event* event) {
    if (event->getType() == ov::STEP_EVENT) {
        countDown();
        return 1;
    }
    if (event->getType() == ov::KEYBOARD_EVENT) {
        const auto* keyboard = static_cast<const ov::EventKeyboard*>(event);
        onKey(keyboard->getKey(), keyboard->getKeyboardAction());
        return 1;
    }
    return 0;
}

void InputPlayerName::countDown() {
    if (m_repeatCooldown > 0) {
        --m_repeatCooldown;
    }
    if (--m_cursorSteps < 0) {
        m_cursorSteps = CURSOR_STEPS;
        m_cursorVisible = !m_cursorVisible;
    }
}

// A key still held from play (Space fires, Enter may be down) arrives as held-key events
// only; they are ignored until a key is pressed on this screen.
void InputPlayerName::onKey(int key, int action) {
    if (m_saved) {
        return;
    }
    if (action == ov::KEY_PRESSED) {
        m_pressedOnce = true;
        m_repeatCooldown = FIRST_REPEAT_STEPS;
        type(key);
    } else if (action == ov::KEY_DOWN && m_pressedOnce && m_repeatCooldown <= 0) {
        m_repeatCooldown = REPEAT_STEPS;
        type(key);
    }
}

void InputPlayerName::type(int key) {
    const bool room = static_cast<int>(m_playerName.size()) < MAX_NAME_LENGTH;
    if (key == ov::SPACE && room) {
        m_playerName += ' ';
    } else if (key >= ov::A && key <= ov::Z && room) {
        m_playerName += static_cast<char>('A' + (key - ov::A));
    } else if (key == ov::BACKSPACE && !m_playerName.empty()) {
        m_playerName.pop_back();
    } else if (key == ov::RETURN) {
        save();
    }
}

void InputPlayerName::save() {
    playSound("select");
    std::string name = trimName(m_playerName);
    if (name.empty()) {
        name = "ANONYMOUS";
    }
    new Leaderboard(name, m_wavesSurvived);
    ov::WorldManager::getInstance().markForDelete(this);
    m_saved = true;
}

int InputPlayerName::draw() {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    // Centred on the window, still while the view shakes.
    const float x = FIELD_VIEW.getCenter().getX();
    display.drawString(ov::Vector(x, 8.0f), survivedText(m_wavesSurvived), ov::YELLOW);
    display.drawString(ov::Vector(x, 10.0f), PROMPT, ov::YELLOW);
    display.drawString(ov::Vector(x, 12.0f), m_playerName + (m_cursorVisible ? "_" : " "),
                       ov::ORANGE);
    return 0;
}
