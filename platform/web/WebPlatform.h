#pragma once

#include "engine/EngineBackends.h"

struct EngineOptions;
class GlesRenderer;
class StreamedAudio;
class StreamedRenderer;
class WebAssetArrival;
class WebCanvas;
class WebInput;

// The engine's backends in a web page: the GL ES renderer on the canvas's
// WebGL context (WebCanvas), the page's input (WebInput), sound through
// SDL_mixer on Web Audio, opened at the first sound and silent where the
// page refuses it, and the SQLite store in the folder kept in IndexedDB
// (KeptStore). The page drives the frames: there is no loop of our own.
// A headless run (the page's tests) draws only for screenshots and plays no
// sound. The renderer and the sound are those of the files as the page
// streams them in (StreamedRenderer, StreamedAudio): the host settles them
// once a frame.
struct WebBackends {
    EngineBackends backends;
    WebCanvas* canvas = nullptr;          // owned by backends (its session)
    WebInput* input = nullptr;            // owned by backends (its devices)
    WebAssetArrival* arrival = nullptr;   // owned by backends (its session)
    StreamedRenderer* pictures = nullptr; // owned by backends (the renderer)
    StreamedAudio* sounds = nullptr;      // owned by backends (the sound)
    GlesRenderer* drawing = nullptr;      // owned by pictures
};

class Engine;

namespace WebPlatform {
WebBackends make(const EngineOptions& options, bool headless);
// The canvas took another size (WebCanvas::takeResize): the picture is
// fitted into its new buffer, as sharp as the new size allows, and drawn
// again. Nothing of the game's changes: its points stay.
void refit(Engine& engine, GlesRenderer& drawing, const WebCanvas& canvas);
}
