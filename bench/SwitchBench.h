#pragma once

// The child side of the cold scene switch: in this fresh process, shows the
// level selection, then times Play and the race's first frame and prints
// the microseconds on stdout. Returns the exit status.
int runColdSwitch();
