#pragma once

// The child side of the start-up benchmark: starts engine and game in a
// window, runs the first frame and prints the monotonic clock in
// nanoseconds once it was presented. Returns the exit status.
int runFirstFrame();
