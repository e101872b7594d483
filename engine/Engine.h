#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Acceleration.h"
#include "DesktopControls.h"
#include "Point.h"

class AudioBackend;
class Display;
class EventLog;
class FrameLoop;
class Overlay;
struct EngineBackends;
class Renderer;
class SceneManager;
class SettingsStore;
class SoundEngine;
class TextureCache;

// What the player or a test asks of the engine; the platform parts it runs
// on are given separately (EngineBackends).
struct EngineOptions {
    int windowWidth = 0;          // points; 0 = fit the display (1024 x 768 headless)
    int windowHeight = 0;
    bool fullscreen = false;
    std::string assetDir;         // where the PX-KT- files are
    std::string dataDir;          // where the store file lives; "" = XDG default
    bool logEvents = false;       // print EventLog entries on stdout
    // Headless frames are drawn only for screenshots (which draw the current
    // scene themselves); set this to draw every frame anyway.
    bool drawHeadlessFrames = false;
    // Scales how far the keyboard and the gamepad stick lean the device
    // (1 = a full lean of half a g; the keys reach it after half a second).
    double tiltSensitivity = 1.0;
    // Window: the interval before each presented frame, in microseconds, one
    // a line, written to this file when the loop ends ("" = not kept).
    std::string frameTimesFile;
    // Asset names of the pictures the first frame shows. A backend that can
    // starts reading and decoding them before it opens the window; loading
    // them is the game's, as ever (a damaged one is reported then).
    std::vector<std::string> imagesShownFirst;
};

// One input handed to the game, or the timing of one frame, as it happens:
// what a session recorder needs to play the session again.
struct EngineInput {
    enum Kind { TouchBegan, TouchEnded, Tilt, HoldTilt, ReleaseTilt, Background, Foreground, Frame };
    Kind kind = Frame;
    Point point;            // touches, view coordinates
    Acceleration reading;   // Tilt, HoldTilt
    std::int64_t frame = 0; // Frame: its number
    std::int64_t clock = 0; // Frame: the clock reading the frame runs at, us
    float dt = 0.0f;        // Frame: the elapsed seconds its updates get
    int touch = 0;          // touches: the pointer id
};

// Owns every engine service and the platform backends behind them, and runs
// frames. Exactly one exists while the game runs; tests build and destroy it
// freely.
//
// Time: the game is updated in steps of exactly 1/60 s, and the engine's
// clock advances 16 667 us per update (see FrameLoop). stepFrame() runs one
// update and draws; a real host calls advance() once per display frame
// instead, which runs the updates real time asks for and draws at most once.
//
// Thread: every call on the host's frame thread.
//
// Ownership: the Engine owns the SceneManager (and through it the running
// scene), the SoundEngine, the SettingsStore, the TextureCache, the EventLog
// and the window/renderer. The game's Application object is owned by
// whoever created it (the launcher, the JNI entry, the test harness) and
// must be destroyed before the Engine.
class Engine {
public:
    static Engine* instance();

    Engine(const EngineOptions& options, EngineBackends backends);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineOptions& options() const { return options_; }
    SceneManager& scenes();
    SoundEngine& sound();
    SettingsStore& settings();
    TextureCache& textures();
    EventLog& log();
    Renderer& renderer();
    Display& display();

    // Input as the platform or a test delivers it, in view coordinates
    // (top-left origin, y down). Dispatched at once to the running scene;
    // a scene replacement asked for by a handler is applied right after it.
    // A touch's end reaches only the layer that took its start. Pointer ids
    // tell touches held at the same time apart.
    void touchBegan(const Point& viewPoint, int pointer = 0);
    void touchEnded(const Point& viewPoint, int pointer = 0);
    void tilt(const Acceleration& reading);
    // A reading delivered at the start of every running frame until it is
    // changed or released (input scripts, the test harness, the keyboard).
    void holdTilt(const Acceleration& reading);
    void releaseTilt();
    bool isTiltHeld() const;
    // The reading held now (level when none is).
    Acceleration heldTilt() const;
    // Lifecycle, forwarded to the Application.
    void enterBackground();
    void enterForeground();

    // Draws the current scene once more and saves it as a PNG. On failure
    // prints one line on stderr and returns false.
    bool saveScreenshot(const std::string& path);
    // The folder the store file lives in.
    const std::string& dataDir() const;

    // One update and, where the backends draw every frame, one drawing:
    // what a headless run, the test harness and a replay call per frame.
    // The update: the frame hook runs, the desktop devices lean the device,
    // the clock takes the update's reading (16 667 us on) and holds it until
    // the next update, and while
    // the loop runs (not stopped by stopAnimation) a held tilt is delivered,
    // the layers' updates get 1/60 s and a pending scene is applied. Updates
    // count and the clock runs while the loop is stopped too.
    void stepFrame();
    // A real host's display frame at its monotonic time: the updates that
    // the real time since the last call asks for, then the scene is drawn
    // and presented if any update ran and the picture changed, or always
    // on a display that does not keep its picture. Returns the number of
    // updates run.
    int advance(std::int64_t nowNanos);
    // The next advance starts counting real time afresh (after a pause of
    // the host, during which no time should be made up).
    void restartRealTime();
    // Real time until the next update is due (0: due now).
    std::int64_t nanosUntilNextUpdate() const;
    // Draws the scene and presents it if the picture differs from the last
    // one presented (or force). Returns whether it presented.
    bool drawFrame(bool force = false);
    // The picture must be drawn again at the next chance (exposed, resized,
    // the surface re-created).
    void invalidateFrame() { frameValid_ = false; }
    std::int64_t drawnFrames() const { return drawn_; }
    std::int64_t frameCount() const { return frames_; }

    // Runs frames until quit is requested: the backends' host loop (the
    // desktop window's paced loop), or one stepFrame after another. Returns
    // the exit status.
    int runLoop();
    void requestQuit(int exitStatus = 0);
    bool quitRequested() const { return quit_; }
    int exitStatus() const { return exitStatus_; }

    // A node drawn over the running scene (null: none), stepped after every
    // update; while it holds the input, touches go to it (see Overlay).
    // Owned by the engine.
    void setOverlay(std::unique_ptr<Overlay> overlay);
    Overlay* overlay() const;

    // Called at the start of every frame with its number (input scripts,
    // replays, autoplay).
    void setFrameHook(std::function<void(std::int64_t frame)> hook) { frameHook_ = std::move(hook); }

    // --- Desktop input --------------------------------------------------------
    // Keys and gamepad buttons become actions for these controls (not owned;
    // null: none).
    void setControls(DesktopControls* controls);
    // Whether the window's and the devices' own input (mouse, keys, gamepads,
    // focus changes) reaches the game; off while a replay plays. Closing the
    // window and F11 always work.
    void setLiveInput(bool live);
    // Called with every input delivered to the game (touches, tilt, hold and
    // release, background and foreground) and, once a frame, with the
    // frame's timing, after the frame hook and before the frame's updates.
    void setInputObserver(std::function<void(const EngineInput&)> observer);
    // Synthetic devices for scripts and tests, through the same path as the
    // real ones. Key names as --help lists them ("Left", "Return", "P"),
    // gamepad buttons by SDL's names ("a", "start", "leftshoulder"); false
    // for a name that does nothing.
    bool injectKey(const std::string& name, bool down);
    bool injectButton(const std::string& name, bool down);
    void injectStick(double x);                        // left stick x, -1 to 1
    void injectMotion(double x, double y, double z);   // accelerometer, m/s^2
    void injectText(const std::string& utf8);
    // Window: handles the window's and the devices' pending events.
    void pollEvents();

private:
    void runUpdate();
    // Whether the overlay takes this touch's start (began) or end.
    bool overlayTakes(int pointer, bool began);
    // The running scene, then the overlay.
    void drawAll(Renderer& renderer);

    struct Impl;
    EngineOptions options_;
    std::unique_ptr<Impl> impl_;
    std::function<void(std::int64_t)> frameHook_;
    std::int64_t frames_ = 0;
    std::int64_t drawn_ = 0;
    bool frameValid_ = false;
    std::uint64_t lastSignature_ = 0;
    int restoresSeen_ = 0;
    bool quit_ = false;
    int exitStatus_ = 0;
};
