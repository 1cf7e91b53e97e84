/*
 * Fills in a GameTarget from fixed values or from the environment, where a non-empty launcher
 * variable decides for the Windows build.
 */
#include "tests/e2e/GameTarget.h"

#include <cstdlib>

namespace ovtest {

namespace {

std::string environment(const char* name) {
    // A std::string must not be built from null, so an unset variable reads as an empty one.
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

GameTarget GameTarget::linuxBuild() {
    return {OV_RUN_DIR, "zavronis", {"./zavronis"}, PathForm::NATIVE};
}

GameTarget GameTarget::fromEnvironment() {
    if (!windowsPicked()) {
        return linuxBuild();
    }
    return {environment("ZAVRONIS_E2E_RUN_DIR"),
            "zavronis.exe",
            {environment("ZAVRONIS_E2E_LAUNCHER"), "zavronis.exe"},
            PathForm::WINE};
}

bool GameTarget::windowsPicked() {
    return !environment("ZAVRONIS_E2E_LAUNCHER").empty();
}

}  // namespace ovtest
