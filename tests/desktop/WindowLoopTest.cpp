// The window's own frame loop (SDL's dummy video driver, whose presents
// never wait for a refresh): it rests between updates instead of spinning,
// and --frame-times gets the interval before each shown frame.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/QuickRace.h"
#include "core/GameApplication.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "platform/sdl/DesktopInput.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/WindowLoop.h"
#include "tests/support/TempFolder.h"

namespace {

class WindowLoopTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ready());
        EngineOptions options;
        options.windowWidth = 640;
        options.windowHeight = 480;
        options.assetDir = TOLVO_ASSET_DIR;
        options.dataDir = folder_.path();
        engine_ = std::make_unique<Engine>(options, SdlPlatform::window(options));
        game_ = std::make_unique<GameApplication>();
        game_->run();
        renderer_ = &static_cast<SdlRenderer&>(engine_->renderer());
        devices_ = std::make_unique<DesktopInput>(*renderer_);
        devices_->attach(*engine_);
    }
    void TearDown() override {
        engine_->scenes().purge();
        game_.reset();
        devices_.reset();
        engine_.reset();
    }

    // Runs the loop until it has rested `rests` times, or for `updates`
    // updates at most; returns the wall time it ran, microseconds.
    std::int64_t runLoop(const std::string& frameTimes, int rests, int updates) {
        const std::int64_t last = engine_->frameCount() + updates;
        engine_->setFrameHook([this, last](std::int64_t frame) {
            if (frame >= last) engine_->requestQuit();
        });
        WindowLoop loop(*renderer_, *devices_, frameTimes, [&](std::int64_t nanos) {
            ++rested_;
            std::this_thread::sleep_for(std::chrono::nanoseconds(nanos));
            if (rested_ == rests) engine_->requestQuit();
        });
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(loop.run(*engine_), 0);
        const auto end = std::chrono::steady_clock::now();
        engine_->setFrameHook(nullptr);
        return std::chrono::duration_cast<std::chrono::microseconds>(end - start).count();
    }

    TempFolder folder_{"tolvo-loop"};
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<GameApplication> game_;
    SdlRenderer* renderer_ = nullptr;
    std::unique_ptr<DesktopInput> devices_;
    int rested_ = 0;
};

TEST_F(WindowLoopTest, WithoutVsyncItRestsBetweenUpdates) {
    // A loop that spins never rests and ends by its updates' limit.
    runLoop("", 20, 120);
    EXPECT_EQ(rested_, 20);
}

TEST_F(WindowLoopTest, FrameTimesHoldTheIntervalBeforeEachShownFrame) {
    const std::string file = folder_.file("frames.txt");
    startQuickRace(*game_, 0, 0, false, 0);
    engine_->holdTilt(Acceleration{0.3, 0.0, -1.0});
    const std::int64_t drawnBefore = engine_->drawnFrames();
    const std::int64_t wall = runLoop(file, -1, 30);
    const std::int64_t shown = engine_->drawnFrames() - drawnBefore;
    std::ifstream in(file);
    std::vector<std::int64_t> intervals;
    for (std::int64_t micros; in >> micros;) intervals.push_back(micros);
    ASSERT_GE(shown, 3);  // the coin rolls: every update shows a new frame
    EXPECT_EQ(static_cast<std::int64_t>(intervals.size()), shown - 1);
    // Intervals add up to no more than the time the loop ran; times since
    // the first frame would add up to many times that.
    std::int64_t sum = 0;
    for (std::int64_t micros : intervals) {
        EXPECT_GE(micros, 0);
        sum += micros;
    }
    EXPECT_LE(sum, wall);
}

}  // namespace
