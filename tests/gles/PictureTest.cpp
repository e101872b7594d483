// The GL ES renderer draws the picture the desktop's SDL renderer draws: a
// sample frame with every kind of drawing, and real frames of the game.
#include <gtest/gtest.h>

#include <functional>

#include "tests/gles/GlesTarget.h"
#include "tests/gles/Picture.h"
#include "tests/gles/SceneOnGles.h"
#include "tests/gles/SampleScene.h"
#include "tests/support/GameHarness.h"

namespace {

// A channel this far off is more than filtering and edge coverage do.
const int TOLERANCE = 40;

// Filtering and the edges of turned images differ by a little: a few
// thousandths of the pixels may be further off than the tolerance.
void expectAlike(const Picture& gles, const Picture& sdl) {
    ASSERT_GT(sdl.width(), 0);
    ASSERT_EQ(gles.width(), sdl.width());
    ASSERT_EQ(gles.height(), sdl.height());
    const PictureDifference d = gles.differenceFrom(sdl, TOLERANCE);
    EXPECT_LT(d.mean, 1.0) << "largest difference " << d.largest;
    EXPECT_LT(d.farShare, 0.003) << "largest difference " << d.largest;
}

class PictureTest : public ::testing::Test {
protected:
    GameHarness game;
    GlesTarget target{1024, 768};

    // The engine's own frame of the running scene (its SDL renderer).
    Picture sdlFrame() {
        const std::string path = game.dataDir() + "/sdl.png";
        EXPECT_TRUE(game.screenshot(path));
        return Picture::load(path);
    }
};

TEST_F(PictureTest, SampleFrameMatchesTheSdlRenderer) {
    ASSERT_TRUE(target.ready()) << target.error();
    std::string error;
    SampleScene onSdl;
    SampleScene onGles;
    Renderer& sdl = game.engine().renderer();
    ASSERT_TRUE(onSdl.load(sdl, error)) << error;
    ASSERT_TRUE(onGles.load(target.renderer(), error)) << error;
    onSdl.drawFrame(sdl);
    onGles.drawFrame(target.renderer());
    const std::string path = game.dataDir() + "/sample.png";
    ASSERT_TRUE(sdl.saveScreenshot(path)) << sdl.lastError();
    expectAlike(target.picture(), Picture::load(path));
}

struct GameFrame {
    const char* name;
    std::function<void(GameHarness&)> reach;
};

void PrintTo(const GameFrame& frame, std::ostream* out) { *out << frame.name; }

class GameFrameTest : public PictureTest, public ::testing::WithParamInterface<GameFrame> {};

TEST_P(GameFrameTest, MatchesTheSdlRenderer) {
    ASSERT_TRUE(target.ready()) << target.error();
    GetParam().reach(game);
    SceneOnGles scene(game, target);
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.drawFrame();
    expectAlike(target.picture(), sdlFrame());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, GameFrameTest,
    ::testing::Values(GameFrame{"Menu",
                                [](GameHarness& g) {
                                    ASSERT_TRUE(g.advanceUntilScene("MenuPrincipal"));
                                    g.advance(90);
                                }},
                      GameFrame{"Race",
                                [](GameHarness& g) {
                                    g.startRace(0, 0);
                                    g.tilt(-0.3);
                                    g.advance(240);
                                }}),
    [](const ::testing::TestParamInfo<GameFrame>& info) { return std::string(info.param.name); });

}  // namespace
