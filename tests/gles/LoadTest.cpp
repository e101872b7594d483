// Loading, label sizes, screenshots and the pixel scale of the GL ES
// renderer, against what the SDL renderer gives for the same input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/AssetPath.h"
#include "tests/gles/GlesTarget.h"
#include "tests/support/GameHarness.h"
#include "tests/support/FileBytes.h"
#include "tests/support/OpenCounter.h"
#include "tests/support/PngClaim.h"
#include "tests/support/TempFolder.h"

namespace {

std::string asset(const std::string& name) { return assetPath(TOLVO_ASSET_DIR, name); }

TEST(LoadTest, WhatCannotBeLoadedGivesNoTextureAndAReason) {
    GlesTarget target(64, 64);
    ASSERT_TRUE(target.ready()) << target.error();
    GlesRenderer& r = target.renderer();
    // The same reasons as the SDL renderer gives.
    EXPECT_EQ(r.loadImage(asset("PX-KT-Missing.png")), nullptr);
    EXPECT_EQ(r.lastError(), "No such file or directory");
    EXPECT_EQ(r.loadImage(asset("PX-KT-STecla.ogg")), nullptr);
    EXPECT_FALSE(r.lastError().empty());
    EXPECT_EQ(r.renderText(asset("PX-KT-FMissing.ttf"), 20, "Tolvo"), nullptr);
    EXPECT_EQ(r.lastError(), "No such file or directory");
    // A FIFO in place of a file is refused at once, not waited on.
    TempFolder folder("tolvo-gles-fifo");
    ASSERT_TRUE(folder.ready());
    const std::string fifo = folder.path() + "/PX-KT-GFifo.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(r.loadImage(fifo), nullptr);
    EXPECT_EQ(r.lastError(), "not a regular file");
    EXPECT_EQ(r.renderText(fifo, 20, "Tolvo"), nullptr);
    EXPECT_EQ(r.lastError(), "not a regular file");
    // An image that claims more pixels than a texture holds is not decoded.
    const std::string huge = folder.path() + "/PX-KT-GHuge.png";
    writeBytes(huge, pngClaiming(readBytes(asset("PX-KT-GIntro1.png")), 30000, 30000, 6));
    EXPECT_EQ(r.loadImage(huge), nullptr);
    EXPECT_EQ(r.lastError(),
              "an image of 30000 x 30000 pixels, larger than the 8192 x 8192 the renderer can hold");
    EXPECT_EQ(r.liveTextures(), 0);
}

TEST(LoadTest, AnImageIsOpenedOnce) {
    GlesTarget target(64, 64);
    ASSERT_TRUE(target.ready()) << target.error();
    TempFolder folder("tolvo-gles-open");
    ASSERT_TRUE(folder.ready());
    const std::string copy = folder.path() + "/PX-KT-GIntro1.png";
    writeBytes(copy, readBytes(asset("PX-KT-GIntro1.png")));
    OpenCounter counter(copy);
    ASSERT_TRUE(counter.ready());
    EXPECT_NE(target.renderer().loadImage(copy), nullptr);
    EXPECT_EQ(counter.opens(), 1);
}

TEST(LoadTest, ScreenshotThatCannotBeWrittenFails) {
    GlesTarget target(64, 64);
    ASSERT_TRUE(target.ready()) << target.error();
    target.renderer().beginFrame();
    target.renderer().endFrame();
    TempFolder folder("tolvo-gles-shot");
    ASSERT_TRUE(folder.ready());
    // A FIFO would wait for a reader that never comes: refused at once.
    const std::string fifo = folder.path() + "/frame.png";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {
        {"/nonexistent-folder/frame.png", ""},
        {fifo, "not a regular file"},
        {folder.path(), ""},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(target.renderer().saveScreenshot(c.path)) << c.path;
        const std::string why = target.renderer().lastError();
        EXPECT_FALSE(why.empty()) << c.path;
        if (!c.reason.empty()) {
            EXPECT_NE(why.find(c.reason), std::string::npos) << c.path << ": " << why;
        }
    }
}

struct LabelCase {
    const char* font;
    int pointSize;
    const char* text;
};

void PrintTo(const LabelCase& c, std::ostream* out) {
    *out << c.font << " " << c.pointSize << " \"" << c.text << '"';
}

class LabelSizeTest : public ::testing::TestWithParam<LabelCase> {};

// Nodes lay labels out by their texture's size: both renderers must agree.
TEST_P(LabelSizeTest, SameAsTheSdlRenderer) {
    GameHarness game;
    GlesTarget target(64, 64);
    ASSERT_TRUE(target.ready()) << target.error();
    const LabelCase& c = GetParam();
    auto sdl = game.engine().renderer().renderText(asset(c.font), c.pointSize, c.text);
    auto gles = target.renderer().renderText(asset(c.font), c.pointSize, c.text);
    ASSERT_TRUE(sdl && gles);
    EXPECT_EQ(gles->width(), sdl->width());
    EXPECT_EQ(gles->height(), sdl->height());
}

INSTANTIATE_TEST_SUITE_P(Labels, LabelSizeTest,
                         ::testing::Values(LabelCase{"PX-KT-FChalkduster.ttf", 40, "Tolvo"},
                                           LabelCase{"PX-KT-FChalkduster.ttf", 24, ""},
                                           LabelCase{"PX-KT-FMonaco.dfont", 18, "00:04.00"},
                                           LabelCase{"PX-KT-FChalkduster.ttf", 30, "España"}));

// Twice the pixels per point: the same picture in points, on twice the
// pixels, with labels keeping their size in points.
TEST(PixelScaleTest, PointsMapOntoTheDenserFramebuffer) {
    int widthAtOne = 0;
    {
        GlesTarget single(100, 80);
        ASSERT_TRUE(single.ready()) << single.error();
        widthAtOne = single.renderer().renderText(asset("PX-KT-FChalkduster.ttf"), 20, "Tolvo")->width();
    }
    GlesTarget target(100, 80, 2.0);
    ASSERT_TRUE(target.ready()) << target.error();
    GlesRenderer& r = target.renderer();
    EXPECT_EQ(r.outputSize().width, 100.0f);
    EXPECT_EQ(r.pixelWidth(), 200);
    auto label = r.renderText(asset("PX-KT-FChalkduster.ttf"), 20, "Tolvo");
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->width(), widthAtOne, 2);
    r.beginFrame();
    r.fillRect(Affine::identity(), Size(50, 40), Color(0, 0, 255));  // bottom-left quarter
    r.endFrame();
    const Picture frame = target.picture();
    ASSERT_EQ(frame.width(), 200) << target.error();
    ASSERT_EQ(frame.height(), 160);
    EXPECT_EQ(frame.pixel(99, 81)[2], 255);
    EXPECT_EQ(frame.pixel(101, 81)[2], 0);
    EXPECT_EQ(frame.pixel(99, 79)[2], 0);
}

}  // namespace
