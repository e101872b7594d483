// The game in a web page. The launcher's flags come from the page's query
// string (QueryFlags: ?race=2:1&autoplay is --race 2:1 --autoplay), or from
// the arguments the page hands the module. The page's animation frames
// drive the engine by its monotonic time (Engine::advance: fixed 1/60 s
// updates), except in a headless run, which plays its updates at once, one
// after another, as the desktop's headless run does.
//
// Start: main() parses the flags, then the page mounts the data folder kept
// in IndexedDB, fetches the files the flags name (--input, --replay: URLs
// relative to the page) and waits for the page's first assets (the intro's
// pictures; every file for a run the flags ask for); tolvo_start() then
// builds the engine and the game.
//
// The other files stream in while the game runs. A frame in which the game
// waits for some of them runs no update and makes up no time for the wait,
// but is drawn (so a picture that arrives shows at once): it waits for a
// picture it asked for that is still on its way, and, from its first frame
// on, for the label fonts (a label's size is its font's) and the intro's
// second picture, so the intro shows at once and goes on once they are
// in; the menu's pictures come while it runs.
//
// When the run ends (a --frames limit, the end of an autoplay race or a
// replay) the screenshot asked for is saved in the page's file system, the
// store written back, and the exit status given to the page
// (WebPage::reportExit).

#include <emscripten.h>
#include <emscripten/eventloop.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/LaunchOptions.h"
#include "app/QuickRace.h"
#include "app/RaceResults.h"
#include "app/ReplayFile.h"
#include "app/ReplayPlayer.h"
#include "app/ScreenControls.h"
#include "app/ScriptPlayer.h"
#include "app/SessionRecorder.h"
#include "core/GameApplication.h"
#include "engine/ControlText.h"
#include "engine/Engine.h"
#include "engine/Fatal.h"
#include "engine/FatalError.h"
#include "engine/SceneManager.h"
#include "platform/RegularFile.h"
#include "platform/web/FramePace.h"
#include "platform/web/QueryFlags.h"
#include "platform/web/StreamedAudio.h"
#include "platform/web/StreamedRenderer.h"
#include "platform/web/WebAssetArrival.h"
#include "platform/web/WebCanvas.h"
#include "platform/web/WebInput.h"
#include "platform/web/WebPage.h"
#include "platform/web/WebPlatform.h"
#include "tools/autoplay/SceneAutoplay.h"

namespace {

const char* const kAssetDir = "/assets";
const char* const kDataDir = "/data";
const char* const kInputPath = "/fetched/input.txt";
const char* const kReplayPath = "/fetched/replay.txt";
const std::size_t kMaxInputBytes = 64 * 1024 * 1024;

// Everything one run in the page holds, from tolvo_start to its end.
class WebRun {
public:
    explicit WebRun(LaunchOptions options) : o_(std::move(options)) {}

    void start();
    void frame();
    void pageHidden();
    // An input came: a resting frame loop runs at animation frames again.
    void wake();

private:
    bool readInputs(std::string& error);
    void buildGame();
    void begin();
    void installFrameHook();
    bool waitForFiles();
    void noteScene();
    void finish(int status);
    void failed(const std::string& message);
    void pace(std::int64_t drawnBefore);
    static void restTick(void* self);

    LaunchOptions o_;
    std::vector<ScriptEvent> script_;
    bool replaying_ = false;
    Replay replay_;
    std::unique_ptr<SessionRecorder> recorder_;
    std::unique_ptr<Engine> engine_;
    WebCanvas* canvas_ = nullptr;
    WebInput* input_ = nullptr;
    WebAssetArrival* arrival_ = nullptr;
    StreamedRenderer* pictures_ = nullptr;
    GlesRenderer* drawing_ = nullptr;
    StreamedAudio* sounds_ = nullptr;
    bool waiting_ = false;
    // The fonts and the intro's second picture are in: not asked again.
    bool firstIn_ = false;
    const Scene* shown_ = nullptr;
    std::unique_ptr<ScreenControls> controls_;
    std::unique_ptr<GameApplication> game_;
    std::unique_ptr<ScriptPlayer> scriptPlayer_;
    std::unique_ptr<ReplayPlayer> replayPlayer_;
    std::unique_ptr<RaceResults> results_;
    std::unique_ptr<SceneAutoplay> autoplay_;
    bool running_ = false;
    FramePace pace_;
    long restTimer_ = 0;
};

WebRun* g_run = nullptr;

void runFrame(void*) {
    if (g_run != nullptr) g_run->frame();
}

bool WebRun::readInputs(std::string& error) {
    std::string text;
    std::string why;
    if (!o_.inputFile.empty()) {
        if (!RegularFile::read(kInputPath, kMaxInputBytes, text, why)) {
            error = "cannot read input script " + o_.inputFile + ": " + why;
            return false;
        }
        ScriptParse parsed = parseInputScript(text);
        if (!parsed.ok) {
            error = "input script " + o_.inputFile + " " + parsed.error;
            return false;
        }
        script_ = std::move(parsed.events);
    }
    if (!o_.replayFile.empty()) {
        if (!RegularFile::read(kReplayPath, kMaxInputBytes, text, why)) {
            error = "cannot read replay " + o_.replayFile + ": " + why;
            return false;
        }
        ReplayParse parsed = parseReplay(text);
        if (!parsed.ok) {
            error = "replay " + o_.replayFile + " " + parsed.error;
            return false;
        }
        replay_ = std::move(parsed.replay);
        replaying_ = true;
    }
    if (!o_.recordFile.empty()) {
        recorder_ = std::make_unique<SessionRecorder>();
        if (!recorder_->open(o_.recordFile, error)) return false;
    }
    return true;
}

void WebRun::buildGame() {
    EngineOptions e;
    e.windowWidth = o_.windowWidth;
    e.windowHeight = o_.windowHeight;
    if (replaying_) {
        e.windowWidth = replay_.start.width;
        e.windowHeight = replay_.start.height;
    }
    e.assetDir = o_.assetDir.empty() ? kAssetDir : o_.assetDir;
    e.dataDir = o_.dataDir.empty() ? kDataDir : o_.dataDir;
    e.logEvents = o_.logEvents;
    e.tiltSensitivity = o_.tiltSensitivity;
    e.imagesShownFirst = GameApplication::imagenesIniciales();
    WebBackends web = WebPlatform::make(e, o_.headless);
    canvas_ = web.canvas;
    input_ = web.input;
    arrival_ = web.arrival;
    pictures_ = web.pictures;
    drawing_ = web.drawing;
    sounds_ = web.sounds;
    engine_ = std::make_unique<Engine>(e, std::move(web.backends));
    controls_ = std::make_unique<ScreenControls>(*engine_);
    engine_->setControls(controls_.get());
    game_ = std::make_unique<GameApplication>();
    game_->run();

    ReplayStart start = runStart(o_, replaying_ ? &replay_.start : nullptr);
    if (replaying_) {
        engine_->setLiveInput(false);
    }
    if (start.race) {
        startQuickRace(*game_, start.course, start.difficulty, start.kids, 0);
    }
    if (recorder_) {
        const Size size = engine_->scenes().getWinSize();
        start.width = static_cast<int>(size.width);
        start.height = static_cast<int>(size.height);
        recorder_->start(start);
        recorder_->attach(*engine_);
    }
}

void WebRun::installFrameHook() {
    Engine& engine = *engine_;
    if (o_.autoplay) {
        autoplay_ = std::make_unique<SceneAutoplay>(engine, o_.raceCourse, o_.raceDifficulty,
                                                    o_.raceKids, &std::cout);
        // The controller steers: the page's devices lean nothing.
        engine.setLiveInput(false);
        engine.setFrameHook([this, &engine](std::int64_t frame) {
            if (o_.frames >= 0 && frame >= o_.frames) {
                // The race may have ended in the last update allowed.
                if (!autoplay_->lookForEnd()) engine.requestQuit(0);
                return;
            }
            autoplay_->onFrame(frame);
        });
        return;
    }
    if (replaying_) {
        replayPlayer_ = std::make_unique<ReplayPlayer>(std::move(replay_));
    } else {
        scriptPlayer_ = std::make_unique<ScriptPlayer>(std::move(script_));
    }
    if (replaying_ || recorder_) {
        results_ = std::make_unique<RaceResults>(std::cout);
    }
    // The results are looked at once the frame's inputs are in, so that a
    // replay sees what its recording saw.
    engine.setFrameHook([this, &engine](std::int64_t frame) {
        if (o_.frames >= 0 && frame >= o_.frames) {
            // The last update allowed may be the one a race ended in.
            if (results_) results_->onFrame(engine);
            engine.requestQuit(0);
            return;
        }
        if (replayPlayer_) {
            replayPlayer_->runFrame(engine);
        } else {
            scriptPlayer_->runFrame(engine, frame);
        }
        if (results_) results_->onFrame(engine);
    });
}

void WebRun::start() {
    const bool before = setFatalErrorsThrow(true);
    try {
        begin();
    } catch (const FatalError& error) {
        failed(error.what());
    }
    setFatalErrorsThrow(before);
}

void WebRun::begin() {
    std::string error;
    if (!readInputs(error)) {
        printError(error);
        WebPage::reportExit(2);
        return;
    }
    buildGame();
    Engine& engine = *engine_;
    if (o_.autoplay && o_.headless) {
        // The desktop's headless autoplay, update after update.
        const std::int64_t limit = o_.frames >= 0 ? o_.frames : 20000;
        finish(runSceneAutoplay(engine, o_.raceCourse, o_.raceDifficulty, o_.raceKids, std::cout,
                                limit));
        return;
    }
    installFrameHook();
    running_ = true;
    if (o_.headless) {
        // Every update at once: the page waits, as a headless run does.
        finish(engine.runLoop());
        return;
    }
    WebPage::watchPageHide();
    WebPage::watchOtherTabs();
    input_->setOnInput([this] { wake(); });
    emscripten_set_main_loop_arg(&runFrame, nullptr, 0, false);
}

void WebRun::frame() {
    if (!running_) return;
    const std::int64_t drawnBefore = engine_->drawnFrames();
    const bool before = setFatalErrorsThrow(true);
    try {
        if (canvas_->takeRestore()) {
            // The context is back, empty: the renderer builds its programs
            // and textures again, and the picture is drawn anew.
            engine_->scenes().restoreGraphicsState();
            engine_->invalidateFrame();
        }
        const bool waiting = waitForFiles();
        if (waiting != waiting_) {
            waiting_ = waiting;
            input_->setWaiting(waiting);
            WebPage::showWaiting(waiting);
        }
        if (canvas_->takeResize()) WebPlatform::refit(*engine_, *drawing_, *canvas_);
        if (canvas_->lost()) {
            // No context to draw in: the game waits until the page gives
            // it back, and makes up no time for the wait.
            engine_->restartRealTime();
        } else if (waiting) {
            engine_->restartRealTime();
            engine_->drawFrame(!canvas_->keepsPicture());
        } else {
            engine_->advance(static_cast<std::int64_t>(emscripten_get_now() * 1e6));
        }
        noteScene();
        if (engine_->quitRequested()) {
            emscripten_cancel_main_loop();
            finish(engine_->exitStatus());
        }
    } catch (const FatalError& error) {
        emscripten_cancel_main_loop();
        failed(error.what());
    }
    setFatalErrorsThrow(before);
    if (running_) pace(drawnBefore);
}

void WebRun::pace(std::int64_t drawnBefore) {
    const bool wasResting = pace_.resting();
    const bool rest = pace_.afterFrame(engine_->drawnFrames() != drawnBefore);
    if (rest) {
        if (!wasResting) emscripten_pause_main_loop();
        restTimer_ = emscripten_set_timeout(&WebRun::restTick, FramePace::restMillis(), this);
    } else if (wasResting) {
        emscripten_resume_main_loop();
    }
}

void WebRun::restTick(void* self) {
    WebRun& run = *static_cast<WebRun*>(self);
    run.restTimer_ = 0;
    run.frame();
}

void WebRun::wake() {
    if (!running_ || !pace_.resting()) return;
    emscripten_clear_timeout(restTimer_);
    restTimer_ = 0;
    pace_.wake();
    emscripten_resume_main_loop();
}

bool WebRun::waitForFiles() {
    sounds_->settle();
    const bool pictures = pictures_->settle();
    if (firstIn_) {
        return pictures;
    }
    switch (arrival_->groupState("first")) {
        case AssetArrival::State::Written:
            firstIn_ = true;
            return pictures;
        case AssetArrival::State::OnItsWay:
            return true;
        case AssetArrival::State::Failed:
            break;
    }
    const std::string path = engine_->options().assetDir + "/" + arrival_->groupFailure("first");
    fatalError("cannot load asset " + path + ": " + arrival_->failure(path));
}

void WebRun::noteScene() {
    const Scene* running = engine_->scenes().getRunningScene();
    if (running != shown_) {
        shown_ = running;
        WebPage::noteScene();
    }
}

void WebRun::pageHidden() {
    wake();
    if (input_ != nullptr) input_->pageHidden();
    WebPage::keepData();
}

void WebRun::finish(int status) {
    running_ = false;
    Engine& engine = *engine_;
    if (autoplay_ && status == 0 && autoplay_->result() == SceneAutoplay::Lost) status = 1;
    if (scriptPlayer_ && scriptPlayer_->failed() && status == 0) status = 1;
    if (!o_.screenshot.empty() && !engine.saveScreenshot(o_.screenshot) && status == 0) {
        status = 1;
    }
    std::string problem;
    if (recorder_ && !recorder_->close(problem)) {
        printError(problem);
        if (status == 0) status = 1;
    }
    engine.setFrameHook(nullptr);
    autoplay_.reset();
    engine.setControls(nullptr);
    // The screens point at the game's shared state: they go before it does.
    engine.scenes().purge();
    game_.reset();
    engine_.reset();
    std::cout.flush();
    WebPage::keepData();
    WebPage::reportExit(status);
}

void WebRun::failed(const std::string& message) {
    running_ = false;
    WebPage::showWaiting(false);
    printError(message);
    WebPage::reportExit(1);
}

int usageError(const std::string& message) {
    printError(message);
    WebPage::reportExit(2);
    return 2;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void tolvo_start() {
    if (g_run != nullptr) g_run->start();
}

EMSCRIPTEN_KEEPALIVE void tolvo_start_failed(const char* reason) {
    printError(reason);
    WebPage::reportExit(2);
}

EMSCRIPTEN_KEEPALIVE void tolvo_page_hide() {
    if (g_run != nullptr) g_run->pageHidden();
}

}  // extern "C"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::vector<std::string> ignored;
        args = QueryFlags::toArguments(WebPage::queryString(),
                                       QueryFlags::namesInHelp(launchHelp()), ignored);
        for (const std::string& name : ignored) {
            std::printf("tolvo: the page's '%s' is not one of the game's flags; ignored\n",
                        ControlText::escaped(name).c_str());
        }
    }
    const LaunchParse parsed = parseLaunchOptions(args);
    if (!parsed.ok) return usageError(parsed.error);
    const LaunchOptions& o = parsed.options;
    if (o.help) {
        std::fputs(launchHelp().c_str(), stdout);
        WebPage::reportExit(0);
        return 0;
    }
    if (o.version) {
        std::printf("tolvo %s\n", TOLVO_VERSION);
        WebPage::reportExit(0);
        return 0;
    }
    std::vector<std::string> urls;
    std::vector<std::string> paths;
    if (!o.inputFile.empty()) {
        urls.push_back(o.inputFile);
        paths.push_back(kInputPath);
    }
    if (!o.replayFile.empty()) {
        urls.push_back(o.replayFile);
        paths.push_back(kReplayPath);
    }
    g_run = new WebRun(o);
    WebPage::prepare(o.dataDir.empty() ? kDataDir : o.dataDir, urls, paths);
    return 0;
}
