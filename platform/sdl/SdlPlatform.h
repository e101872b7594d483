#pragma once

#include "engine/EngineBackends.h"

struct EngineOptions;

// The engine's backends on SDL2, for the two desktop hosts.
//  - window: an SDL window and renderer, SDL_mixer audio (silent when there
//    is no device), the desktop's devices and its paced frame loop.
//  - headless: an offscreen software renderer, silent audio, the devices
//    fed only by scripts and tests, one update per frame and frames drawn
//    only for screenshots (unless the options ask for every frame).
// Both open the SQLite store in the data folder and answer the host class
// with the desktop host. A failure to start prints one line and exits.
namespace SdlPlatform {
EngineBackends window(const EngineOptions& options);
EngineBackends headless(const EngineOptions& options);
}  // namespace SdlPlatform
