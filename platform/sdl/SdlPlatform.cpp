/*
 * Assembles the set of backends the engine runs on, either around a real window or around an
 * offscreen surface. A shared step builds the image decoder, session, renderer, audio, settings
 * store and host bridge; each entry point then adds its devices, and the window one also its frame
 * loop. The renderer is built before the devices and the loop because both are given a reference
 * to it.
 */
#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>

#include <cstdio>

#include "engine/AssetPath.h"
#include "engine/Engine.h"
#include "engine/Fatal.h"
#include "platform/DataFolder.h"
#include "platform/DesktopHost.h"
#include "platform/LazyAudio.h"
#include "platform/SilentAudio.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/ImageDecodeQueue.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlSession.h"
#include "platform/sdl/WindowLoop.h"

namespace {

SdlRendererOptions rendererOptions(const EngineOptions& options, bool headless) {
    SdlRendererOptions r;
    r.headless = headless;
    r.width = options.windowWidth;
    r.height = options.windowHeight;
    r.fullscreen = options.fullscreen;
    return r;
}

// A store that cannot reach its folder still works in memory for the run.
std::unique_ptr<SettingsStore> openStore(const std::string& dataDir) {
    auto store = std::make_unique<SqliteSettingsStore>(dataDir);
    if (!store->usable()) {
        printError(store->error());
    }
    return store;
}

// The function returned undoes the install; whoever receives it has to call it when the host is no
// longer wanted.
std::function<void()> installDesktopHost(EventLog& log, std::function<void()> quit) {
    DesktopHost::install(log, std::move(quit));
    return [] { DesktopHost::uninstall(); };
}

EngineBackends common(const EngineOptions& options, bool window) {
    EngineBackends b;
    // The first pictures decode while SDL opens the window.
    auto decoder = std::make_unique<ImageDecodeQueue>(ImageDecodeQueue::defaultWorkers());
    // Queued under the full asset path, because the renderer later asks the decoder for a
    // prefetched image by path.
    for (const std::string& file : options.imagesShownFirst) {
        decoder->prefetch(assetPath(options.assetDir, file));
    }
    b.session = std::make_unique<SdlSession>(window);
    auto renderer =
        std::make_unique<SdlRenderer>(rendererOptions(options, !window), std::move(decoder));
    // Taken before the move below empties the pointer. b.renderer owns the object; b.display only
    // points to it and must not outlive it.
    SdlRenderer* sdl = renderer.get();
    b.display = sdl;
    b.renderer = std::move(renderer);
    if (window) {
        // The opening function is handed over, not called here. It may return nullptr when there
        // is no sound.
        b.audio = std::make_unique<LazyAudio>([]() -> std::unique_ptr<AudioBackend> {
            return SdlAudio::open();
        });
    } else {
        b.audio = std::make_unique<SilentAudio>();
    }
    b.dataDir = dataFolder(options.dataDir);
    b.store = openStore(b.dataDir);
    b.hostBridge = installDesktopHost;
    return b;
}

}  // namespace

namespace SdlPlatform {

EngineBackends window(const EngineOptions& options) {
    EngineBackends b = common(options, true);
    // The cast holds because common() always puts an SdlRenderer there.
    auto* renderer = static_cast<SdlRenderer*>(b.renderer.get());
    auto devices = std::make_unique<DesktopInput>(*renderer);
    b.loop = std::make_unique<WindowLoop>(*renderer, *devices, options.frameTimesFile);
    // Moved only after the loop was built from it. The move passes on ownership and leaves the
    // object where it is, so references to it stay valid.
    b.devices = std::move(devices);
    // Opening the window shows it, and making its renderer may hide and
    // show it again: that is not the player leaving the game.
    SDL_PumpEvents();
    // Flushing removes only what is already queued, hence the pump first. Key, mouse and quit
    // events stay in the queue.
    SDL_FlushEvent(SDL_WINDOWEVENT);
    return b;
}

// Sets no frame loop in b; the devices get the same renderer type as in window(), here drawing
// offscreen.
EngineBackends headless(const EngineOptions& options) {
    EngineBackends b = common(options, false);
    b.devices = std::make_unique<DesktopInput>(*static_cast<SdlRenderer*>(b.renderer.get()));
    b.drawsEveryFrame = options.drawHeadlessFrames;
    return b;
}

}  // namespace SdlPlatform
