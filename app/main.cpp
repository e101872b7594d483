// The desktop launcher: parses the command line, builds the engine and the
// game, and runs frames until the player (or a flag) quits.

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/InputScript.h"
#include "app/LaunchOptions.h"
#include "app/QuickRace.h"
#include "app/ScriptPlayer.h"
#include "core/GameApplication.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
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
    std::fprintf(stderr, "tolvo: %s\n", message.c_str());
    return 2;
}

bool readScript(const std::string& file, ScriptParse& script, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read input script " + file + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    script = parseInputScript(text.str());
    if (!script.ok) {
        error = "input script " + file + " " + script.error;
        return false;
    }
    return true;
}

EngineOptions engineOptions(const LaunchOptions& o) {
    EngineOptions e;
    e.headless = o.headless;
    e.windowWidth = o.windowWidth;
    e.windowHeight = o.windowHeight;
    e.fullscreen = o.fullscreen;
    e.assetDir = o.assetDir.empty() ? executableFolder() + "/assets" : o.assetDir;
    e.dataDir = o.dataDir;
    e.logEvents = o.logEvents;
    return e;
}

// Autoplay in the window, paced like a player's race; closing the window
// before the end is not a loss.
int watchAutoplay(Engine& engine, const LaunchOptions& o) {
    SceneAutoplay player(engine, o.raceCourse, o.raceDifficulty, o.raceKids, &std::cout);
    engine.setFrameHook([&](std::int64_t frame) {
        if (o.frames >= 0 && frame >= o.frames) {
            engine.requestQuit(0);
            return;
        }
        player.onFrame(frame);
    });
    const int status = engine.runLoop();
    engine.setFrameHook(nullptr);
    return player.result() == SceneAutoplay::Lost ? 1 : status;
}

int play(const LaunchOptions& o, std::vector<ScriptEvent> events) {
    Engine engine(engineOptions(o));
    auto game = std::make_unique<GameApplication>();
    game->run();
    if (o.race) {
        startQuickRace(*game, o.raceCourse, o.raceDifficulty, o.raceKids, 0);
    }

    int status = 0;
    ScriptPlayer script(std::move(events));
    if (o.autoplay && o.headless) {
        const std::int64_t limit = o.frames >= 0 ? o.frames : 20000;
        status = runSceneAutoplay(engine, o.raceCourse, o.raceDifficulty, o.raceKids, std::cout,
                                  limit);
    } else if (o.autoplay) {
        status = watchAutoplay(engine, o);
    } else {
        engine.setFrameHook([&](std::int64_t frame) {
            if (o.frames >= 0 && frame >= o.frames) {
                engine.requestQuit(0);
                return;
            }
            script.runFrame(engine, frame);
        });
        status = engine.runLoop();
        engine.setFrameHook(nullptr);
    }

    if (!o.screenshot.empty() && !engine.saveScreenshot(o.screenshot) && status == 0) {
        status = 1;
    }
    if (script.failed() && status == 0) {
        status = 1;
    }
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
    ScriptParse script;
    if (!o.inputFile.empty()) {
        std::string error;
        if (!readScript(o.inputFile, script, error)) {
            return usageError(error);
        }
    }
    return play(o, std::move(script.events));
}
