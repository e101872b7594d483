#include "Fatal.h"

#include <cstdio>
#include <cstdlib>

#include "FatalError.h"

namespace {
thread_local bool tThrowing = false;
}

void fatalError(const std::string& message, int exitStatus) {
    if (tThrowing) throw FatalError(message);
    std::fflush(stdout);
    std::fprintf(stderr, "tolvo: %s\n", message.c_str());
    std::fflush(stderr);
    std::exit(exitStatus);
}

bool setFatalErrorsThrow(bool throwing) {
    const bool previous = tThrowing;
    tThrowing = throwing;
    return previous;
}
