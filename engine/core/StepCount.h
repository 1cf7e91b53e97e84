// The game loop's step count, kept with the foundation so that the log's header can read it
// without the loop: the game manager writes it, and anything may read it at any time, also
// while the managers are being destroyed at program exit.
#pragma once

namespace ov {

/// Steps the game loop has completed since its start-up; 0 before the first one.
int elapsedSteps();
/// Written by the game manager only: 0 at start-up, one more at the end of each step.
void setElapsedSteps(int steps);

}  // namespace ov
