// The desktop launcher: parses the command line, builds the engine and the
// game, and runs frames until the player (or a flag) quits.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/AssetFolder.h"
#include "app/ControlsCard.h"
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
#include "engine/Engine.h"
#include "engine/Fatal.h"
#include "platform/sdl/SdlPlatform.h"
#include "engine/SceneManager.h"
#include "platform/DataFolder.h"
#include "platform/RegularFile.h"
#include "tools/autoplay/SceneAutoplay.h"

namespace {

std::string executableFolder() {
    std::vector<char> buffer(4096);
    const ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0) {
        return ".";
    }
    const std::string path(buffer.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

int usageError(const std::string& message) {
    printError(message);
    return 2;
}

// Scripts and replays are text a person or the game wrote; anything larger
// is not one, and reading it whole would only take the machine's memory.
const std::size_t kMaxInputBytes = 64 * 1024 * 1024;

bool readFile(const std::string& file, const char* what, std::string& text, std::string& error) {
    std::string why;
    if (!RegularFile::read(file, kMaxInputBytes, text, why)) {
        error = std::string("cannot read ") + what + " " + file + ": " + why;
        return false;
    }
    return true;
}

bool readScript(const std::string& file, ScriptParse& script, std::string& error) {
    std::string text;
    if (!readFile(file, "input script", text, error)) {
        return false;
    }
    script = parseInputScript(text);
    if (!script.ok) {
        error = "input script " + file + " " + script.error;
        return false;
    }
    return true;
}

bool readReplay(const std::string& file, Replay& replay, std::string& error) {
    std::string text;
    if (!readFile(file, "replay", text, error)) {
        return false;
    }
    ReplayParse parsed = parseReplay(text);
    if (!parsed.ok) {
        error = "replay " + file + " " + parsed.error;
        return false;
    }
    replay = std::move(parsed.replay);
    return true;
}

EngineOptions engineOptions(const LaunchOptions& o) {
    EngineOptions e;
    e.windowWidth = o.windowWidth;
    e.windowHeight = o.windowHeight;
    e.fullscreen = o.fullscreen;
    e.imagesShownFirst = GameApplication::imagenesIniciales();
    e.assetDir = o.assetDir.empty() ? defaultAssetFolder(executableFolder(), TOLVO_DATA_FROM_BIN)
                                    : o.assetDir;
    e.dataDir = o.dataDir;
    e.logEvents = o.logEvents;
    e.tiltSensitivity = o.tiltSensitivity;
    e.frameTimesFile = o.frameTimesFile;
    return e;
}

// Autoplay in the window, paced like a player's race; closing the window
// before the end is not a loss.
int watchAutoplay(Engine& engine, const LaunchOptions& o) {
    SceneAutoplay player(engine, o.raceCourse, o.raceDifficulty, o.raceKids, &std::cout);
    // The controller steers: the devices neither lean the device (a held
    // level reading would undo its tilt every update) nor pause the race
    // when the window loses focus. Closing the window still works.
    engine.setLiveInput(false);
    engine.setFrameHook([&](std::int64_t frame) {
        if (o.frames >= 0 && frame >= o.frames) {
            // The race may have ended in the last update allowed.
            if (!player.lookForEnd()) {
                engine.requestQuit(0);
            }
            return;
        }
        player.onFrame(frame);
    });
    const int status = engine.runLoop();
    engine.setFrameHook(nullptr);
    return player.result() == SceneAutoplay::Lost ? 1 : status;
}

// Everything a run needs besides the engine and the game.
struct Session {
    std::vector<ScriptEvent> script;
    bool replaying = false;
    Replay replay;
    std::unique_ptr<SessionRecorder> recorder;
};

int run(Engine& engine, const LaunchOptions& o, Session& session) {
    if (o.autoplay && o.headless) {
        const std::int64_t limit = o.frames >= 0 ? o.frames : 20000;
        return runSceneAutoplay(engine, o.raceCourse, o.raceDifficulty, o.raceKids, std::cout,
                                limit);
    }
    if (o.autoplay) {
        return watchAutoplay(engine, o);
    }
    ScriptPlayer script(std::move(session.script));
    ReplayPlayer replay(std::move(session.replay));
    RaceResults results(std::cout);
    const bool showResults = session.replaying || session.recorder != nullptr;
    // The results are looked at once the frame's inputs are in, so that a
    // replay sees what its recording saw.
    engine.setFrameHook([&](std::int64_t frame) {
        if (o.frames >= 0 && frame >= o.frames) {
            // The last update allowed may be the one a race ended in.
            if (showResults) {
                results.onFrame(engine);
            }
            engine.requestQuit(0);
            return;
        }
        if (session.replaying) {
            replay.runFrame(engine);
        } else {
            script.runFrame(engine, frame);
        }
        if (showResults) {
            results.onFrame(engine);
        }
    });
    int status = engine.runLoop();
    engine.setFrameHook(nullptr);
    if (script.failed() && status == 0) {
        status = 1;
    }
    return status;
}

int play(const LaunchOptions& o, Session& session) {
    EngineOptions options = engineOptions(o);
    if (session.replaying) {
        options.windowWidth = session.replay.start.width;
        options.windowHeight = session.replay.start.height;
    }
    Engine engine(options, o.headless ? SdlPlatform::headless(options)
                                      : SdlPlatform::window(options));
    ScreenControls controls(engine);
    engine.setControls(&controls);
    // The controls card is the window's: headless runs (screenshots, tests)
    // and sessions the player does not steer (autoplay, replays) go without.
    ControlsCard* card = nullptr;
    if (!o.headless && !o.autoplay && !session.replaying) {
        auto made = std::make_unique<ControlsCard>(engine, controls);
        card = made.get();
        // A run of so many frames measures or tests: nothing waits for a key.
        card->setShowsByItself(o.frames < 0);
        engine.setOverlay(std::move(made));
        controls.setHelp([card] { card->toggle(); });
    }
    auto game = std::make_unique<GameApplication>();
    game->run();

    ReplayStart start = runStart(o, session.replaying ? &session.replay.start : nullptr);
    if (session.replaying) {
        engine.setLiveInput(false);
    }
    if (start.race) {
        auto race = [&game, start] {
            startQuickRace(*game, start.course, start.difficulty, start.kids, 0);
        };
        // A first race with this data folder waits for the card of the race's
        // keys to close. A recorded session starts at once, as its replay will.
        if (card == nullptr || session.recorder || !card->showBeforeRace(race)) {
            race();
        }
    }
    if (session.recorder) {
        const Size size = engine.scenes().getWinSize();
        start.width = static_cast<int>(size.width);
        start.height = static_cast<int>(size.height);
        session.recorder->start(start);
        session.recorder->attach(engine);
    }

    int status = run(engine, o, session);

    if (!o.screenshot.empty() && !engine.saveScreenshot(o.screenshot) && status == 0) {
        status = 1;
    }
    std::string problem;
    if (session.recorder && !session.recorder->close(problem)) {
        printError(problem);
        if (status == 0) {
            status = 1;
        }
    }
    engine.setControls(nullptr);
    controls.setHelp(nullptr);
    engine.setOverlay(nullptr);
    // The screens point at the game's shared state: they go before it does.
    engine.scenes().purge();
    game.reset();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const LaunchParse parsed = parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.ok) {
        return usageError(parsed.error);
    }
    const LaunchOptions& o = parsed.options;
    if (o.help) {
        std::fputs(launchHelp().c_str(), stdout);
        return 0;
    }
    if (o.version) {
        std::printf("tolvo %s\n", TOLVO_VERSION);
        return 0;
    }
    Session session;
    std::string error;
    if (!o.inputFile.empty()) {
        ScriptParse script;
        if (!readScript(o.inputFile, script, error)) {
            return usageError(error);
        }
        session.script = std::move(script.events);
    }
    if (!o.replayFile.empty()) {
        if (!readReplay(o.replayFile, session.replay, error)) {
            return usageError(error);
        }
        session.replaying = true;
    }
    // A data folder that cannot be made is a mistake on the command line or
    // in the environment: nothing starts. One that cannot be written to
    // still plays (the store keeps the records in memory and says so).
    if (!prepareDataFolder(dataFolder(o.dataDir), error)) {
        return usageError(error);
    }
    if (!o.recordFile.empty()) {
        session.recorder = std::make_unique<SessionRecorder>();
        if (!session.recorder->open(o.recordFile, error)) {
            return usageError(error);
        }
    }
    return play(o, session);
}
