// The engine with its SDL backend, headless (and once in a dummy window).

#include <SDL.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/Clock.h"
#include "engine/ColorLayer.h"
#include "engine/EventLog.h"
#include "engine/FrameLoop.h"
#include "engine/JniGlue.h"
#include "engine/Layer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "tests/engine/EngineFixture.h"

// Screens for these tests (outside any namespace: the log names them).
class ClockScreen : public Layer {
public:
    ClockScreen() {
        scheduleUpdate();
        setAccelerometerEnabled(true);
        setTouchEnabled(true);
    }
    // Pushes the step and the clock reading together, so steps[i] and clocks[i] belong to the same
    // update.
    void update(float dt) override {
        steps.push_back(dt);
        clocks.push_back(Clock::now());
    }
    void accelerated(const Acceleration& reading) override { tilts.push_back(reading.x); }
    // Records where the first touch ended, then switches to the scene in next if a test has set
    // one. Clearing next keeps a second touch from replacing the scene again.
    void touchesEnded(const std::vector<Touch>& touches) override {
        ended.push_back(touches.at(0).locationInView());
        if (next) {
            SceneManager::instance()->replaceScene(next);
            next = nullptr;
        }
    }
    std::vector<float> steps;
    std::vector<std::int64_t> clocks;
    std::vector<double> tilts;
    std::vector<Point> ended;
    // Scene to switch to when a touch ends; null means stay here.
    Scene* next = nullptr;
};

// Has no behaviour of its own: the tests need a second layer class whose name shows up in the
// scene log.
class NextScreen : public Layer {};

namespace {

// Wraps the layer in a scene of its own and runs it. The scene is entered and logged at once,
// without a frame, and the returned pointer lets a test read what the layer recorded.
template <typename T>
T* runScreen(Engine& engine, T* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    engine.scenes().runWithScene(scene);
    return layer;
}

using EngineTest = EngineFixture;

// A sixtieth of a second is 16666.67 us, which the clock rounds to a whole 16667 per frame. Three
// frames therefore end at 50001, not 50000, and an update already sees its own frame's time: the
// first reads 16667, not 0.
TEST_F(EngineTest, ClockAdvancesExactlyOneSixtiethPerFrame) {
    Engine& engine = start(headless());
    EXPECT_EQ(Clock::now(), 0);
    ClockScreen* screen = runScreen(engine, new ClockScreen());
    for (int i = 0; i < 3; ++i) {
        engine.stepFrame();
    }
    EXPECT_EQ(screen->steps, (std::vector<float>{1.0f / 60, 1.0f / 60, 1.0f / 60}));
    EXPECT_EQ(screen->clocks, (std::vector<std::int64_t>{16667, 33334, 50001}));
    EXPECT_EQ(engine.frameCount(), 3);
}

TEST_F(EngineTest, StoppedLoopRunsNoUpdatesWhileFramesAndClockGoOn) {
    Engine& engine = start(headless());
    ClockScreen* screen = runScreen(engine, new ClockScreen());
    // Held before the loop is stopped, so the empty tilts below show that a stopped loop withholds
    // readings too, not just updates.
    engine.holdTilt(Acceleration{0.25, 0, -1});
    engine.scenes().stopAnimation();
    engine.stepFrame();
    engine.stepFrame();
    EXPECT_TRUE(screen->steps.empty());
    EXPECT_TRUE(screen->tilts.empty());
    EXPECT_EQ(Clock::now(), 2 * 16667);
    engine.scenes().startAnimation();
    engine.stepFrame();
    // A single entry, at 50001: the two frames spent stopped moved the clock on but their updates
    // are not made up for later.
    EXPECT_EQ(screen->clocks, std::vector<std::int64_t>{3 * 16667});
    EXPECT_EQ(engine.frameCount(), 3);
}

// Five frames give three readings. The first frame runs before any tilt is held and the last after
// the release, so neither delivers one; the second and third repeat -0.3, and the fourth has the
// changed 0.1.
TEST_F(EngineTest, HeldTiltArrivesEveryFrameUntilChangedOrReleased) {
    Engine& engine = start(headless());
    ClockScreen* screen = runScreen(engine, new ClockScreen());
    engine.stepFrame();
    engine.holdTilt(Acceleration{-0.3, 0, -1});
    engine.stepFrame();
    engine.stepFrame();
    engine.holdTilt(Acceleration{0.1, 0, -1});
    engine.stepFrame();
    engine.releaseTilt();
    engine.stepFrame();
    EXPECT_EQ(screen->tilts, (std::vector<double>{-0.3, -0.3, 0.1}));
}

TEST_F(EngineTest, FrameHookRunsFirstAndQuitStopsTheFrame) {
    Engine& engine = start(headless());
    ClockScreen* screen = runScreen(engine, new ClockScreen());
    std::vector<std::int64_t> hooked;
    // The hook gets the number of frames completed so far, starting at 0. A quit requested in it
    // ends that frame before its update, and the 3 passed here is the status that runLoop()
    // returns.
    engine.setFrameHook([&](std::int64_t frame) {
        hooked.push_back(frame);
        if (frame == 2) {
            engine.requestQuit(3);
        }
    });
    EXPECT_EQ(engine.runLoop(), 3);
    EXPECT_EQ(hooked, (std::vector<std::int64_t>{0, 1, 2}));
    // The hook ran three times but the layer was updated twice, as frame 2 was cut short; that
    // frame is not counted either.
    EXPECT_EQ(screen->steps.size(), 2u);
    EXPECT_EQ(engine.frameCount(), 2);
}

TEST_F(EngineTest, TouchComesInViewPointsAndItsSceneChangeIsAppliedRightAfter) {
    Engine& engine = start(headless(400, 300));
    EXPECT_EQ(engine.scenes().getWinSize().height, 300);
    ClockScreen* screen = runScreen(engine, new ClockScreen());
    Scene* next = Scene::create();
    NextScreen* nextScreen = new NextScreen();
    next->addChild(nextScreen);
    screen->next = next;
    engine.touchBegan(Point(10, 20));
    // No frame is stepped after this: the layer asks for the new scene while handling the touch,
    // and the engine applies it before touchEnded() returns. The test reads nothing from screen
    // from here on, since its scene has been replaced.
    engine.touchEnded(Point(10, 20));
    EXPECT_EQ(engine.scenes().getRunningLayer(), nextScreen);
    // View points count y down from the top, world points up from the bottom: 300 - 20 = 280.
    EXPECT_EQ(engine.scenes().convertToWorld(Point(10, 20)).y, 280);
    EXPECT_EQ(engine.log().sceneChanges(), (std::vector<std::string>{"ClockScreen", "NextScreen"}));
}

// Nodes are placed with y up and pixels are read with y down, so world y lands on screen row 240 -
// y. The sampled points lie well inside or outside each shape, so exact edges do not matter.
TEST_F(EngineTest, HeadlessScreenshotIsAPngOfTheWindowSizeShowingTheScene) {
    Engine& engine = start(headless(320, 240));
    Scene* scene = Scene::create();
    ColorLayer* white = new ColorLayer();
    white->initWithColor(Color(255, 255, 255, 255));
    scene->addChild(white);
    ColorLayer* veil = new ColorLayer();
    veil->initWithColor(Color(255, 0, 0, 128), 100, 50);  // bottom-left corner
    white->addChild(veil);
    Sprite* red = Sprite::create("red.png");
    // Positions are centres. The 10 x 10 image at scale 2 covers x from 190 to 210 and rows 110 to
    // 130, so x = 208 is inside and x = 213 outside.
    red->setPosition(200, 120);
    red->setScale(2);
    white->addChild(red);
    Sprite* split = Sprite::create("split.png");  // red left half, green right half
    // Centred on row 180. Turned a quarter clockwise, the 20 x 10 image stands 20 high, over rows
    // 170 to 190: its left, red half is on top and its right, green half below.
    split->setPosition(260, 60);
    split->setRotation(90);
    white->addChild(split);
    TextLabel* label = TextLabel::create("WWW", fontPath_, 24);
    label->setColor(0, 0, 0);
    label->setPosition(60, 200);
    white->addChild(label);
    engine.scenes().runWithScene(scene);
    engine.stepFrame();

    const std::string png = workDir_ + "/shot.png";
    ASSERT_TRUE(engine.saveScreenshot(png));
    SDL_Surface* shot = loadPng(png);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 240);
    struct Expect {
        int x, y;  // screen pixel (y down)
        Rgb colour;
    };
    // The veil covers rows 190 to 239 at the left. Its alpha of 128 leaves 127/255 of the white,
    // so green and blue come to 127 while red stays at 255.
    const Expect expected[] = {
        {150, 100, {255, 255, 255}},  // background
        {50, 215, {255, 127, 127}},   // half-transparent red over white
        {200, 120, {255, 0, 0}},      // sprite centre (world y 120)
        {208, 112, {255, 0, 0}},      // still inside: scaled to 20 x 20
        {213, 120, {255, 255, 255}},  // outside
        {260, 185, {0, 255, 0}},      // rotated clockwise: right half below the centre
        {260, 175, {255, 0, 0}},
    };
    for (const Expect& e : expected) {
        const Rgb got = pixel(shot, e.x, e.y);
        // The margin of 3 leaves room for rounding when colours are blended.
        EXPECT_NEAR(got.r, e.colour.r, 3) << e.x << "," << e.y;
        EXPECT_NEAR(got.g, e.colour.g, 3) << e.x << "," << e.y;
        EXPECT_NEAR(got.b, e.colour.b, 3) << e.x << "," << e.y;
    }
    // The black label darkens its box (world y 200 is screen row 40).
    const Size box = label->getContentSize();
    // Scans one row across the label, which is centred on x = 60; a box 70 wide means x from 25 to
    // 94. Asking for just four or more dark pixels keeps the test independent of the exact glyph
    // shapes.
    int dark = 0;
    for (int x = 60 - static_cast<int>(box.width / 2); x < 60 + box.width / 2; ++x) {
        dark += pixel(shot, x, 40).r < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 3);
    SDL_FreeSurface(shot);
}

// headless() leaves width and height at 0, which makes the engine fall back to 1024 x 768 for both
// the output and the scene coordinates.
TEST_F(EngineTest, DefaultHeadlessSizeIsTheDesignSize) {
    Engine& engine = start(headless());
    EXPECT_EQ(engine.renderer().outputSize().width, 1024);
    EXPECT_EQ(engine.scenes().getWinSize().width, 1024);
    EXPECT_EQ(engine.scenes().getWinSize().height, 768);
}

TEST_F(EngineTest, WindowModeUpdatesInFixedStepsAndCaptures) {
    // SDL's dummy video driver: the real window path without a display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Both variables have to be set before start(), because SDL reads them when it initialises
    // video and audio. They stay set for later tests in the same process.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EngineOptions options;
    options.windowWidth = 320;
    options.windowHeight = 200;
    Engine& engine = start(options, true);
    ClockScreen* screen = runScreen(engine, new ClockScreen());
    // A display frame 120 ms after the first: the updates that fit under the
    // catch-up bound, each of exactly 1/60 s and 16 667 us of game clock;
    // the rest of the stall is dropped.
    const std::int64_t t0 = 5'000'000'000;
    // Times are in nanoseconds and the result is the number of updates run. The first call has no
    // earlier time to measure from, so it runs none; the 120 ms that follow would hold seven whole
    // steps without the bound.
    EXPECT_EQ(engine.advance(t0), 0);
    EXPECT_EQ(engine.advance(t0 + 120'000'000), FrameLoop::kMaxCatchUp);
    ASSERT_EQ(screen->steps.size(), static_cast<std::size_t>(FrameLoop::kMaxCatchUp));
    for (std::size_t i = 0; i < screen->steps.size(); ++i) {
        // Compared exactly on purpose: the step is a constant, not a measured time.
        EXPECT_EQ(screen->steps[i], 1.0f / 60.0f);
        EXPECT_EQ(screen->clocks[i], static_cast<std::int64_t>(i + 1) * 16667);
    }
    // One picture for both calls, however many updates the second one ran to catch up.
    EXPECT_EQ(engine.drawnFrames(), 1);
    // The clock holds the last update's reading until the next update.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(Clock::now(), screen->clocks.back());
    const std::string png = workDir_ + "/window.png";
    ASSERT_TRUE(engine.saveScreenshot(png));
    SDL_Surface* shot = loadPng(png);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 320);
    EXPECT_EQ(shot->h, 200);
    SDL_FreeSurface(shot);
}

TEST_F(EngineTest, ScreenshotIntoAMissingFolderFailsAndSaysSo) {
    Engine& engine = start(headless(64, 64));
    testing::internal::CaptureStderr();
    // The parent folders do not exist and saving does not create them. The call returns false and
    // the engine carries on, unlike with a missing asset, which ends the program.
    EXPECT_FALSE(engine.saveScreenshot(workDir_ + "/no/such/folder/x.png"));
    const std::string err = testing::internal::GetCapturedStderr();
    // rfind from position 0 is a prefix test; the reason that follows the colon is left open.
    EXPECT_EQ(err.rfind("tolvo: cannot save screenshot " + workDir_ + "/no/such/folder/x.png: ", 0),
              0u)
        << err;
}

// The log holds requests in call order, whether or not they had an effect: the early resumeMusic
// is listed although no music was there to resume. Stops are logged with the id that playEffect()
// returned, so the expected line is built from b.
TEST_F(EngineTest, SoundRequestsAreLoggedWithDistinctIds) {
    Engine& engine = start(headless());
    SoundEngine& sound = engine.sound();
    sound.preloadEffect("beep.ogg");
    const unsigned a = sound.playEffect("beep.ogg");
    const unsigned b = sound.playEffect("beep.ogg", true);
    sound.stopEffect(b);
    sound.stopAllEffects();
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    sound.resumeBackgroundMusic();  // nothing started yet
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    sound.playBackgroundMusic("beep.ogg");
    sound.pauseBackgroundMusic();
    EXPECT_FALSE(sound.isBackgroundMusicPlaying());
    sound.resumeBackgroundMusic();
    EXPECT_TRUE(sound.isBackgroundMusicPlaying());
    std::vector<std::string> lines;
    for (const EventLog::SoundRequest& r : engine.log().sounds()) {
        lines.push_back(EventLog::line(r));
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "sound preload beep.ogg", "sound play beep.ogg",
                         "sound play beep.ogg loop", "sound stop " + std::to_string(b),
                         "sound stopAll", "sound resumeMusic", "sound music beep.ogg loop",
                         "sound pauseMusic", "sound resumeMusic"}));
}

TEST_F(EngineTest, EventsPrintOneLineEachWhenAsked) {
    EngineOptions options = headless();
    options.logEvents = true;
    Engine& engine = start(options);
    // Capturing begins after start(), so the expected text covers just the two events below. The
    // scene line appears without stepping a frame.
    testing::internal::CaptureStdout();
    engine.sound().playEffect("beep.ogg");
    runScreen(engine, new NextScreen());
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "sound play beep.ogg\nscene NextScreen\n");
}

// A death test runs its case in a child process: a build without processes
// (WebAssembly) leaves it out.
#if GTEST_HAS_DEATH_TEST
using EngineDeathTest = EngineFixture;

TEST_F(EngineDeathTest, MissingSoundEndsTheProgramNamingTheFile) {
    // The engine is started inside the statement, so it lives in the child process, and the exit
    // with status 1 does not end the test run. The pattern is matched against the child's standard
    // error. SetUp() makes no file of this name.
    EXPECT_EXIT(
        {
            Engine& engine = start(headless());
            engine.sound().preloadEffect("PX-KT-SNada.ogg");
        },
        ::testing::ExitedWithCode(1), "^tolvo: cannot load asset .*/assets/PX-KT-SNada.ogg: ");
}

TEST_F(EngineDeathTest, UndecodableImageEndsTheProgramNamingTheFile) {
    // beep.ogg does exist but is empty, so this covers a file that is found and cannot be decoded,
    // as opposed to a missing one.
    EXPECT_EXIT(
        {
            Engine& engine = start(headless());
            (void)engine;
            Sprite::create("beep.ogg");
        },
        ::testing::ExitedWithCode(1), "^tolvo: cannot load asset .*/assets/beep.ogg: ");
}
#endif

TEST_F(EngineTest, StoreLivesInTheDataFolderAndOutlivesTheEngine) {
    start(headless());
    EXPECT_EQ(engine_->dataDir(), dataDir_);
    SettingsStore::instance()->setStringForKey("SCO00-00-00N", "Ana");
    SettingsStore::instance()->setIntegerForKey("SCO00-00-00T", 41270);
    // Written out before the engine goes, and the result is checked so that a failed write shows
    // here and not as a missing value after the restart.
    ASSERT_TRUE(SettingsStore::instance()->flush());
    stop();
    // The instance exists as long as its engine does, so a pointer to it must not be kept across
    // stop().
    EXPECT_EQ(SettingsStore::instance(), nullptr);
    EXPECT_FALSE(std::filesystem::is_empty(dataDir_));
    // With no data folder in the options, start() fills in the same one as before, which is how
    // the second engine finds the first one's values.
    start(headless());
    EXPECT_EQ(engine_->settings().getStringForKey("SCO00-00-00N"), "Ana");
    EXPECT_EQ(engine_->settings().getIntegerForKey("SCO00-00-00T"), 41270);
}

// Calls the host through the JNI interface as game code would on Android. The exit call does not
// end the process: it marks the engine as quitting with status 0 and leaves one entry in the log,
// while the method lookup and the release of the class reference add none.
TEST_F(EngineTest, DesktopHostRecordsCallsAndItsExitQuitsTheLoop) {
    Engine& engine = start(headless());
    JniMethodInfo info;
    ASSERT_TRUE(JniGlue::getStaticMethodInfo(info, "com/zembagames/tolvorace/Tolvo", "salirJuego",
                                             "()V"));
    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    info.env->DeleteLocalRef(info.classID);
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(engine.exitStatus(), 0);
    ASSERT_EQ(engine.log().hostCalls().size(), 1u);
    EXPECT_EQ(EventLog::line(engine.log().hostCalls()[0]), "host salirJuego");
    stop();
    // The Java VM pointer is tied to the engine and is null again once it is gone.
    EXPECT_EQ(JniGlue::getJavaVM(), nullptr);
}

}  // namespace
