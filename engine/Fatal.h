#pragma once

#include <string>

// Ends the program after printing one line on stderr ("tolvo: <message>").
// Used by the engine and platform for what the game cannot run without:
// a missing or unreadable asset, an unusable display, a bad flag.
//
// While fatal errors are set to throw (see below), it prints nothing and
// throws FatalError with the message instead: the caller reports it.
[[noreturn]] void fatalError(const std::string& message, int exitStatus = 1);

// Makes fatalError() throw (true) or end the program (false, the default)
// on this thread; returns the previous setting.
bool setFatalErrorsThrow(bool throwing);
