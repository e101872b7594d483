#pragma once

#include <string>

// Prints one line on stderr, "tolvo: <message>", after what stdout holds.
// Whatever the message quotes (a path, a flag's value, a line of a file) is
// written with its control characters as \xNN (see ControlText), so that it
// can neither break the line nor steer the terminal.
void printError(const std::string& message);

// Ends the program after printing one line on stderr (printError).
// Used by the engine and platform for what the game cannot run without:
// a missing or unreadable asset, an unusable display, a bad flag.
//
// While fatal errors are set to throw (see below), it prints nothing and
// throws FatalError with the message instead: the caller reports it.
[[noreturn]] void fatalError(const std::string& message, int exitStatus = 1);

// Makes fatalError() throw (true) or end the program (false, the default)
// on this thread; returns the previous setting.
bool setFatalErrorsThrow(bool throwing);
