#include "Fatal.h"

#include <cstdio>
#include <cstdlib>

void fatalError(const std::string& message, int exitStatus) {
    std::fflush(stdout);
    std::fprintf(stderr, "tolvo: %s\n", message.c_str());
    std::fflush(stderr);
    std::exit(exitStatus);
}
