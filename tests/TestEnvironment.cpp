// Compiled into every test program: tests never open a real display or
// sound device unless a test asks for one itself, and the event logs keep
// their entries for the tests to read.
#include <cstdlib>

#include "engine/EventLog.h"

namespace {
struct DummyDrivers {
    DummyDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        EventLog::setKeeping(true);
    }
} dummyDrivers;
}  // namespace
