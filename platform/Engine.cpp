/*
 * Runs the game on SDL: builds the renderer, sound, store, scenes and input in one Impl, feeds
 * them touches, tilt and app state, and steps frames in a window or headless. Inputs are reported
 * to the observer before they act, and a pending scene change is applied after the dispatch that
 * may have asked for it. stepFrame settles one clock reading and dt, then passes on the held tilt,
 * updates and draws. runLoop repeats it until requestQuit sets the flag, and in a window also
 * polls events and paces the frames.
 */
#include "engine/Engine.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <cxxabi.h>

#include <algorithm>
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
#include "platform/DesktopInput.h"
#include "platform/SdlAudio.h"
#include "platform/SdlRenderer.h"
#include "platform/SilentAudio.h"
#include "platform/SqliteSettingsStore.h"

namespace {

Engine* gEngine = nullptr;

// One sixtieth of a second, 16666.67, rounded to whole microseconds; 60 headless frames move the
// clock by 1000020.
constexpr std::int64_t kVirtualFrameMicros = 16667;
// Longest step a frame timed from the real clock may take: after a 0.3 s stall the game moves on
// by 0.05 s.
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
        // Game controllers are welcome, not needed: without them (no
        // joystick support on this machine) the keyboard and mouse still work.
        if (!headless) {
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        }
        // IMG_Init returns the set of formats that are ready, so the PNG bit itself is tested.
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
    // Dereferencing gives the layer's dynamic type, so the log names the concrete screen class
    // rather than Layer.
    const char* mangled = typeid(*layer).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc; freeing null after a failed call is
    // harmless.
    std::free(demangled);
    return name;
}

std::unique_ptr<AudioBackend> openAudio(bool headless) {
    if (!headless) {
        // Sound is optional: when SdlAudio::open gives nothing, the silent backend takes its
        // place, as it does headless.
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
        // Flushed first so that this line comes after output already printed when both streams
        // share a terminal.
        std::fflush(stdout);
        std::fprintf(stderr, "tolvo: %s\n", store->error().c_str());
    }
    return store;
}

}  // namespace

// Members are destroyed bottom-up: the scenes (holding textures) first, SDL last.
struct Engine::Impl {
    // Members are built in declaration order, which this list relies on: SDL is up before the
    // renderer, the renderer exists before the texture cache, and dataDir is resolved before the
    // store opens in it.
    explicit Impl(Engine& engine, const EngineOptions& options)
        : session(options.headless),
          renderer(rendererOptions(options)),
          textures(renderer, options.assetDir),
          sound(openAudio(options.headless), log, options.assetDir),
          dataDir(dataFolder(options.dataDir)),
          settings(openStore(dataDir)),
          input(engine, renderer) {
        input.setSensitivity(options.tiltSensitivity);
    }

    // Microseconds of steady time since the engine started.
    std::int64_t realMicros() const {
        return std::chrono::duration_cast<std::chrono::microseconds>(
                   std::chrono::steady_clock::now() - realStart)
            .count();
    }
    void notify(const EngineInput& input) {
        if (observer) {
            observer(input);
        }
    }

    SdlSession session;
    EventLog log;
    SdlRenderer renderer;
    TextureCache textures;
    SoundEngine sound;
    std::string dataDir;
    std::unique_ptr<SettingsStore> settings;
    SceneManager scenes;
    DesktopInput input;

    // Set only when this engine installed the host, so a VM that was there before is left alone at
    // shutdown.
    bool hostInstalled = false;
    bool tiltHeld = false;
    Acceleration heldTilt;
    std::int64_t lastTick = 0;
    std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    std::function<void(const EngineInput&)> observer;
    // Marks givenClock and givenDt as waiting for the next frame; they serve one frame.
    bool timingGiven = false;
    std::int64_t givenClock = 0;
    float givenDt = 0.0f;
};

Engine* Engine::instance() { return gEngine; }

Engine::Engine(const EngineOptions& options) : options_(options) {
    // The clock holds one reading a frame: headless it advances exactly one
    // frame a frame, in a window it is read from steady time at the start of
    // each frame, in a replay it comes from the file. Whatever the game reads
    // during a frame (and between two frames) is that frame's reading, so a
    // recorded session can be played again exactly.
    Clock::useVirtual(true);
    Clock::setVirtualMicros(0);
    impl_ = std::make_unique<Impl>(*this, options_);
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
    if (!options_.headless) {
        // Opening the window shows it, and making its renderer may hide and
        // show it again: that is not the player leaving the game.
        SDL_PumpEvents();
        SDL_FlushEvent(SDL_WINDOWEVENT);
    }
}

Engine::~Engine() {
    // Scenes go first, while the host, the settings and instance() are still there for code that
    // runs as they are torn down.
    impl_->scenes.purge();
    if (impl_->hostInstalled) {
        // The host keeps a bare pointer to impl_->log and must let go of it before impl_ is
        // destroyed.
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

namespace {

EngineInput inputOf(EngineInput::Kind kind) {
    EngineInput input;
    input.kind = kind;
    return input;
}

EngineInput touchInput(EngineInput::Kind kind, const Point& viewPoint) {
    EngineInput input = inputOf(kind);
    input.point = viewPoint;
    return input;
}

EngineInput tiltInput(EngineInput::Kind kind, const Acceleration& reading) {
    EngineInput input = inputOf(kind);
    input.reading = reading;
    return input;
}

bool sameReading(const Acceleration& a, const Acceleration& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

void Engine::touchBegan(const Point& viewPoint) {
    // Reported before the dispatch, so a recording lists the touch ahead of whatever the handlers
    // cause. The pointer is a single touch, with id 0.
    impl_->notify(touchInput(EngineInput::TouchBegan, viewPoint));
    impl_->scenes.dispatchTouchesBegan({Touch(0, viewPoint)});
    impl_->scenes.applyPendingScene();
}

void Engine::touchEnded(const Point& viewPoint) {
    impl_->notify(touchInput(EngineInput::TouchEnded, viewPoint));
    impl_->scenes.dispatchTouchesEnded({Touch(0, viewPoint)});
    impl_->scenes.applyPendingScene();
}

void Engine::tilt(const Acceleration& reading) {
    impl_->notify(tiltInput(EngineInput::Tilt, reading));
    impl_->scenes.dispatchAcceleration(reading);
    impl_->scenes.applyPendingScene();
}

void Engine::holdTilt(const Acceleration& reading) {
    // An unchanged reading is not reported again, so the observer sees changes only. Nothing is
    // dispatched here; stepFrame sends the held reading once per animating frame.
    if (impl_->tiltHeld && sameReading(impl_->heldTilt, reading)) {
        return;
    }
    impl_->notify(tiltInput(EngineInput::HoldTilt, reading));
    impl_->heldTilt = reading;
    impl_->tiltHeld = true;
}

void Engine::releaseTilt() {
    if (impl_->tiltHeld) {
        impl_->notify(inputOf(EngineInput::ReleaseTilt));
    }
    impl_->tiltHeld = false;
}

bool Engine::isTiltHeld() const { return impl_->tiltHeld; }

void Engine::enterBackground() {
    impl_->notify(inputOf(EngineInput::Background));
    if (Application* app = Application::instance()) {
        app->applicationDidEnterBackground();
    }
    impl_->scenes.applyPendingScene();
}

void Engine::enterForeground() {
    impl_->notify(inputOf(EngineInput::Foreground));
    if (Application* app = Application::instance()) {
        app->applicationWillEnterForeground();
    }
    impl_->scenes.applyPendingScene();
}

void Engine::stepFrame() {
    // The hook runs ahead of everything else and may call requestQuit; the frame is then dropped
    // without being counted.
    if (frameHook_) {
        frameHook_(frames_);
    }
    if (quit_) {
        return;
    }
    SceneManager& scenes = impl_->scenes;
    if (impl_->input.live()) {
        // The lean is moved on before the tilt dispatch below, so this frame already uses it.
        impl_->input.stepTilt(scenes.getFrameInterval());
    }
    std::int64_t clock = 0;
    float dt = 0.0f;
    if (impl_->timingGiven) {
        impl_->timingGiven = false;
        clock = impl_->givenClock;
        dt = impl_->givenDt;
    } else if (options_.headless) {
        clock = Clock::now() + kVirtualFrameMicros;
        dt = 1.0f / 60.0f;
    } else {
        clock = impl_->realMicros();
        // In seconds: 16700 microseconds give 0.0167. Below zero can occur when the previous clock
        // was given by setNextFrameTiming and lies ahead of real time, hence the lower bound. Only
        // dt is limited; the clock itself keeps the full reading.
        const double elapsed = static_cast<double>(clock - impl_->lastTick) / 1e6;
        dt = static_cast<float>(std::clamp(elapsed, 0.0, kMaxElapsedSeconds));
    }
    impl_->lastTick = clock;
    Clock::setVirtualMicros(clock);
    EngineInput timing = inputOf(EngineInput::Frame);
    timing.frame = frames_;
    timing.clock = clock;
    timing.dt = dt;
    impl_->notify(timing);

    // While stopped, the clock and the frame count still advance, but tilt, update and drawing
    // rest.
    if (scenes.isAnimating()) {
        if (impl_->tiltHeld) {
            // The held reading is the device's state, not a new input.
            scenes.dispatchAcceleration(impl_->heldTilt);
            scenes.applyPendingScene();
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
    // The request concerns the frame drawn next, so it comes before beginFrame. The scene is drawn
    // once more without an update, so neither its time nor frames_ moves.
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
    // Only a flag: a frame already past its hook runs to its end, and the loop stops at its next
    // check. A later call replaces the status.
    quit_ = true;
    exitStatus_ = exitStatus;
    impl_->settings->flush();
}

void Engine::setControls(DesktopControls* controls) { impl_->input.setControls(controls); }

void Engine::setLiveInput(bool live) { impl_->input.setLive(live); }

bool Engine::liveInput() const { return impl_->input.live(); }

void Engine::setInputObserver(std::function<void(const EngineInput&)> observer) {
    impl_->observer = std::move(observer);
}

void Engine::setNextFrameTiming(std::int64_t clockMicros, float dt) {
    impl_->timingGiven = true;
    impl_->givenClock = clockMicros;
    impl_->givenDt = dt;
}

bool Engine::injectKey(const std::string& name, bool down) {
    return impl_->input.injectKey(name, down);
}

bool Engine::injectButton(const std::string& name, bool down) {
    return impl_->input.injectButton(name, down);
}

void Engine::injectStick(double x) { impl_->input.injectStick(x); }

void Engine::injectMotion(double x, double y, double z) { impl_->input.injectMotion(x, y, z); }

void Engine::injectText(const std::string& utf8) { impl_->input.injectText(utf8); }

void Engine::pollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        impl_->input.handle(event);
    }
}

int Engine::runLoop() {
    if (options_.headless) {
        // Headless polls no window events and never sleeps, so the end has to come through
        // requestQuit, for example from the frame hook.
        while (!quit_) {
            stepFrame();
        }
        return exitStatus_;
    }
    using SteadyClock = std::chrono::steady_clock;
    // A phone lying still reports level; the keys lean it from there.
    if (impl_->input.live() && !impl_->tiltHeld) {
        holdTilt(Acceleration{0.0, 0.0, -1.0});
    }
    // Deadline the waiting branch sleeps until; it moves on by whole periods, so small delays do
    // not add up.
    auto next = SteadyClock::now();
    auto frameStart = next;
    bool vsyncPaces = true;
    int fastFrames = 0;
    while (!quit_) {
        pollEvents();
        if (quit_) {
            break;
        }
        stepFrame();
        // Vsync paces a drawn frame; otherwise (or while stopped) wait here.
        const double interval = impl_->scenes.getFrameInterval();
        const auto period = std::chrono::duration_cast<SteadyClock::duration>(
            std::chrono::duration<double>(interval));
        next += period;
        const auto now = SteadyClock::now();
        // Frames that keep coming back from a vsynced present in well under
        // a period are not paced by it (no display, vsync refused): from
        // then on this loop waits itself.
        const bool drawn = impl_->renderer.hasVsync() && impl_->scenes.isAnimating();
        if (drawn && vsyncPaces) {
            // At 60 frames a second the period is 16.7 ms, so a frame back within 8.3 ms counts as
            // fast. Ten in a row turn vsync pacing off, and nothing turns it on again in this run;
            // one slower frame before that resets the count.
            fastFrames = now - frameStart < period / 2 ? fastFrames + 1 : 0;
            vsyncPaces = fastFrames < 10;
        }
        frameStart = now;
        if (drawn && vsyncPaces) {
            // Vsync has done the waiting, so no time debt is carried into later frames.
            next = now;
        } else if (next > now) {
            std::this_thread::sleep_until(next);
        } else if (now - next > 4 * period) {
            // More than four periods behind, about 67 ms at 60 frames a second, the missed time is
            // dropped; a smaller lag is caught up by skipping sleeps.
            next = now;
        }
    }
    return exitStatus_;
}
