// From launch to the first frame on the screen. A fresh process (this
// program again with --first-frame) does what the launcher does: the engine
// in a 1280 x 720 window with sound, the game launched, its first frame
// drawn and presented. The time runs from just before the process is
// spawned until that frame was presented; quitting is not counted. Each
// launch starts from a quiet display server, as a player's does: launched
// back to back, the server is still taking the last window down when the
// next one opens, and that adds about 10 ms to what is measured.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "bench/SelfRun.h"
#include "bench/StartupBench.h"
#include "core/GameApplication.h"
#include "engine/Engine.h"
#include "platform/sdl/SdlPlatform.h"
#include "engine/SceneManager.h"

namespace {

void BM_StartUp(benchmark::State& state) {
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // not counted
        const long long spawned = monotonicNanos();
        std::string printed;
        if (!runSelf("--first-frame", printed)) {
            state.SkipWithError("the --first-frame run failed");
            break;
        }
        const long long presented = std::strtoll(printed.c_str(), nullptr, 10);
        state.SetIterationTime(static_cast<double>(presented - spawned) / 1e9);
    }
}

}  // namespace

int runFirstFrame() {
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") +
                         "/tolvo-bench-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        std::fprintf(stderr, "tolvo_bench: cannot make a temporary folder\n");
        return 1;
    }
    EngineOptions options;
    options.windowWidth = 1280;
    options.windowHeight = 720;
    options.assetDir = TOLVO_ASSET_DIR;
    options.dataDir = folder;
    options.imagesShownFirst = GameApplication::imagenesIniciales();
    {
        Engine engine(options, SdlPlatform::window(options));
        auto game = std::make_unique<GameApplication>();
        game->run();
        engine.stepFrame();
        std::printf("%lld\n", monotonicNanos());
        std::fflush(stdout);
        engine.scenes().purge();
        game.reset();
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}

BENCHMARK(BM_StartUp)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
