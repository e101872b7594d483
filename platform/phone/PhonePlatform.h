#pragma once

#include "engine/EngineBackends.h"

struct EngineOptions;

// The engine's backends inside a phone host. The host owns the surface, the
// frame thread and the lifecycle: there are no devices and no loop of our
// own; the render entry advances the engine by the monotonic clock once per
// display frame, and the entry points deliver touches, readings and the
// lifecycle. The host's class answers the host bridge, through the JavaVM.
namespace PhonePlatform {
EngineBackends make(const EngineOptions& options);
}
