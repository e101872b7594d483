#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Acceleration.h"
#include "Point.h"

class AudioBackend;
class EventLog;
class Renderer;
class SceneManager;
class SettingsStore;
class SoundEngine;
class TextureCache;

struct EngineOptions {
    bool headless = false;        // no window, no audio device, virtual clock
    int windowWidth = 0;          // points; 0 = fit the display (1024 x 768 headless)
    int windowHeight = 0;
    bool fullscreen = false;
    std::string assetDir;         // where the PX-KT- files are
    std::string dataDir;          // where the store file lives; "" = XDG default
    bool logEvents = false;       // print EventLog entries on stdout
    // Headless frames are drawn only for screenshots (which draw the current
    // scene themselves); set this to draw every frame anyway.
    bool drawHeadlessFrames = false;
};

// Owns every engine service and the platform backends behind them, and runs
// frames. Exactly one exists while the game runs; tests build and destroy it
// freely.
//
// Ownership: the Engine owns the SceneManager (and through it the running
// scene), the SoundEngine, the SettingsStore, the TextureCache, the EventLog
// and the window/renderer. The game's Application object is owned by
// whoever created it (the launcher, the JNI entry, the test harness) and
// must be destroyed before the Engine.
class Engine {
public:
    static Engine* instance();

    explicit Engine(const EngineOptions& options);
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

    // Input as the platform or a test delivers it, in view coordinates
    // (top-left origin, y down). Dispatched at once to the running scene;
    // a scene replacement asked for by a handler is applied right after it.
    void touchBegan(const Point& viewPoint);
    void touchEnded(const Point& viewPoint);
    void tilt(const Acceleration& reading);
    // A reading delivered at the start of every running frame until it is
    // changed or released (input scripts, the test harness, the keyboard).
    void holdTilt(const Acceleration& reading);
    void releaseTilt();
    bool isTiltHeld() const;
    // Lifecycle, forwarded to the Application.
    void enterBackground();
    void enterForeground();

    // Draws the current scene once more and saves it as a PNG. On failure
    // prints one line on stderr and returns false.
    bool saveScreenshot(const std::string& path);
    // The folder the store file lives in.
    const std::string& dataDir() const;

    // One frame: the frame hook runs, the clock advances (virtual: exactly
    // 16 667 us), and while the loop runs (not stopped by stopAnimation) a
    // held tilt is delivered, updates get the elapsed seconds (virtual: 1/60,
    // real: capped at 0.05 s), a pending scene is applied, and the scene is
    // drawn. Frames count and the clock runs while the loop is stopped too.
    void stepFrame();
    std::int64_t frameCount() const { return frames_; }

    // Desktop: polls the window's events and steps frames at the frame
    // interval until quit is requested. Returns the exit status.
    int runLoop();
    void requestQuit(int exitStatus = 0);
    bool quitRequested() const { return quit_; }
    int exitStatus() const { return exitStatus_; }

    // Called at the start of every frame with its number (input scripts,
    // replays, autoplay).
    void setFrameHook(std::function<void(std::int64_t frame)> hook) { frameHook_ = std::move(hook); }

private:
    struct Impl;
    EngineOptions options_;
    std::unique_ptr<Impl> impl_;
    std::function<void(std::int64_t)> frameHook_;
    std::int64_t frames_ = 0;
    bool quit_ = false;
    int exitStatus_ = 0;
};
