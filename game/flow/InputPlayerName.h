// The name entry after a game: it shows the waves survived, takes capital letters and
// spaces with its own key repeat under a blinking cursor, and on Enter hands the trimmed
// name to a new leaderboard, which saves the result and shows it.
#pragma once

#include <string>

#include "engine/world/Object.h"

/// The longest name that can be typed.
constexpr int MAX_NAME_LENGTH = 36;

/// The name without its leading and trailing white space; inner spaces stay.
std::string trimName(const std::string& name);

class InputPlayerName : public ov::Object {
public:
    /// An empty name for a result of `wavesSurvived`, at the world's centre on the top layer.
    explicit InputPlayerName(int wavesSurvived);

    /// Counts the repeat and the cursor down on "ov::step" and types on "ov::keyboard";
    /// 1 for those two, 0 for every other event.
    int handleEvent(const ov::Event* event) override;
    /// The waves survived, the prompt and the name with its cursor; 0.
    int draw() override;

    int getWavesSurvived() const { return m_wavesSurvived; }
    std::string getPlayerName() const { return m_playerName; }
    bool isCursorVisible() const { return m_cursorVisible; }

private:
    void countDown();
    void onKey(int key, int action);
    void type(int key);
    void save();

    int m_wavesSurvived = 0;
    std::string m_playerName;
    int m_repeatCooldown = 0;
    bool m_cursorVisible = true;
    int m_cursorSteps = 15;
    bool m_pressedOnce = false;  // held keys type only after a key was pressed here
    bool m_saved = false;        // marked for deletion: every later key is ignored
};
