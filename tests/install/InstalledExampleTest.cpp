// The guide's example, built out of the tree against the installed engine (BuildExample.cmake
// runs first), started from the folder orvane_add_run_directory made for it: it finds its
// font and sprite there, starts every manager, and ends cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "tests/e2e/ChildProcess.h"
#include "tests/e2e/Wait.h"
#include "tests/support/LogReader.h"
#include "tests/support/PrivateXServer.h"

namespace {

constexpr double START_SECONDS = 60.0;

TEST(InstalledExample, RunsFromTheFolderTheHelperMadeUntilItsManagersStarted) {
    ASSERT_TRUE(ovtest::startPrivateXServer());
    ASSERT_EQ(chdir(OV_INSTALLED_EXAMPLE_DIR), 0) << OV_INSTALLED_EXAMPLE_DIR;
    std::remove("orvane.log");
#ifdef OV_SANITIZE
    // Built outside the tree, the example has no pin on the GL driver, so the leak check
    // could not name the driver's own allocations at exit; the engine's leaks are checked
    // by the tests inside the tree.
    setenv("ASAN_OPTIONS", "detect_leaks=0:halt_on_error=1", 1);
#endif

    ovtest::ChildProcess example;
    ASSERT_TRUE(example.start({"./orvane_example"}, "example-output.txt"));
    const std::string sprite =
        "Successfully loaded sprite \"catcher.txt\" as catcher. File version: 1";
    EXPECT_TRUE(ovtest::waitUntil([&] { return ovtest::logHas(sprite); }, START_SECONDS))
        << example.describeEnd();
    EXPECT_TRUE(ovtest::logHas("All managers started."));

    ASSERT_TRUE(example.sendSignal(SIGTERM));
    EXPECT_EQ(example.waitForExit(START_SECONDS), 0) << example.describeEnd();
    EXPECT_EQ(ovtest::logCountStartingWith("ERROR"), 0);
    EXPECT_EQ(ovtest::logCountStartingWith("WARNING"), 0);
}

}  // namespace
