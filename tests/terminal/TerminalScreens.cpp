/*
 * Recognises the game's screens by the text on them and moves a session from one screen to the
 * next. The checks read just the emulated screen, while the moves type into the session and rely
 * on its waitFor to pump output between checks.
 */
#include "tests/terminal/TerminalScreens.h"

namespace ovtest {

int gridLeft(int columns) {
    // Integer division drops a half: 160 columns give 20, and 121 give 0 just as 120 do.
    return (columns - 120) / 2;
}

int gridTop(int rows) {
    return (rows - 36) / 2;
}

bool titleShown(const TerminalSession& session) {
    return session.shows("THE CORE STANDS ALONE.") && session.shows("LEADERBOARD");
}

bool leaderboardShown(const TerminalSession& session) {
    // The spaced-out heading tells this screen from the title, which shows the word unspaced.
    return session.shows("L E A D E R B O A R D") && session.shows("RETURN: [Enter]");
}

bool hudShown(const TerminalSession& session) {
    return session.shows("SHIELD INTEGRITY:") && session.shows("MISSILE");
}

bool nameEntryShown(const TerminalSession& session) {
    return session.shows("Enter your name and press enter to save your score:");
}

bool intoAGame(TerminalSession& session) {
    if (!session.waitFor(titleShown)) {
        return false;
    }
    session.type(U'\r');
    return session.waitFor(hudShown);
}

std::vector<int> shotColumns(const TerminalSession& session, int row, int left, int top) {
    std::vector<int> columns;
    for (int column = 64; column < 118; ++column) {
        // The offsets serve the lookup alone; the result holds grid columns, without `left`.
        const ScreenCell cell = session.cell(left + column, top + row);
        if (cell.character == U'*' && cell.foreground == sf::Color::White) {
            columns.push_back(column);
        }
    }
    return columns;
}

bool loseQuickly(TerminalSession& session, double seconds) {
    // Space is ignored while an overload's flash lasts, so it goes again for as long as the
    // ship's display shows.
    return session.waitFor(
        [](TerminalSession& s) {
            if (hudShown(s)) {
                s.type(U' ');
            }
            return nameEntryShown(s);
        },
        seconds);
}

void typeText(TerminalSession& session, const std::string& text) {
    for (const char c : text) {
        session.type(static_cast<char32_t>(c));
        // Gives the program time to read each character before the next.
        session.pump(0.05);
    }
}

}  // namespace ovtest
