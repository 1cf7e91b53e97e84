// The game under tmux, a second real terminal beside libvterm: a detached session of
// 120 x 36 runs it with ORVANE_DISPLAY=terminal and no X display, and what tmux's pane holds
// (capture-pane -p -e, the text with its colours) shows the title and then a game; Escape,
// sent through tmux, ends it in order.
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "tests/support/LogReader.h"
#include "tests/support/TempDir.h"
#include "tests/terminal/TerminalSession.h"

namespace {

// A tmux of its own, on a socket in the test's folder; its server goes with the object.
class Tmux {
public:
    explicit Tmux(const std::string& folder) : m_socket(folder + "/tmux.sock") {}
    ~Tmux() { run("kill-server"); }
    Tmux(const Tmux&) = delete;
    Tmux& operator=(const Tmux&) = delete;

    /// Runs one tmux command: what it printed, and whether it succeeded.
    bool run(const std::string& arguments, std::string* printed = nullptr) const {
        const std::string command = "tmux -f /dev/null -S '" + m_socket + "' " + arguments;
        FILE* pipe = popen(command.c_str(), "r");
        if (pipe == nullptr) {
            return false;
        }
        std::string out;
        std::array<char, 4096> buffer;
        std::size_t got = 0;
        while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
            out.append(buffer.data(), got);
        }
        const int status = pclose(pipe);
        if (printed != nullptr) {
            *printed = out;
        }
        return status == 0;
    }
    /// The pane with its colours as escape sequences.
    std::string capture() const {
        std::string pane;
        run("capture-pane -p -e -t game", &pane);
        return pane;
    }
    /// Captures until `seen` holds for the pane, at most `seconds`.
    template <typename Seen>
    bool waitFor(Seen seen, std::string& pane, double seconds = 60.0) const {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        do {
            pane = capture();
            if (seen(pane)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (std::chrono::steady_clock::now() < end);
        return false;
    }

private:
    std::string m_socket;
};

bool has(const std::string& pane, const std::string& text) {
    return pane.find(text) != std::string::npos;
}

}  // namespace

TEST(Tmux, ShowsTheTitleAndAGameAndEndsOnEscape) {
    ovtest::TempDir dir;
    ASSERT_TRUE(ovtest::copyGame(dir.path()));
    Tmux tmux(dir.path());
    ASSERT_TRUE(tmux.run("new-session -d -s game -x 120 -y 36 \"cd '" + dir.path() +
                         "' && exec env -u DISPLAY ORVANE_DISPLAY=terminal ZAVRONIS_SEED=9 "
                         "./zavronis 2>stderr.txt\""));
    std::string pane;
    ASSERT_TRUE(
        tmux.waitFor([](const std::string& p) { return has(p, "THE CORE STANDS ALONE."); }, pane))
        << pane;
    // The title's cyan, the nearest of the 256 colours (tmux tells no 24-bit colour).
    EXPECT_TRUE(has(pane, "38;5;51m")) << pane;

    ASSERT_TRUE(tmux.run("send-keys -t game Enter"));
    ASSERT_TRUE(tmux.waitFor(
        [](const std::string& p) { return has(p, "SHIELD INTEGRITY: 100%") && has(p, "MISSILE"); },
        pane))
        << pane;
    EXPECT_FALSE(has(pane, "THE CORE STANDS ALONE."));

    ASSERT_TRUE(tmux.run("send-keys -t game Escape"));
    // The session ends with the game.
    std::string ignored;
    ASSERT_TRUE(tmux.waitFor([&](const std::string&) { return !tmux.run("has-session -t game"); },
                             ignored));
    EXPECT_TRUE(ovtest::logHas("Shutting down all managers..."));
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR"), 0);
    EXPECT_EQ(dir.read("stderr.txt"), "");
}
