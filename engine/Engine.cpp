/*
 * Runs the game in fixed updates and presents a frame only when it is needed. stepFrame and
 * advance drive the FrameLoop, which calls back into runUpdate; drawFrame then decides whether to
 * present. Inputs are reported to the observer before they are dispatched, and a scene change
 * asked for by a handler is applied once the handler has returned. Touches taken by the overlay
 * reach neither the observer nor the scene.
 */
#include "engine/Engine.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <typeinfo>

#include "engine/Application.h"
#include "engine/Clock.h"
#include "engine/EngineBackends.h"
#include "engine/EventLog.h"
#include "engine/Fatal.h"
#include "engine/FrameLoop.h"
#include "engine/FrameSignature.h"
#include "engine/JniGlue.h"
#include "engine/Layer.h"
#include "engine/Overlay.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/SoundEngine.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/View.h"

namespace {

// The engine constructed last; instance() returns null before the first one is ready.
Engine* gEngine = nullptr;

// Names a screen by the layer's dynamic type. The demangler allocates its result with malloc,
// hence free; if demangling fails, the mangled name is used.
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

EngineInput inputOf(EngineInput::Kind kind) {
    EngineInput input;
    input.kind = kind;
    return input;
}

EngineInput touchInput(EngineInput::Kind kind, const Point& viewPoint, int pointer) {
    EngineInput input = inputOf(kind);
    input.point = viewPoint;
    input.touch = pointer;
    return input;
}

EngineInput tiltInput(EngineInput::Kind kind, const Acceleration& reading) {
    EngineInput input = inputOf(kind);
    input.reading = reading;
    return input;
}

// Compares exactly, so even the smallest change counts as a new reading.
bool sameReading(const Acceleration& a, const Acceleration& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

}  // namespace

// Members are destroyed bottom-up: the scenes (holding textures) first, the
// backends after them, the platform session last.
struct Engine::Impl {
    Impl(EngineBackends&& given, const EngineOptions& options)
        : backends(std::move(given)),
          textures(*backends.renderer, options.assetDir),
          sound(std::move(backends.audio), log, options.assetDir) {}

    void notify(const EngineInput& input) {
        if (observer) {
            observer(input);
        }
    }

    // Declaration order matters: textures and sound are built from backends, and sound is also
    // given the log, so both must come before them. The audio backend is moved on into the
    // SoundEngine and is no longer available here.
    EngineBackends backends;
    EventLog log;
    TextureCache textures;
    SoundEngine sound;
    SceneManager scenes;
    FrameLoop loop;
    std::unique_ptr<Overlay> overlay;
    // Touches the overlay took the start of: it takes their end too.
    std::set<int> heldTouches;

    // Set only when a host bridge was installed; the destructor calls it to undo that.
    std::function<void()> uninstallHost;
    bool tiltHeld = false;
    // Meaningful only while tiltHeld is true; releasing leaves the old value here.
    Acceleration heldTilt;
    std::function<void(const EngineInput&)> observer;
};

Engine* Engine::instance() { return gEngine; }

Engine::Engine(const EngineOptions& options, EngineBackends backends) : options_(options) {
    // The clock holds one reading an update, 16 667 us after the last:
    // whatever the game reads during an update, and
    // between two updates, is that update's reading, so a recorded session
    // plays again exactly, in any host.
    Clock::setMicros(0);
    impl_ = std::make_unique<Impl>(std::move(backends), options_);
    // Set only after Impl is complete, so instance() does not yet return this engine while its
    // services are being built.
    gEngine = this;
    impl_->log.setPrinting(options_.logEvents);
    impl_->loop.setUpdate([this] { runUpdate(); });

    const Size size = impl_->backends.renderer->outputSize();
    impl_->scenes.setWinSize(size);
    View::shared()->setFrameSize(size.width, size.height);
    EventLog& log = impl_->log;
    // The listener keeps a reference to the log. That holds because the log is declared before the
    // scenes in Impl and so outlives them.
    impl_->scenes.setSceneChangeListener(
        [&log](Layer* layer) { log.sceneChange(screenName(layer)); });

    // The bridge is installed only where no Java VM is registered. A quit that arrives through it
    // ends with status 0.
    if (JniGlue::getJavaVM() == nullptr && impl_->backends.hostBridge) {
        impl_->uninstallHost = impl_->backends.hostBridge(impl_->log, [this] { requestQuit(0); });
    }
    if (InputDevices* devices = impl_->backends.devices.get()) {
        devices->attach(*this);
        devices->setSensitivity(options_.tiltSensitivity);
    }
}

Engine::~Engine() {
    // The scenes go first, while instance() and every service still work for code that runs as
    // they are torn down. The flush comes later, so settings written during the purge are
    // included.
    impl_->scenes.purge();
    if (impl_->uninstallHost) {
        impl_->uninstallHost();
    }
    impl_->backends.store->flush();
    // Another engine may have been built since; its registration must stay.
    if (gEngine == this) {
        gEngine = nullptr;
    }
    impl_.reset();
}

SceneManager& Engine::scenes() { return impl_->scenes; }
SoundEngine& Engine::sound() { return impl_->sound; }
SettingsStore& Engine::settings() { return *impl_->backends.store; }
TextureCache& Engine::textures() { return impl_->textures; }
EventLog& Engine::log() { return impl_->log; }
Renderer& Engine::renderer() { return *impl_->backends.renderer; }
Display& Engine::display() { return *impl_->backends.display; }
const std::string& Engine::dataDir() const { return impl_->backends.dataDir; }

// Decides whether a touch stops at the overlay. A start that it takes dismisses it and records the
// pointer. If pointer 0 dismisses it, the later release of 0 is taken too, so the scene gets no
// end without a start.
bool Engine::overlayTakes(int pointer, bool began) {
    std::set<int>& held = impl_->heldTouches;
    if (!began) {
        // The erase must come first: it forgets the pointer even when the overlay still holds the
        // input.
        return held.erase(pointer) > 0 || (impl_->overlay && impl_->overlay->holdsInput());
    }
    if (!impl_->overlay || !impl_->overlay->holdsInput()) {
        return false;
    }
    held.insert(pointer);
    impl_->overlay->dismiss();
    // Dismissing the overlay may have asked for a new scene, and no later step of this touch would
    // apply it.
    impl_->scenes.applyPendingScene();
    return true;
}

void Engine::touchBegan(const Point& viewPoint, int pointer) {
    if (overlayTakes(pointer, true)) {
        return;
    }
    impl_->notify(touchInput(EngineInput::TouchBegan, viewPoint, pointer));
    impl_->scenes.dispatchTouchesBegan({Touch(pointer, viewPoint)});
    impl_->scenes.applyPendingScene();
}

void Engine::touchEnded(const Point& viewPoint, int pointer) {
    if (overlayTakes(pointer, false)) {
        return;
    }
    impl_->notify(touchInput(EngineInput::TouchEnded, viewPoint, pointer));
    impl_->scenes.dispatchTouchesEnded({Touch(pointer, viewPoint)});
    impl_->scenes.applyPendingScene();
}

void Engine::tilt(const Acceleration& reading) {
    impl_->notify(tiltInput(EngineInput::Tilt, reading));
    impl_->scenes.dispatchAcceleration(reading);
    impl_->scenes.applyPendingScene();
}

// Only stores the reading; runUpdate delivers it. An unchanged reading returns before the observer
// is told, so a steady hold is reported once and not at every call.
void Engine::holdTilt(const Acceleration& reading) {
    if (impl_->tiltHeld && sameReading(impl_->heldTilt, reading)) {
        return;
    }
    impl_->notify(tiltInput(EngineInput::HoldTilt, reading));
    impl_->heldTilt = reading;
    impl_->tiltHeld = true;
}

void Engine::releaseTilt() {
    // Releasing when nothing is held is not reported.
    if (impl_->tiltHeld) {
        impl_->notify(inputOf(EngineInput::ReleaseTilt));
    }
    impl_->tiltHeld = false;
}

bool Engine::isTiltHeld() const { return impl_->tiltHeld; }

Acceleration Engine::heldTilt() const {
    return impl_->tiltHeld ? impl_->heldTilt : Acceleration{0.0, 0.0, -1.0};
}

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
    // Time spent away is not made up.
    restartRealTime();
    // Lets the next advance draw even when it runs no update.
    invalidateFrame();
}

void Engine::runUpdate() {
    if (frameHook_) {
        frameHook_(frames_);
    }
    // A quit, whether from the hook or from before it, ends the update here: the clock, the frame
    // number and the observer are left untouched.
    if (quit_) {
        return;
    }
    SceneManager& scenes = impl_->scenes;
    InputDevices* devices = impl_->backends.devices.get();
    if (devices != nullptr && devices->live()) {
        // Runs before the timing notice, so any input it hands to the engine is observed ahead of
        // that frame's entry.
        devices->stepTilt(FrameLoop::kStepSeconds);
    }
    // Built on the current reading, so a jump made with setMicros is kept. The clock step is
    // rounded: sixty updates add 1 000 020 us, while their dt adds up to one second.
    const std::int64_t clock = Clock::now() + FrameLoop::kStepMicros;
    const float dt = FrameLoop::kStepSeconds;
    Clock::setMicros(clock);
    EngineInput timing = inputOf(EngineInput::Frame);
    timing.frame = frames_;
    timing.clock = clock;
    timing.dt = dt;
    impl_->notify(timing);

    if (scenes.isAnimating()) {
        if (impl_->tiltHeld) {
            // The held reading is the device's state, not a new input.
            scenes.dispatchAcceleration(impl_->heldTilt);
            // Applied before the update, so a scene that the tilt handler replaced gets no further
            // update and its successor gets this one.
            scenes.applyPendingScene();
        }
        scenes.update(dt);
        scenes.applyPendingScene();
    }
    // Outside the animation check, so the overlay keeps moving while the scenes are stopped.
    if (impl_->overlay) {
        impl_->overlay->step(dt);
    }
    // Counted last: the hook and the observer see the same number within one update, starting at
    // 0.
    ++frames_;
}

void Engine::stepFrame() {
    impl_->loop.tick();
    if (!quit_ && impl_->backends.drawsEveryFrame) {
        drawFrame();
    }
}

int Engine::advance(std::int64_t nowNanos) {
    const int updates = impl_->loop.advance(nowNanos);
    // A surface that does not keep its picture shows whatever its buffer
    // holds: every display frame is drawn there, even the last ones.
    const bool everyFrame = !impl_->backends.display->keepsPicture();
    // On a display that keeps its picture, an advance without updates draws only after an
    // invalidation. At 120 display frames a second, about half of them therefore stop here.
    if (everyFrame || (!quit_ && (updates > 0 || !frameValid_))) {
        drawFrame(everyFrame);
    }
    return updates;
}

void Engine::restartRealTime() { impl_->loop.restart(); }

std::int64_t Engine::nanosUntilNextUpdate() const { return impl_->loop.nanosUntilNextUpdate(); }

bool Engine::drawFrame(bool force) {
    SceneManager& scenes = impl_->scenes;
    Scene* scene = scenes.getRunningScene();
    // A frame that would show what the screen shows already is neither drawn
    // nor presented: a menu left alone, an open popup or a paused race cost
    // no drawing.
    std::uint64_t signature = 0;
    if (scene != nullptr || impl_->overlay) {
        // FrameSignature takes the renderer's place, so the same drawing calls that would paint
        // the frame produce the value to compare. With neither scene nor overlay the signature
        // stays 0, and the empty screen is presented once.
        FrameSignature drawn;
        drawAll(drawn);
        signature = drawn.value();
    }
    // A changed restore count forces drawing even when the signature matches.
    if (!force && frameValid_ && signature == lastSignature_ &&
        scenes.graphicsRestoreCount() == restoresSeen_) {
        return false;
    }
    Renderer& renderer = *impl_->backends.renderer;
    renderer.beginFrame();
    drawAll(renderer);
    renderer.endFrame();
    impl_->backends.display->present();
    // Recorded only after presenting; a skipped frame leaves these values and the drawn count
    // alone.
    lastSignature_ = signature;
    restoresSeen_ = scenes.graphicsRestoreCount();
    frameValid_ = true;
    ++drawn_;
    return true;
}

bool Engine::saveScreenshot(const std::string& path) {
    Renderer& renderer = *impl_->backends.renderer;
    // Must precede present(), since the copy is taken as the frame is shown; saveScreenshot then
    // writes that copy.
    impl_->backends.display->captureNextFrame();
    renderer.beginFrame();
    drawAll(renderer);
    renderer.endFrame();
    // The window shows what was captured, so the picture stays current.
    impl_->backends.display->present();
    if (!renderer.saveScreenshot(path)) {
        printError("cannot save screenshot " + path + ": " + renderer.lastError());
        return false;
    }
    return true;
}

// Serves painting, screenshots and signatures alike, so a change in the overlay also counts as a
// changed picture.
void Engine::drawAll(Renderer& renderer) {
    impl_->scenes.draw(renderer);
    if (impl_->overlay) {
        impl_->overlay->visit(renderer, Affine::identity());
    }
}

void Engine::setOverlay(std::unique_ptr<Overlay> overlay) {
    // Destroys the previous overlay. Its held touches stay recorded, so a finger still down has
    // its release taken.
    impl_->overlay = std::move(overlay);
    invalidateFrame();
}

Overlay* Engine::overlay() const { return impl_->overlay.get(); }

// Only raises the flag; the loop ends when it next checks. A later call replaces the exit status.
// Flushing here saves the settings without waiting for the destructor.
void Engine::requestQuit(int exitStatus) {
    quit_ = true;
    exitStatus_ = exitStatus;
    impl_->backends.store->flush();
}

int Engine::runLoop() {
    if (HostLoop* loop = impl_->backends.loop.get()) {
        return loop->run(*this);
    }
    // Without a host loop the updates follow each other with no waiting, until something in them
    // requests the quit.
    while (!quit_) {
        stepFrame();
    }
    return exitStatus_;
}

void Engine::setControls(DesktopControls* controls) {
    if (InputDevices* devices = impl_->backends.devices.get()) {
        devices->setControls(controls);
    }
}

void Engine::setLiveInput(bool live) {
    if (InputDevices* devices = impl_->backends.devices.get()) {
        devices->setLive(live);
    }
}

void Engine::setInputObserver(std::function<void(const EngineInput&)> observer) {
    // An empty function turns the reports off, as notify tests for it.
    impl_->observer = std::move(observer);
}

bool Engine::injectKey(const std::string& name, bool down) {
    InputDevices* devices = impl_->backends.devices.get();
    // Also false when the backends have no input devices; the calls without a result then do
    // nothing.
    return devices != nullptr && devices->injectKey(name, down);
}

bool Engine::injectButton(const std::string& name, bool down) {
    InputDevices* devices = impl_->backends.devices.get();
    return devices != nullptr && devices->injectButton(name, down);
}

void Engine::injectStick(double x) {
    if (InputDevices* devices = impl_->backends.devices.get()) {
        devices->injectStick(x);
    }
}

void Engine::injectMotion(double x, double y, double z) {
    if (InputDevices* devices = impl_->backends.devices.get()) {
        devices->injectMotion(x, y, z);
    }
}

void Engine::injectText(const std::string& utf8) {
    if (InputDevices* devices = impl_->backends.devices.get()) {
        devices->injectText(utf8);
    }
}

void Engine::pollEvents() {
    if (InputDevices* devices = impl_->backends.devices.get()) {
        devices->pollEvents();
    }
}
