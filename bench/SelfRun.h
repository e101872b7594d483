#pragma once

#include <string>

// Runs this benchmark program again, in a fresh process, with one internal
// flag, and returns what it printed on stdout. Returns false when it could
// not run or did not exit with status 0.
bool runSelf(const char* flag, std::string& output);

// Nanoseconds of the system's monotonic clock, comparable between processes.
long long monotonicNanos();
