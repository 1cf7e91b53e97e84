// An X server of this test process's own. ctest runs window tests side by side on one
// display, where every window opens at the same place: a newer window of another test would
// lie over ours and take the pointer and the keys.
#pragma once

namespace ovtest {

/// Starts Xvfb on a free display, told to quit when this process ends however it ends, and
/// points DISPLAY at it. False when no server could be started.
bool startPrivateXServer();

}  // namespace ovtest
