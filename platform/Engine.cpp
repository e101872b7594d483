#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cxxabi.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <typeinfo>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/EventLog.h"
#include "engine/Fatal.h"
#include "engine/JniGlue.h"
#include "engine/Layer.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/SoundEngine.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/View.h"
#include "platform/DataFolder.h"
#include "platform/DesktopHost.h"
#include "platform/KeyboardTilt.h"
#include "platform/SdlAudio.h"
#include "platform/SdlRenderer.h"
#include "platform/SilentAudio.h"
#include "platform/SqliteSettingsStore.h"

namespace {

Engine* gEngine = nullptr;

constexpr std::int64_t kVirtualFrameMicros = 16667;
constexpr double kMaxElapsedSeconds = 0.05;

// SDL and its image and font libraries, up for the Engine's lifetime.
class SdlSession {
public:
    explicit SdlSession(bool headless) {
        // Headless needs no video driver at all: it draws into a surface.
        const Uint32 systems = headless ? 0 : (SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_Init(systems) != 0) {
            fatalError(std::string("cannot start SDL: ") + SDL_GetError());
        }
        if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
            fatalError(std::string("cannot start SDL_image: ") + IMG_GetError());
        }
        if (TTF_Init() != 0) {
            fatalError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
        }
    }
    ~SdlSession() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
};

std::string screenName(Layer* layer) {
    if (layer == nullptr) {
        return "Scene";
    }
    const char* mangled = typeid(*layer).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
    std::free(demangled);
    return name;
}

std::unique_ptr<AudioBackend> openAudio(bool headless) {
    if (!headless) {
        if (std::unique_ptr<SdlAudio> audio = SdlAudio::open()) {
            return audio;
        }
    }
    return std::make_unique<SilentAudio>();
}

SdlRendererOptions rendererOptions(const EngineOptions& options) {
    SdlRendererOptions r;
    r.headless = options.headless;
    r.width = options.windowWidth;
    r.height = options.windowHeight;
    r.fullscreen = options.fullscreen;
    return r;
}

// A store that cannot reach its folder still works in memory for the run.
std::unique_ptr<SettingsStore> openStore(const std::string& dataDir) {
    auto store = std::make_unique<SqliteSettingsStore>(dataDir);
    if (!store->usable()) {
        std::fflush(stdout);
        std::fprintf(stderr, "tolvo: %s\n", store->error().c_str());
    }
    return store;
}

}  // namespace

// Members are destroyed bottom-up: the scenes (holding textures) first, SDL last.
struct Engine::Impl {
    void handleEvent(Engine& engine, const SDL_Event& event);
    void goBackground(Engine& engine);
    void goForeground(Engine& engine);

    explicit Impl(const EngineOptions& options)
        : session(options.headless),
          renderer(rendererOptions(options)),
          textures(renderer, options.assetDir),
          sound(openAudio(options.headless), log, options.assetDir),
          dataDir(dataFolder(options.dataDir)),
          settings(openStore(dataDir)) {}

    SdlSession session;
    EventLog log;
    SdlRenderer renderer;
    TextureCache textures;
    SoundEngine sound;
    std::string dataDir;
    std::unique_ptr<SettingsStore> settings;
    SceneManager scenes;

    bool hostInstalled = false;
    bool tiltHeld = false;
    Acceleration heldTilt;
    KeyboardTilt keys;
    bool inBackground = false;
    std::int64_t lastTick = 0;
};

Engine* Engine::instance() { return gEngine; }

Engine::Engine(const EngineOptions& options) : options_(options) {
    if (options_.headless) {
        Clock::useVirtual(true);
        Clock::setVirtualMicros(0);
    } else {
        Clock::useVirtual(false);
        Clock::resetRealStart();
    }
    impl_ = std::make_unique<Impl>(options_);
    gEngine = this;
    impl_->log.setPrinting(options_.logEvents);

    const Size size = impl_->renderer.outputSize();
    impl_->scenes.setWinSize(size);
    View::shared()->setFrameSize(size.width, size.height);
    EventLog& log = impl_->log;
    impl_->scenes.setSceneChangeListener(
        [&log](Layer* layer) { log.sceneChange(screenName(layer)); });

    if (JniGlue::getJavaVM() == nullptr) {
        DesktopHost::install(impl_->log, [this] { requestQuit(0); });
        impl_->hostInstalled = true;
    }
    impl_->lastTick = Clock::now();
}

Engine::~Engine() {
    impl_->scenes.purge();
    if (impl_->hostInstalled) {
        DesktopHost::uninstall();
    }
    impl_->settings->flush();
    if (gEngine == this) {
        gEngine = nullptr;
    }
    impl_.reset();
}

SceneManager& Engine::scenes() { return impl_->scenes; }
SoundEngine& Engine::sound() { return impl_->sound; }
SettingsStore& Engine::settings() { return *impl_->settings; }
TextureCache& Engine::textures() { return impl_->textures; }
EventLog& Engine::log() { return impl_->log; }
Renderer& Engine::renderer() { return impl_->renderer; }
const std::string& Engine::dataDir() const { return impl_->dataDir; }

void Engine::touchBegan(const Point& viewPoint) {
    impl_->scenes.dispatchTouchesBegan({Touch(0, viewPoint)});
    impl_->scenes.applyPendingScene();
}

void Engine::touchEnded(const Point& viewPoint) {
    impl_->scenes.dispatchTouchesEnded({Touch(0, viewPoint)});
    impl_->scenes.applyPendingScene();
}

void Engine::tilt(const Acceleration& reading) {
    impl_->scenes.dispatchAcceleration(reading);
    impl_->scenes.applyPendingScene();
}

void Engine::holdTilt(const Acceleration& reading) {
    impl_->heldTilt = reading;
    impl_->tiltHeld = true;
}

void Engine::releaseTilt() { impl_->tiltHeld = false; }

bool Engine::isTiltHeld() const { return impl_->tiltHeld; }

void Engine::enterBackground() {
    if (Application* app = Application::instance()) {
        app->applicationDidEnterBackground();
    }
    impl_->scenes.applyPendingScene();
}

void Engine::enterForeground() {
    if (Application* app = Application::instance()) {
        app->applicationWillEnterForeground();
    }
    impl_->scenes.applyPendingScene();
}

void Engine::stepFrame() {
    if (frameHook_) {
        frameHook_(frames_);
    }
    if (quit_) {
        return;
    }
    float dt = 0.0f;
    if (Clock::isVirtual()) {
        Clock::advanceVirtual(kVirtualFrameMicros);
        dt = 1.0f / 60.0f;
        impl_->lastTick = Clock::now();
    } else {
        const std::int64_t now = Clock::now();
        double elapsed = static_cast<double>(now - impl_->lastTick) / 1e6;
        impl_->lastTick = now;
        if (elapsed > kMaxElapsedSeconds) {
            elapsed = kMaxElapsedSeconds;
        }
        dt = static_cast<float>(elapsed < 0.0 ? 0.0 : elapsed);
    }
    SceneManager& scenes = impl_->scenes;
    if (scenes.isAnimating()) {
        if (impl_->tiltHeld) {
            tilt(impl_->heldTilt);
        }
        scenes.update(dt);
        scenes.applyPendingScene();
        if (!options_.headless || options_.drawHeadlessFrames) {
            impl_->renderer.beginFrame();
            scenes.draw(impl_->renderer);
            impl_->renderer.endFrame();
        }
    }
    ++frames_;
}

bool Engine::saveScreenshot(const std::string& path) {
    SdlRenderer& renderer = impl_->renderer;
    renderer.captureNextFrame();
    renderer.beginFrame();
    impl_->scenes.draw(renderer);
    renderer.endFrame();
    if (!renderer.saveScreenshot(path)) {
        std::fflush(stdout);
        std::fprintf(stderr, "tolvo: cannot save screenshot %s: %s\n", path.c_str(),
                     renderer.lastError().c_str());
        return false;
    }
    return true;
}

void Engine::requestQuit(int exitStatus) {
    quit_ = true;
    exitStatus_ = exitStatus;
    impl_->settings->flush();
}

void Engine::Impl::goBackground(Engine& engine) {
    if (!inBackground) {
        inBackground = true;
        engine.enterBackground();
    }
}

void Engine::Impl::goForeground(Engine& engine) {
    if (inBackground) {
        inBackground = false;
        engine.enterForeground();
    }
}

void Engine::Impl::handleEvent(Engine& engine, const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        engine.requestQuit(0);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
            // With a logical size SDL reports the pointer in game points.
            const Point at(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            if (event.type == SDL_MOUSEBUTTONDOWN) {
                engine.touchBegan(at);
            } else {
                engine.touchEnded(at);
            }
        }
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = event.type == SDL_KEYDOWN;
        const SDL_Keycode key = event.key.keysym.sym;
        if (key == SDLK_LEFT || key == SDLK_a) {
            keys.setLeft(down);
        } else if (key == SDLK_RIGHT || key == SDLK_d) {
            keys.setRight(down);
        } else if (key == SDLK_F11 && down && event.key.repeat == 0) {
            renderer.toggleFullscreen();
        }
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
            goBackground(engine);
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            goForeground(engine);
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

int Engine::runLoop() {
    if (options_.headless) {
        while (!quit_) {
            stepFrame();
        }
        return exitStatus_;
    }
    using SteadyClock = std::chrono::steady_clock;
    // A phone lying still reports level; the keys lean it from there.
    holdTilt(Acceleration{0.0, 0.0, -1.0});
    auto next = SteadyClock::now();
    while (!quit_) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            impl_->handleEvent(*this, event);
        }
        if (quit_) {
            break;
        }
        const double interval = impl_->scenes.getFrameInterval();
        if (impl_->keys.active()) {
            holdTilt(Acceleration{impl_->keys.step(interval), 0.0, -1.0});
        }
        stepFrame();
        // Vsync paces a drawn frame; otherwise (or while stopped) wait here.
        const auto period = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(interval));
        next += period;
        const auto now = SteadyClock::now();
        if (impl_->renderer.hasVsync() && impl_->scenes.isAnimating()) {
            next = now;
        } else if (next > now) {
            std::this_thread::sleep_until(next);
        } else if (now - next > 4 * period) {
            next = now;
        }
    }
    return exitStatus_;
}
