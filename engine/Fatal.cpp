/*
 * Ends in one of two ways on an unrecoverable error, by throwing FatalError or by printing and
 * exiting, as chosen by a flag that each thread holds for itself.
 */
#include "Fatal.h"

#include <cstdio>
#include <cstdlib>

#include "ControlText.h"
#include "FatalError.h"

namespace {
thread_local bool tThrowing = false;
}

void printError(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "tolvo: %s\n", ControlText::escaped(message).c_str());
    std::fflush(stderr);
}

void fatalError(const std::string& message, int exitStatus) {
    if (tThrowing) throw FatalError(message);
    printError(message);
    std::exit(exitStatus);
}

bool setFatalErrorsThrow(bool throwing) {
    const bool previous = tThrowing;
    tThrowing = throwing;
    // Lets a caller restore the earlier mode, so that nested uses work.
    return previous;
}
