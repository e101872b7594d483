// The fixed-step loop: any pattern of real frame times gives updates of
// exactly 1/60 s, 60 of them per real second, and the same race.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/FrameLoop.h"
#include "tests/support/GameHarness.h"
#include "tools/autoplay/SceneAutoplay.h"

namespace {

constexpr std::int64_t kMs = 1'000'000;

// Display frames of a real host: the time of each, from 0.
std::vector<std::int64_t> framesEvery(std::int64_t intervalNanos, std::int64_t spanNanos) {
    std::vector<std::int64_t> times;
    for (std::int64_t t = 0; t <= spanNanos; t += intervalNanos) {
        times.push_back(t);
    }
    return times;
}

// Irregular frame times: 11 to 29 ms apart, as a busy desktop gives them.
std::vector<std::int64_t> jitteryFrames(std::int64_t spanNanos) {
    std::vector<std::int64_t> times;
    std::uint32_t seed = 12345;
    for (std::int64_t t = 0; t <= spanNanos;) {
        times.push_back(t);
        seed = seed * 1664525u + 1013904223u;
        t += (11 + static_cast<std::int64_t>(seed >> 16) % 19) * kMs;
    }
    return times;
}

TEST(FrameLoopTest, AnyDisplayRateGivesSixtyUpdatesASecond) {
    struct Case {
        const char* name;
        std::vector<std::int64_t> times;
        std::int64_t updates;
    };
    const std::int64_t second = 1000 * kMs;
    const Case cases[] = {
        {"60 Hz", framesEvery(FrameLoop::kStepNanos, second), 60},
        {"100 Hz", framesEvery(10 * kMs, second), 60},
        {"144 Hz", framesEvery(second / 144, second - second / 144 + 1), 59},
        {"30 Hz", framesEvery(second / 30, second), 60},
        {"11 to 29 ms apart", jitteryFrames(10 * second), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FrameLoop loop;
        int perFrameMax = 0;
        for (std::int64_t t : c.times) {
            perFrameMax = std::max(perFrameMax, loop.advance(t));
        }
        const std::int64_t span = c.times.back() - c.times.front();
        const std::int64_t expected = c.updates > 0 ? c.updates : span / FrameLoop::kStepNanos;
        EXPECT_NEAR(static_cast<double>(loop.updates()), static_cast<double>(expected), 1.0);
        EXPECT_LE(perFrameMax, 2) << "no burst of catch-up updates at a steady rate";
        EXPECT_EQ(loop.droppedNanos(), 0);
    }
}

TEST(FrameLoopTest, AStallIsDroppedNotReplayed) {
    FrameLoop loop;
    loop.advance(0);
    EXPECT_EQ(loop.advance(5000 * kMs), FrameLoop::kMaxCatchUp);
    EXPECT_GT(loop.droppedNanos(), 4900 * kMs);
    // Afterwards the loop keeps real time again.
    EXPECT_EQ(loop.advance(5000 * kMs + FrameLoop::kStepNanos), 1);
    // A restart (the host was paused) counts nothing for the time away.
    loop.restart();
    EXPECT_EQ(loop.advance(9000 * kMs), 0);
    EXPECT_EQ(loop.advance(9000 * kMs + FrameLoop::kStepNanos / 2), 0);
    EXPECT_GT(loop.nanosUntilNextUpdate(), 0);
}

// The race of the autoplay controller, run by a host clock or headless.
std::string autoplayRace(int course, const std::vector<std::int64_t>* hostFrames) {
    GameHarness game;
    game.startRace(course, 0);
    std::ostringstream out;
    SceneAutoplay player(game.engine(), course, 0, false, &out);
    player.setQuitOnEnd(false);
    player.attach();
    if (hostFrames == nullptr) {
        for (int i = 0; i < 20000 && player.result() == SceneAutoplay::Running; ++i) {
            game.engine().stepFrame();
        }
    } else {
        for (std::int64_t t : *hostFrames) {
            if (player.result() != SceneAutoplay::Running) {
                break;
            }
            game.engine().advance(t);
        }
    }
    return player.resultLine() + " after " + std::to_string(player.framesPlayed()) + " frames";
}

TEST(FrameLoopTest, IrregularHostFramesRaceExactlyAsHeadless) {
    const std::vector<std::int64_t> frames = jitteryFrames(60'000 * kMs);
    for (int course : {0, 3}) {
        SCOPED_TRACE(course);
        EXPECT_EQ(autoplayRace(course, &frames), autoplayRace(course, nullptr));
    }
}

TEST(FrameLoopTest, MenusCountUpdatesNotDisplayFrames) {
    // The intro leaves after the same number of updates at 144 Hz as
    // headless.
    GameHarness headless;
    ASSERT_TRUE(headless.advanceUntilScene("MenuPrincipal"));
    const std::int64_t updates = headless.frame();

    GameHarness fast;
    const std::int64_t second = 1000 * kMs;
    std::int64_t t = 0;
    while (fast.screenName() != "MenuPrincipal" && t < 20 * second) {
        fast.engine().advance(t);
        t += second / 144;
    }
    EXPECT_EQ(fast.frame(), updates);
}

}  // namespace
