// The real game with bad files in its folder: no sprites or sounds at all, every sprite file
// damaged in its own way, a leaderboard with garbage among its results, one with a name of
// megabytes, and one that cannot be written. Each run logs exactly what went wrong, still
// plays where it can, and ends with exit code 0; nothing that was saved is lost, and a result
// that could not be saved is said to be so on the screen. (Without its font the game cannot
// start: StartUpFailureTest.)
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "game/flow/AssetTable.h"
#include "tests/e2e/GameLog.h"
#include "tests/e2e/GameProcess.h"
#include "tests/e2e/GameScreens.h"
#include "tests/e2e/Moves.h"
#include "tests/support/LogReader.h"

using namespace ovtest;
namespace fs = std::filesystem;

namespace {

using Lines = std::vector<std::string>;

struct SpriteSize {
    int width = 0;
    int height = 0;
    int frames = 0;
};

Lines splitLines(const std::string& text) {
    Lines lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

std::string joinLines(const Lines& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

std::size_t lineIndex(const Lines& lines, const std::string& prefix) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].compare(0, prefix.size(), prefix) == 0) {
            return i;
        }
    }
    return lines.size();
}

int headerValue(const Lines& lines, const std::string& key) {
    const std::size_t at = lineIndex(lines, key + " ");
    return at < lines.size() ? std::stoi(lines[at].substr(key.size() + 1)) : -1;
}

void replaceLine(Lines& lines, const std::string& prefix, const std::string& by) {
    lines[lineIndex(lines, prefix)] = by;
}

void removeLine(Lines& lines, const std::string& prefix) {
    lines.erase(lines.begin() + static_cast<long>(lineIndex(lines, prefix)));
}

void insertAt(Lines& lines, std::size_t at, const std::string& line) {
    lines.insert(lines.begin() + static_cast<long>(at), line);
}

// The messages of the asset loads: after the verbosity line, up to the first object that
// misses its sprite or the game loop's start.
Lines loadMessages() {
    Lines loads;
    bool loading = false;
    for (const std::string& text : logTexts()) {
        if (text == "Starting Game Loop..." || text.compare(0, 17, "ERROR: Attempted ") == 0) {
            break;
        }
        if (loading) {
            loads.push_back(text);
        }
        loading = loading || text == "Set log verbosity level to 2.";
    }
    return loads;
}

// One way to damage a sprite file: it changes the lines (or the whole text) and gives what
// the log says about the file, `q` being its name as the game passes it, in quotes.
struct Damage {
    std::function<void(Lines&, const SpriteSize&)> change;
    std::function<Lines(const std::string& q, const SpriteSize&)> logged;
    bool loads = false;
    bool dropFinalLineFeed = false;
};

std::string n(int value) {
    return std::to_string(value);
}

// Twenty-eight different faults, one for each of the game's sprite files.
std::vector<Damage> damages() {
    using S = const SpriteSize&;
    using Q = const std::string&;
    const auto header = [](Q q) { return Lines{"ERROR: Unable to parse header of sprite " + q}; };
    const auto body = [](Q q) { return Lines{"ERROR: Unable to parse body of sprite " + q}; };
    const auto footer = [](Q q) { return Lines{"ERROR: Unable to parse footer of sprite " + q}; };
    const auto frames = [](Q q) {
        return Lines{"ERROR: No valid frame count found in header of sprite " + q};
    };
    const auto width = [](Q q) {
        return Lines{"ERROR: No valid width found in header of sprite " + q};
    };
    const auto height = [](Q q) {
        return Lines{"ERROR: No valid height found in header of sprite " + q};
    };
    const auto version = [](Q q) {
        return Lines{"ERROR: No valid version value found in footer of sprite " + q};
    };
    const auto colour = [](Q q) {
        return "WARNING: No color value found in header of sprite " + q + ". Default used";
    };
    const auto slowdown = [](Q q) {
        return "WARNING: No valid slowdown value found in header of sprite " + q +
               ". Used 1 instead.";
    };
    const auto rowWidth = [](Q q, int row, int length, int width) {
        return Lines{"ERROR: Row " + n(row) + " of frame 0 of sprite " + q + " has invalid width " +
                     n(length) + ". Should be " + n(width)};
    };
    return {
        {[](Lines& l, S) { l[0] = "<HEAD>"; }, [=](Q q, S) { return header(q); }},
        {[](Lines& l, S) { insertAt(l, 1, ""); }, [=](Q q, S) { return header(q); }},
        {[](Lines& l, S) { removeLine(l, "frames "); }, [=](Q q, S) { return frames(q); }},
        {[](Lines& l, S) { replaceLine(l, "frames ", "frames -1"); },
         [=](Q q, S) { return frames(q); }},
        {[](Lines& l, S) { removeLine(l, "width "); }, [=](Q q, S) { return width(q); }},
        {[](Lines& l, S) { replaceLine(l, "width ", "width -3"); },
         [=](Q q, S) { return width(q); }},
        {[](Lines& l, S) { removeLine(l, "height "); }, [=](Q q, S) { return height(q); }},
        {[](Lines& l, S) { replaceLine(l, "height ", "height -2"); },
         [=](Q q, S) { return height(q); }},
        {[](Lines& l, S) { replaceLine(l, "color ", "color Cyan"); },
         [](Q q, S) {
             return Lines{"ERROR: Color value \"Cyan\" in header of sprite " + q + " is invalid"};
         }},
        {[](Lines& l, S) { replaceLine(l, "color ", "color plaid"); },
         [](Q q, S) {
             return Lines{"ERROR: Color value \"plaid\" in header of sprite " + q + " is invalid"};
         }},
        {[](Lines& l, S) { insertAt(l, lineIndex(l, "<BODY>"), ""); },
         [=](Q q, S) { return body(q); }},
        {[](Lines& l, S) {
             l.erase(l.begin() + static_cast<long>(lineIndex(l, "<BODY>")) + 1,
                     l.begin() + static_cast<long>(lineIndex(l, "</BODY>")));
         },
         [=](Q q, S) { return body(q); }},
        {[](Lines& l, S) { removeLine(l, "</BODY>"); }, [=](Q q, S) { return body(q); }},
        {[](Lines& l, S s) { replaceLine(l, "frames ", "frames " + n(s.frames + 1)); },
         [](Q q, S) { return Lines{"ERROR: Frame data of sprite " + q + " ended too early"}; }},
        {[](Lines& l, S) { l.erase(l.begin() + static_cast<long>(lineIndex(l, "<BODY>")) + 1); },
         [](Q q, S s) {
             return Lines{"ERROR: Frame 0 of sprite " + q + " has invalid height " +
                          n(s.height - 1) + ". Should be " + n(s.height)};
         }},
        {[](Lines& l, S) { l[lineIndex(l, "<BODY>") + 1] += "x"; },
         [=](Q q, S s) { return rowWidth(q, 0, s.width + 1, s.width); }},
        {[](Lines& l, S s) {
             l[lineIndex(l, "<BODY>") + static_cast<std::size_t>(s.height)] += "x";
         },
         [=](Q q, S s) { return rowWidth(q, s.height - 1, s.width + 1, s.width); }},
        {[](Lines& l, S) { replaceLine(l, "width ", "width many"); },
         [=](Q q, S s) { return rowWidth(q, 0, s.width, 0); }},
        {[](Lines& l, S s) {
             insertAt(l, lineIndex(l, "end"), std::string(static_cast<std::size_t>(s.width), '#'));
         },
         [](Q q, S s) {
             return Lines{"ERROR: Frame 0 of sprite " + q +
                          " has too many rows. Height should be " + n(s.height)};
         }},
        {[](Lines& l, S) { replaceLine(l, "<FOOTER>", "<FOOT>"); },
         [=](Q q, S) { return footer(q); }},
        {[](Lines&, S) {}, [=](Q q, S) { return footer(q); }, false, true},
        {[](Lines& l, S) { insertAt(l, lineIndex(l, "version "), ""); },
         [=](Q q, S) { return footer(q); }},
        {[](Lines& l, S) { replaceLine(l, "version ", "version -1"); },
         [=](Q q, S) { return version(q); }},
        {[](Lines& l, S) { replaceLine(l, "version ", "edition 1"); },
         [=](Q q, S) { return version(q); }},
        {[](Lines& l, S) { removeLine(l, "color "); }, [=](Q q, S) { return Lines{colour(q)}; },
         true},
        {[](Lines& l, S) { replaceLine(l, "color ", "color "); },
         [=](Q q, S) { return Lines{colour(q)}; }, true},
        {[](Lines& l, S) { replaceLine(l, "slowdown ", "slowdown -1"); },
         [=](Q q, S) { return Lines{slowdown(q)}; }, true},
        {[](Lines& l, S) { removeLine(l, "slowdown "); },
         [=](Q q, S) { return Lines{slowdown(q)}; }, true},
    };
}

// The ship's shield line, the one text a game shows without any sprite.
bool shieldLineShown(const Screenshot& shot) {
    return showsText(shot, "SHIELD INTEGRITY: 100%", 60.0f, STATUS_ROW, rgb(ov::CYAN));
}

// Plays without pictures: a game starts, a shot is fired, an overload flashes teal; then
// Escape ends it with 0.
void playsAndQuits(GameProcess& game) {
    Screenshot shot;
    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.waitForScreen(shieldLineShown, shot, "no-pictures"));
    ASSERT_TRUE(game.pointAt(90.0f, 10.0f));
    ASSERT_TRUE(game.click(1));
    ASSERT_TRUE(game.key("space"));
    EXPECT_TRUE(game.waitForScreen(
        [](const Screenshot& s) {
            return showsText(s, "!!! SHIELD OVERLOADED !!!", 60.0f, STATUS_ROW, rgb(ov::YELLOW));
        },
        shot, "no-pictures-overload"));
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();
    EXPECT_TRUE(inOrder(logTexts(), shutDownLines()));
}

}  // namespace

TEST(BadFiles, WithoutSpritesAndSoundsEveryLoadFailsAndTheGameStillPlays) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    fs::remove_all(game.dir().path() + "/sprites");
    fs::remove_all(game.dir().path() + "/sounds");
    ASSERT_TRUE(game.launch(3)) << game.describe();
    ASSERT_TRUE(game.waitForLog("Starting Game Loop..."));

    Lines expected;
    for (const AssetEntry& sprite : spriteAssets()) {
        expected.push_back("ERROR: Unable to locate sprite " + std::string(sprite.file) +
                           " in sprites folder");
    }
    for (const AssetEntry& sound : soundAssets()) {
        expected.push_back("ERROR: Unable to load sound " + std::string(sound.file));
    }
    expected.push_back("ERROR: Unable to load music " + std::string(musicAsset().file));
    EXPECT_EQ(loadMessages(), expected);
    playsAndQuits(game);
}

TEST(BadFiles, EverySpriteDamagedItsOwnWayIsRefusedWithItsOwnMessage) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    const std::vector<Damage> faults = damages();
    const std::vector<AssetEntry>& sprites = spriteAssets();
    ASSERT_EQ(faults.size(), sprites.size());
    Lines expected;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const std::string file = std::string("sprites/") + sprites[i].file;
        Lines lines = splitLines(game.dir().read(file));
        const SpriteSize size{headerValue(lines, "width"), headerValue(lines, "height"),
                              headerValue(lines, "frames")};
        ASSERT_GT(size.width, 0) << file;
        faults[i].change(lines, size);
        std::string text = joinLines(lines);
        if (faults[i].dropFinalLineFeed) {
            text.pop_back();
        }
        game.dir().write(file, text);
        const std::string quoted = "\"" + std::string(sprites[i].file) + "\"";
        for (const std::string& line : faults[i].logged(quoted, size)) {
            expected.push_back(line);
        }
        if (faults[i].loads) {
            expected.push_back("Successfully loaded sprite " + quoted + " as " + sprites[i].label +
                               ". File version: 1");
        }
    }
    ASSERT_TRUE(game.launch(5)) << game.describe();
    ASSERT_TRUE(game.waitForLog("Starting Game Loop..."));

    const Lines loads = loadMessages();
    const Lines sounds = startingWith(loads, "Successfully loaded sound");
    EXPECT_EQ(Lines(loads.begin(), loads.end() - static_cast<long>(sounds.size())), expected);
    EXPECT_EQ(sounds.size(), 20u);
    playsAndQuits(game);
}

// A broken line among the results, and the NUL bytes a crash can leave at the end: both
// are skipped with a warning, every result around them shows, and the new one after them
// shows in the table too, not only in red below it.
TEST(BadFiles, GarbageAmongTheResultsHidesNoneAndTheNewResultShowsInTheTable) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    const std::string before =
        "9 FIRST\n8 SECOND\noops this line is broken\n7 THIRD\n"
        "20 FOURTH BEST\n" +
        std::string(16, '\0');
    game.dir().write("leaderboard.txt", before);
    ASSERT_TRUE(game.launch(9)) << game.describe();

    Screenshot shot;
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title"));
    ASSERT_TRUE(game.key("l"));
    ASSERT_TRUE(game.waitForScreen(leaderboardShown, shot, "leaderboard-garbage"));
    const sf::Color gray = rgb(ov::LTGRAY);
    EXPECT_TRUE(showsText(shot, "FOURTH BEST", 80.0f, 8.0f, gray));
    EXPECT_TRUE(showsText(shot, "FIRST", 80.0f, 9.5f, gray));
    EXPECT_TRUE(showsText(shot, "SECOND", 80.0f, 11.0f, gray));
    EXPECT_TRUE(showsText(shot, "THIRD", 80.0f, 12.5f, gray));
    ASSERT_TRUE(game.key("Return"));

    ASSERT_TRUE(startGame(game));
    ASSERT_TRUE(loseQuickly(game));
    ASSERT_TRUE(saveName(game, "ECHO"));
    const std::string after = game.dir().read("leaderboard.txt");
    ASSERT_EQ(after.compare(0, before.size(), before), 0) << after;
    const std::string added = after.substr(before.size());
    ASSERT_GE(added.size(), 8u);
    const std::string waves = added.substr(1, added.find(' ') - 1);
    EXPECT_EQ(added, "\n" + waves + " ECHO\n") << "the result starts a line of its own";

    // Fewer waves than THIRD's seven: the fifth row, highlighted, and nothing below the table.
    ASSERT_LT(std::stoi(waves), 7);
    shot = game.screenshot("leaderboard-after-garbage");
    EXPECT_TRUE(showsText(shot, "THIRD", 80.0f, 12.5f, gray));
    EXPECT_TRUE(showsText(shot, "ECHO", 80.0f, 14.0f, rgb(ov::YELLOW)));
    EXPECT_EQ(shot.countInCells(70.0f, 31.0f, 20, rgb(ov::RED)), 0) << "a red row below";
    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title-after"));
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();
    EXPECT_TRUE(startingWith(logTexts(), "ERROR").empty());
    // One warning for each reading: the table from the title, the table after the game.
    EXPECT_EQ(startingWith(logTexts(),
                           "WARNING: Skipped 2 lines of leaderboard.txt that are not "
                           "results, the first at line 3.")
                  .size(),
              2u);
}

// A name of 10 MB made the table queue every one of its characters each frame, far
// outside the window, and took gigabytes; the table now costs about what the name does.
TEST(BadFiles, ANameOfMegabytesInTheLeaderboardCostsLittleMemory) {
#ifdef _WIN32
    GTEST_SKIP() << "the resident memory is read from /proc";
#else
    GameProcess game;
    ASSERT_TRUE(game.ready());
    game.dir().write("leaderboard.txt", "5 " + std::string(10u * 1024u * 1024u, 'M') + "\n");
    ASSERT_TRUE(game.launch(9)) << game.describe();
    Screenshot shot;
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title"));
    const long atTitle = game.residentKb();
    ASSERT_GT(atTitle, 0);
    ASSERT_TRUE(game.key("l"));
    // The name runs across the whole first row.
    const auto nameShown = [](const Screenshot& s) {
        for (int column = 0; column < 120; ++column) {
            if (s.countInCell(static_cast<float>(column), 8.0f, rgb(ov::LTGRAY)) == 0) {
                return false;
            }
        }
        return leaderboardShown(s);
    };
    ASSERT_TRUE(game.waitForScreen(nameShown, shot, "leaderboard-long-name"));
    const long atTable = game.residentKb();
    RecordProperty("rss_title_kib", static_cast<int>(atTitle));
    RecordProperty("rss_table_kib", static_cast<int>(atTable));
    // The name itself is 10 MB; its reading and the sanitizers' bookkeeping a few times that.
    EXPECT_LT(atTable - atTitle, 200L * 1024L)
        << atTitle << " KiB at the title, " << atTable << " KiB with the table";
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();
#endif
}

TEST(BadFiles, ALeaderboardThatCannotBeWrittenLosesOnlyThatResult) {
    GameProcess game;
    ASSERT_TRUE(game.ready());
    // A folder in its place: no one, not even root, can open it for appending.
    fs::create_directory(game.dir().path() + "/leaderboard.txt");
    ASSERT_TRUE(game.launch(9)) << game.describe();
    ASSERT_TRUE(startGame(game));
    ASSERT_TRUE(loseQuickly(game));
    ASSERT_TRUE(saveName(game, "FOXTROT"));
    ASSERT_TRUE(
        waitUntil([] { return logCountStartingWith("ERROR: Could not save the result \"") > 0; },
                  SCREEN_SECONDS));
    Screenshot shot = game.screenshot("leaderboard-unwritable");
    EXPECT_TRUE(showsText(shot, "FOXTROT", 80.0f, 31.0f, rgb(ov::RED)));
    EXPECT_TRUE(showsText(shot, "Your result could not be saved (see orvane.log).", 60.0f, 32.0f,
                          rgb(ov::RED)));
    ASSERT_TRUE(game.key("Return"));
    ASSERT_TRUE(game.waitForScreen(titleShown, shot, "title-after"));
    EXPECT_EQ(game.quitWithEscape(), 0) << game.describe();
    const Lines errors = startingWith(logTexts(), "ERROR");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(" FOXTROT\": leaderboard.txt cannot be opened."), std::string::npos)
        << errors[0];
    EXPECT_TRUE(inOrder(logTexts(), shutDownLines()));
}
