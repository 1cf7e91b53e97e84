// The leaderboard screen. Made with a result, it saves that result first and shows the
// table with it highlighted; made without, it only shows the table. Enter goes back to the
// title screen, Escape ends the game.
#pragma once

#include <string>

#include "engine/world/Object.h"
#include "game/flow/LeaderboardFile.h"

/// Rows of the table.
constexpr int LEADERBOARD_ROWS = 15;

class Leaderboard : public ov::Object {
public:
    /// Shows the saved results; the file is not touched.
    Leaderboard();
    /// Saves the result (line breaks in the name become spaces), then shows the table with
    /// it; a result that cannot be saved is logged, still shown, and said to be unsaved.
    Leaderboard(const std::string& name, int wavesSurvived);

    /// Enter and Escape, once pressed and from the first step on; 1 for every
    /// "ov::keyboard" event, 0 for the rest.
    int handleEvent(const ov::Event* event) override;
    /// The headings, the best LEADERBOARD_ROWS results and the key hints; 0.
    int draw() override;

    std::string getPlayerName() const { return m_playerName; }
    int getWavesSurvived() const { return m_wavesSurvived; }
    /// Whether the result this table was made with could not be saved.
    bool isUnsaved() const { return m_unsaved; }
    const LeaderboardEntries& getEntries() const { return m_entries; }

private:
    void place();
    bool isOwnResult(const LeaderboardEntry& entry) const;
    void leave();

    std::string m_playerName;
    int m_wavesSurvived = 0;
    bool m_unsaved = false;  // the save failed: the screen says so under the table
    LeaderboardEntries m_entries;
    // Keys count from the first step event on: a key pressed again in the step that made
    // the table (Enter on the name entry) must not leave it before it was ever shown.
    bool m_shown = false;
    bool m_leaving = false;  // marked for deletion: every later key is ignored
};
