/*
 * Puts together the engine's backends for a run in a web page. WebSession starts SDL with its
 * image and font libraries, then creates the canvas and the asset arrival; make() builds the
 * renderer, sound, store and input around those two. Ownership goes to EngineBackends, while
 * WebBackends keeps plain pointers to the same objects, good only as long as the backends live.
 * refit() serves later, when the canvas has changed size.
 */
#include "platform/web/WebPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/Fatal.h"
#include "platform/DesktopHost.h"
#include "platform/LazyAudio.h"
#include "platform/SilentAudio.h"
#include "platform/SqliteSettingsStore.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/web/KeptStore.h"
#include "platform/web/StreamedAudio.h"
#include "platform/web/StreamedRenderer.h"
#include "platform/web/WebAssetArrival.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"

namespace {

// Keeps SDL (surfaces, image and font decoding) up, and the canvas with it:
// the session goes after every other backend.
class WebSession : public PlatformSession {
public:
    explicit WebSession(const EngineOptions& options) {
        // With flags of 0 SDL starts none of its subsystems here.
        if (SDL_Init(0) != 0) {
            fatalError(std::string("cannot start SDL: ") + SDL_GetError());
        }
        // IMG_Init returns the formats that are ready, so the PNG bit is tested rather than the
        // whole result.
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            fatalError(std::string("cannot start SDL_image: ") + IMG_GetError());
        }
        if (TTF_Init() != 0) {
            fatalError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        }
        canvas = std::make_unique<WebCanvas>(options.windowWidth, options.windowHeight);
        arrival = std::make_unique<WebAssetArrival>(options.assetDir);
    }
    ~WebSession() override {
        // The reverse of the order of creation. Left to the implicit member destruction, both
        // objects would go after this body, when SDL is already shut down.
        arrival.reset();
        canvas.reset();
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    std::unique_ptr<WebCanvas> canvas;
    std::unique_ptr<WebAssetArrival> arrival;
};

std::unique_ptr<AudioBackend> openSound() {
    // SDL picks no driver in a page unless it is named (and SdlAudio keeps
    // a driver named in the environment).
    setenv("SDL_AUDIODRIVER", "emscripten", 0);
    return SdlAudio::open();
}

// The returned function undoes the installation.
std::function<void()> installDesktopHost(EventLog& log, std::function<void()> quit) {
    DesktopHost::install(log, std::move(quit));
    return [] { DesktopHost::uninstall(); };
}

}  // namespace

namespace WebPlatform {

WebBackends make(const EngineOptions& options, bool headless) {
    WebBackends web;
    EngineBackends& b = web.backends;
    // Made first: the renderer takes its sizes from the canvas, and the streamed picture and sound
    // backends are given the arrival.
    auto session = std::make_unique<WebSession>(options);
    web.canvas = session->canvas.get();
    web.arrival = session->arrival.get();
    GlesRendererOptions g;
    g.width = web.canvas->width();
    g.height = web.canvas->height();
    g.pixelScale = web.canvas->pixelScale();
    auto gles = std::make_unique<GlesRenderer>(g);
    // Taken before gles is moved away. The callback below draws on it too, so it must not be
    // called once the renderer is gone.
    GlesRenderer* drawing = gles.get();
    drawing->setSurfaceSize(web.canvas->bufferWidth(), web.canvas->bufferHeight());
    web.drawing = drawing;
    auto pictures = std::make_unique<StreamedRenderer>(
        std::move(gles), *web.arrival, [drawing](const std::string& path, int width, int height) {
            return drawing->blankImage(path, width, height);
        });
    web.pictures = pictures.get();
    b.renderer = std::move(pictures);
    b.display = web.canvas;
    // The local pointer is empty after this move, so canvas and arrival were read from it earlier;
    // the objects themselves stay where they are.
    b.session = std::move(session);
    std::unique_ptr<AudioBackend> sound;
    if (headless) {
        sound = std::make_unique<SilentAudio>();
    } else {
        // openSound is passed as a function, not called, so make() itself opens no sound device.
        sound = std::make_unique<LazyAudio>(openSound);
    }
    auto sounds = std::make_unique<StreamedAudio>(std::move(sound), *web.arrival);
    web.sounds = sounds.get();
    b.audio = std::move(sounds);
    b.dataDir = options.dataDir;
    auto store = std::make_unique<SqliteSettingsStore>(b.dataDir);
    // An unusable store is reported but does not stop the start: it is handed on like a working
    // one.
    if (!store->usable()) {
        printError(store->error());
    }
    b.store = std::make_unique<KeptStore>(std::move(store), &WebPage::keepData);
    auto input = std::make_unique<WebInput>(*web.canvas);
    web.input = input.get();
    b.devices = std::move(input);
    b.hostBridge = installDesktopHost;
    // False just for a headless run that did not ask for drawHeadlessFrames.
    b.drawsEveryFrame = !headless || options.drawHeadlessFrames;
    return web;
}

void refit(Engine& engine, GlesRenderer& drawing, const WebCanvas& canvas) {
    // The surface is resized before the frame is invalidated, so the redraw goes into the new
    // buffer.
    drawing.resizeSurface(canvas.bufferWidth(), canvas.bufferHeight());
    engine.invalidateFrame();
}

}  // namespace WebPlatform
