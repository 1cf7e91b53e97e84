// The sources' includes, read from the tree: every include runs down the floors (platform,
// core, media, world, the loop, then the game's common, combat and flow rooms, the program
// last); no header reaches itself through its includes; and no two classes, each a header
// with its source, include each other but the few that are one unit by design.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* const FLOORS[] = {"engine/platform", "engine/core", "engine/media", "engine/world",
                              "engine/loop",     "game/common", "game/combat",  "game/flow"};

// The floor of a file of engine/ or game/ by its path from the root; game/main.cpp and the
// like sit above every room.
int floorOf(const std::string& path) {
    int floor = 0;
    for (const char* prefix : FLOORS) {
        if (path.rfind(std::string(prefix) + "/", 0) == 0) {
            return floor;
        }
        ++floor;
    }
    return floor;
}

// The class a file belongs to: its path without the extension.
std::string classOf(const std::string& path) {
    return path.substr(0, path.rfind('.'));
}

struct Include {
    std::string from;  // a file, from the root
    std::string to;    // the header it includes, as written
};

std::vector<Include> projectIncludes() {
    const std::regex include("^\\s*#\\s*include\\s*\"((engine|game)/[^\"]+)\"");
    std::vector<Include> found;
    for (const char* top : {"engine", "game"}) {
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(OV_SOURCE_DIR) / top)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) {
                continue;
            }
            const std::string from = fs::relative(entry.path(), OV_SOURCE_DIR).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (std::regex_search(line, match, include)) {
                    found.push_back({from, match[1]});
                }
            }
        }
    }
    return found;
}

// Walks `graph` depth first from `at`; true, with the way so far in `path` ending where it
// meets itself, at the first circle found. `done` holds the classes that lead to none.
bool findCircle(const std::map<std::string, std::set<std::string>>& graph, const std::string& at,
                std::set<std::string>& done, std::vector<std::string>& path) {
    path.push_back(at);
    const auto edges = graph.find(at);
    if (edges != graph.end()) {
        for (const std::string& next : edges->second) {
            if (std::find(path.begin(), path.end(), next) != path.end()) {
                path.push_back(next);
                return true;
            }
            if (done.count(next) == 0 && findCircle(graph, next, done, path)) {
                return true;
            }
        }
    }
    done.insert(at);
    path.pop_back();
    return false;
}

}  // namespace

TEST(IncludeGraph, EveryIncludeRunsDownTheFloors) {
    const std::vector<Include> includes = projectIncludes();
    ASSERT_GT(includes.size(), 100u) << "the sources were not found under " << OV_SOURCE_DIR;
    for (const Include& include : includes) {
        EXPECT_GE(floorOf(include.from), floorOf(include.to))
            << include.from << " includes " << include.to << ", a floor above it";
        EXPECT_TRUE(fs::exists(fs::path(OV_SOURCE_DIR) / include.to))
            << include.from << " includes " << include.to << ", which is not there";
    }
}

// A header that reaches itself through the headers it includes.
TEST(IncludeGraph, NoHeaderIncludesItself) {
    std::map<std::string, std::set<std::string>> graph;
    for (const Include& include : projectIncludes()) {
        if (include.from.size() > 2 &&
            include.from.compare(include.from.size() - 2, 2, ".h") == 0) {
            graph[include.from].insert(include.to);
        }
    }
    std::set<std::string> done;
    for (const auto& node : graph) {
        std::vector<std::string> path;
        if (done.count(node.first) == 0 && findCircle(graph, node.first, done, path)) {
            std::string circle;
            for (const std::string& step : path) {
                circle += (circle.empty() ? "" : " -> ") + step;
            }
            ADD_FAILURE() << "an include circle: " << circle;
        }
    }
}

// Two classes whose files include each other's header, as a bomb and a holder that pointed
// at each other once did: one of them should find the other through a handle, a snapshot or
// a function it is given. Three pairs are one unit by design.
TEST(IncludeGraph, NoTwoClassesIncludeEachOther) {
    const std::set<std::pair<std::string, std::string>> byDesign = {
        // An object registers itself with the world that owns it, which walks its objects.
        {"engine/world/Object", "engine/world/WorldManager"},
        // The world draws a view object wherever the view is, by its class.
        {"engine/world/ViewObject", "engine/world/WorldManager"},
        // The title opens the table, and the table's Enter opens a new title.
        {"game/flow/GameStart", "game/flow/Leaderboard"},
    };
    std::set<std::pair<std::string, std::string>> edges;
    for (const Include& include : projectIncludes()) {
        const std::string from = classOf(include.from);
        const std::string to = classOf(include.to);
        if (from != to) {
            edges.insert({from, to});
        }
    }
    std::set<std::pair<std::string, std::string>> pairs;
    for (const auto& edge : edges) {
        if (edge.first < edge.second && edges.count({edge.second, edge.first}) != 0) {
            pairs.insert(edge);
        }
    }
    EXPECT_EQ(pairs, byDesign);
}
