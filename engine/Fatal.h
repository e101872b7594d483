#pragma once

#include <string>

// Ends the program after printing one line on stderr ("tolvo: <message>").
// Used by the engine and platform for what the game cannot run without:
// a missing or unreadable asset, an unusable display, a bad flag.
[[noreturn]] void fatalError(const std::string& message, int exitStatus = 1);
