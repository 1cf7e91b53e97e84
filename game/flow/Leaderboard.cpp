/*
 * Shows the best results and, when made with a new one, stores it first. The file is read once, in
 * the constructor, and draw() works from that copy, so later changes to the file do not appear.
 * Step and keyboard events only decide when the screen may be left: Enter makes a new title screen
 * and marks this one, Escape ends the game.
 */
#include "game/flow/Leaderboard.h"

#include <algorithm>

#include "engine/core/Events.h"
#include "engine/core/Utility.h"
#include "engine/loop/GameManager.h"
#include "engine/media/DisplayManager.h"
#include "engine/media/InputManager.h"
#include "engine/world/WorldManager.h"
#include "game/common/Sounds.h"
#include "game/flow/GameStart.h"

namespace {

const char* const TITLE = "\\===\\  L E A D E R B O A R D  /===/";
const char* const UNSAVED = "Your result could not be saved (see orvane.log).";
const float FIRST_ROW = 8.0f;
const float ROW_SPACING = 1.5f;
const float WAVES_OFFSET = -25.0f;  // the waves column, from the view's centre
const float NAME_OFFSET = 20.0f;    // the names column

void drawResult(float centre, float row, const LeaderboardEntry& entry, ov::Color color) {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    display.drawString(ov::Vector(centre + WAVES_OFFSET, row), ov::toString(entry.wavesSurvived),
                       color);
    display.drawString(ov::Vector(centre + NAME_OFFSET, row), entry.playerName, color);
}

}  // namespace

Leaderboard::Leaderboard() {
    place();
    m_entries = readScores();
}

// The name is kept in the form the file stores, because isOwnResult() compares it with names read
// back; a raw line break would never match.
Leaderboard::Leaderboard(const std::string& name, int wavesSurvived)
    : m_playerName(storedName(name)), m_wavesSurvived(wavesSurvived) {
    place();
    // The append comes before the read, so that a saved result is already among the entries,
    // sorted into its place.
    m_unsaved = appendScore(wavesSurvived, name) != 0;
    m_entries = readScores();
}

void Leaderboard::place() {
    setAltitude(ov::MAX_ALTITUDE);
    setPosition(ov::WorldManager::getInstance().getBoundary().getHalfSize());
}

int Leaderboard::handleEvent(const ov::Event* event) {
    if (event->getType() == ov::STEP_EVENT) {
        m_shown = true;
        return 0;
    }
    if (event->getType() != ov::KEYBOARD_EVENT) {
        return 0;
    }
    const auto* keyboard = static_cast<const ov::EventKeyboard*>(event);
    // Ignored keys still return 1, as handled keyboard events. Held keys are ignored too, so an
    // Enter kept down from the name entry does not leave the table.
    if (!m_shown || m_leaving || keyboard->getKeyboardAction() != ov::KEY_PRESSED) {
        return 1;
    }
    if (keyboard->getKey() == ov::RETURN) {
        leave();
    } else if (keyboard->getKey() == ov::ESCAPE) {
        ov::GameManager::getInstance().setGameOver(true);
    }
    return 1;
}

void Leaderboard::leave() {
    playSound("select");
    new GameStart;
    ov::WorldManager::getInstance().markForDelete(this);
    // The flag stops a second Enter, arriving before the deletion, from making another title
    // screen.
    m_leaving = true;
}

bool Leaderboard::isOwnResult(const LeaderboardEntry& entry) const {
    // Entries carry no identity, so an older result with the same name and count is highlighted as
    // well. An empty name means that the table was made without a result.
    return !m_playerName.empty() && entry.wavesSurvived == m_wavesSurvived &&
           entry.playerName == m_playerName;
}

int Leaderboard::draw() {
    ov::DisplayManager& display = ov::DisplayManager::getInstance();
    // Taken from the current view at each draw, so the table moves along with the view.
    const ov::Box view = ov::WorldManager::getInstance().getView();
    const float centre = view.getCenter().getX();
    const float bottom = view.getCorner().getY() + view.getVertical();

    display.drawString(ov::Vector(centre, 3.0f), TITLE, ov::WHITE);
    display.drawString(ov::Vector(centre + WAVES_OFFSET, 6.0f), "Waves Survived:", ov::WHITE);
    display.drawString(ov::Vector(centre + NAME_OFFSET, 6.0f), "Player Name:", ov::WHITE);
    display.drawString(ov::Vector(centre, bottom - 3.0f), "RETURN: [Enter]", ov::WHITE);
    display.drawString(ov::Vector(centre, bottom - 2.0f), "QUIT: [Esc]", ov::WHITE);

    bool listed = false;
    const std::size_t rows = std::min<std::size_t>(m_entries.size(), LEADERBOARD_ROWS);
    for (std::size_t k = 0; k < rows; ++k) {
        const bool own = isOwnResult(m_entries[k]);
        listed = listed || own;
        // Row k lies at 8 + 1.5k, so the fifteenth is at 29. In a view from 0 to 36 the extra
        // result below comes at 31, the unsaved notice at 32 and the key hints at 33 and 34.
        drawResult(centre, FIRST_ROW + ROW_SPACING * static_cast<float>(k), m_entries[k],
                   own ? ov::YELLOW : ov::LTGRAY);
    }
    // A result too low for the table still shows, below it.
    if (!m_playerName.empty() && !listed) {
        drawResult(centre, bottom - 5.0f, LeaderboardEntry{m_playerName, m_wavesSurvived}, ov::RED);
    }
    // Shown in red, a result that was not kept would look like one just below the best.
    if (m_unsaved) {
        display.drawString(ov::Vector(centre, bottom - 4.0f), UNSAVED, ov::RED);
    }
    return 0;
}
