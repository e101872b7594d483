#pragma once

#include "engine/EngineBackends.h"

class Engine;
struct EngineOptions;

// The engine's backends inside a phone host. The host owns the surface, the
// frame thread and the lifecycle: there are no devices and no loop of our
// own; the render entry advances the engine by the monotonic clock once per
// display frame, and the entry points deliver touches, readings and the
// lifecycle. The host's class answers the host bridge, through the JavaVM.
//
// Drawing is GL ES into the context the host made current on its render
// thread; there is no other renderer. Without a current context there is
// nothing to draw into, and the entry points wait for one.
namespace PhonePlatform {
// Needs a GL context current on the calling thread.
EngineBackends make(const EngineOptions& options);

// Whether the calling thread has a GL context current.
bool hasContext();

// The host made its surface again, widthPixels x heightPixels, with a GL
// context current: what the renderer made in an old context that is still
// current is deleted, everything is uploaded again, and the picture is
// fitted to the new size. A size the renderer cannot take keeps the old
// fit, with one line saying so.
void surfaceRecreated(Engine& engine, int widthPixels, int heightPixels);

// Fills the current surface with black, where a frame must be shown and
// there is no game to draw it (it failed and waits for the next start).
void clearSurface();
}  // namespace PhonePlatform
