// The host's GL context goes and a new one comes (a phone app returning to
// the foreground): the renderer builds its shaders again and uploads every
// live texture again, into the Texture objects the nodes already hold.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/AssetPath.h"
#include "engine/TextureCache.h"
#include "tests/gles/GlesTarget.h"
#include "tests/gles/SampleScene.h"
#include "tests/gles/SceneOnGles.h"
#include "tests/support/GameHarness.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/TempFolder.h"

namespace {

void expectSame(const Picture& after, const Picture& before) {
    ASSERT_GT(before.width(), 0);
    const PictureDifference d = after.differenceFrom(before, 0);
    EXPECT_EQ(d.largest, 0) << "share of pixels unlike " << d.farShare;
}

TEST(SurfaceTest, RaceFrameIsTheSameInTheNewContext) {
    GameHarness game;
    game.startRace(0, 0);
    game.tilt(-0.3);
    game.advance(240);
    GlesTarget target(1024, 768);
    ASSERT_TRUE(target.ready()) << target.error();
    SceneOnGles scene(game, target);
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.drawFrame();
    const Picture before = target.picture();

    ASSERT_TRUE(target.replaceContext()) << target.error();
    EXPECT_EQ(target.renderer().recreateGlObjects(), 0) << target.renderer().lastError();
    scene.drawFrame();
    expectSame(target.picture(), before);
}

TEST(SurfaceTest, TwoReplacementsInARowKeepTheSampleFrame) {
    GlesTarget target(1024, 768);
    ASSERT_TRUE(target.ready()) << target.error();
    SampleScene sample;
    std::string error;
    ASSERT_TRUE(sample.load(target.renderer(), error)) << error;
    sample.drawFrame(target.renderer());
    const Picture before = target.picture();
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(target.replaceContext()) << target.error();
        EXPECT_EQ(target.renderer().recreateGlObjects(), 0);
    }
    sample.drawFrame(target.renderer());
    expectSame(target.picture(), before);
}

// The engine's own restore path reloads every cached image through
// Texture::replaceContents; after the renderer's rebuild it still draws.
TEST(SurfaceTest, CachedImagesTakeFreshPixelsAfterTheRebuild) {
    GlesTarget target(256, 256);
    ASSERT_TRUE(target.ready()) << target.error();
    TextureCache cache(target.renderer(), TOLVO_ASSET_DIR);
    std::shared_ptr<Texture> coin = cache.get("PX-KT-GTolvo.png");
    const Size size(static_cast<float>(coin->width()), static_cast<float>(coin->height()));
    auto draw = [&] {
        target.renderer().beginFrame();
        target.renderer().drawTexture(*coin, Affine::translation(64, 64) * Affine::scaling(2), size,
                                      Color());
        target.renderer().endFrame();
        return target.picture();
    };
    const Picture before = draw();
    ASSERT_TRUE(target.replaceContext());
    EXPECT_EQ(target.renderer().recreateGlObjects(), 0);
    EXPECT_EQ(cache.reloadAll(), 1);
    expectSame(draw(), before);
    EXPECT_EQ(target.renderer().liveTextures(), 1) << "the fresh copy is gone, the cached one lives";
}

TEST(SurfaceTest, ImageWhoseFileIsGoneIsCountedAndDrawsNothing) {
    TempFolder folder;
    const std::string copy = folder.file("coin.png");
    {
        std::ifstream from(assetPath(TOLVO_ASSET_DIR, "PX-KT-GTolvo.png"), std::ios::binary);
        std::ofstream to(copy, std::ios::binary);
        to << from.rdbuf();
    }
    GlesTarget target(128, 128);
    ASSERT_TRUE(target.ready()) << target.error();
    std::shared_ptr<Texture> kept = target.renderer().loadImage(copy);
    std::shared_ptr<Texture> stays =
        target.renderer().loadImage(assetPath(TOLVO_ASSET_DIR, "PX-KT-GNave.png"));
    ASSERT_TRUE(kept && stays);
    // A texture let go before the context goes is not uploaded again.
    target.renderer().loadImage(assetPath(TOLVO_ASSET_DIR, "PX-KT-IPlay.png"));  // dropped at once
    EXPECT_EQ(target.renderer().liveTextures(), 2);
    std::remove(copy.c_str());

    ASSERT_TRUE(target.replaceContext());
    EXPECT_EQ(target.renderer().recreateGlObjects(), 1);
    EXPECT_NE(target.renderer().lastError().find(copy), std::string::npos)
        << target.renderer().lastError();
    target.renderer().beginFrame();
    target.renderer().drawTexture(*kept, Affine::identity(), Size(64, 64), Color());
    target.renderer().endFrame();
    EXPECT_EQ(target.renderer().lastFrameDrawCalls(), 0);
    const Picture frame = target.picture();
    ASSERT_GT(frame.width(), 0);
    EXPECT_EQ(frame.pixel(32, 96)[0] + frame.pixel(32, 96)[1] + frame.pixel(32, 96)[2], 0)
        << "the cleared background shows";
}

// A node may hold its texture after the renderer is gone (at shutdown):
// letting go of it then frees nothing and touches nothing.
TEST(SurfaceTest, TextureOutlivesItsRenderer) {
    std::shared_ptr<Texture> held;
    {
        GlesTarget target(64, 64);
        ASSERT_TRUE(target.ready()) << target.error();
        held = target.renderer().loadImage(assetPath(TOLVO_ASSET_DIR, "PX-KT-GTolvo.png"));
        ASSERT_TRUE(held);
    }
    EXPECT_EQ(static_cast<GlesTexture&>(*held).name(), 0u);
    EXPECT_EQ(held->width(), 64);
    held.reset();
}

// A surface made again in another shape than the first: the picture keeps
// its points, scaled to the largest size that fits, centred, black around.
TEST(SurfaceTest, ASurfaceOfAnotherShapeShowsThePictureWholeAndCentred) {
    const struct {
        int width, height;  // the new surface, pixels
        int left, bottom;   // where the picture lands
        int scale;
    } casos[] = {{600, 300, 100, 0, 1}, {800, 1000, 0, 200, 2}, {400, 300, 0, 0, 1}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::to_string(caso.width) + "x" + std::to_string(caso.height));
        char error[256] = "";
        OffscreenGl* gl = offscreenGlCreate(caso.width, caso.height, error, sizeof error);
        ASSERT_NE(gl, nullptr) << error;
        {
            GlesRendererOptions options;
            options.width = 400;
            options.height = 300;
            GlesRenderer renderer(options);
            renderer.setSurfaceSize(caso.width, caso.height);
            renderer.beginFrame();
            renderer.fillRect(Affine::identity(), Size(400, 300), Color(255, 255, 255));
            renderer.endFrame();
            const auto white = [&](int x, int y) {
                unsigned char rgba[4] = {0, 0, 0, 0};
                glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
                return rgba[0] == 255 && rgba[1] == 255 && rgba[2] == 255;
            };
            const int right = caso.left + 400 * caso.scale;
            const int top = caso.bottom + 300 * caso.scale;
            EXPECT_TRUE(white(caso.left, caso.bottom));
            EXPECT_TRUE(white(right - 1, top - 1));
            // The bars, where there are any.
            EXPECT_TRUE(caso.left == 0 || !white(caso.left - 1, caso.bottom));
            EXPECT_TRUE(right == caso.width || !white(right, caso.bottom));
            EXPECT_TRUE(caso.bottom == 0 || !white(caso.left, caso.bottom - 1));
            EXPECT_TRUE(top == caso.height || !white(caso.left, top));
            EXPECT_EQ(renderer.pixelWidth(), 400 * caso.scale);
        }
        offscreenGlDestroy(gl);
    }
}

// A page's canvas turned: the surface grows to twice the pixels per point.
// A label made before is rasterised again at once, as sharp as one made at
// the new size.
TEST(SurfaceTest, ALabelMadeBeforeTheSurfaceGrewIsAsSharpAsOneMadeAfter) {
    const std::string font = assetPath(TOLVO_ASSET_DIR, "PX-KT-FChalkduster.ttf");
    const auto drawLabel = [](GlesRenderer& r, const Texture& label) {
        r.beginFrame();
        r.drawTexture(label, Affine::translation(20, 100), Size(label.width(), label.height()),
                      Color());
        r.endFrame();
    };
    GlesTarget bornSharp(400, 300, 2.0);
    ASSERT_TRUE(bornSharp.ready()) << bornSharp.error();
    const auto sharp = bornSharp.renderer().renderText(font, 24, "RECORD 01:23");
    ASSERT_TRUE(sharp);
    drawLabel(bornSharp.renderer(), *sharp);
    const Picture expected = bornSharp.picture();

    GlesTarget grown(400, 300, 2.0);
    ASSERT_TRUE(grown.ready()) << grown.error();
    GlesRenderer& r = grown.renderer();
    r.setSurfaceSize(400, 300);
    const auto label = r.renderText(font, 24, "RECORD 01:23");
    ASSERT_TRUE(label);
    r.resizeSurface(800, 600);
    drawLabel(r, *label);
    expectSame(grown.picture(), expected);
}

// Labels whose GL objects were let go (a phone's surface going) wait for
// the upload that follows: a new size uploads none of them before it.
TEST(SurfaceTest, ANewSizeUploadsNoLabelWhoseObjectsWereLetGo) {
    GlesTarget target(400, 300);
    ASSERT_TRUE(target.ready()) << target.error();
    GlesRenderer& r = target.renderer();
    const auto label =
        r.renderText(assetPath(TOLVO_ASSET_DIR, "PX-KT-FChalkduster.ttf"), 24, "PAUSE");
    ASSERT_TRUE(label);
    r.releaseGlObjects();
    r.resizeSurface(800, 600);
    EXPECT_EQ(static_cast<const GlesTexture&>(*label).name(), 0u);
}

}  // namespace

// A picture made before its file is there draws nothing at its real size;
// the pixels of a later load go into that same texture, which then draws
// like a texture loaded at once, under a new serial (so a frame showing it
// is drawn again).
TEST(SurfaceTest, ABlankPictureTakesItsPixelsInPlace) {
    GlesTarget target(128, 128);
    ASSERT_TRUE(target.ready()) << target.error();
    GlesRenderer& r = target.renderer();
    const std::string coin = assetPath(TOLVO_ASSET_DIR, "PX-KT-GTolvo.png");
    std::shared_ptr<Texture> loaded = r.loadImage(coin);
    ASSERT_NE(loaded, nullptr);
    std::shared_ptr<Texture> blank = r.blankImage(coin, loaded->width(), loaded->height());
    auto draw = [&](const Texture& texture) {
        r.beginFrame();
        r.drawTexture(texture, Affine::translation(16, 16), Size(64, 64), Color());
        r.endFrame();
        return target.picture();
    };
    const Picture expected = draw(*loaded);
    draw(*blank);
    EXPECT_EQ(r.lastFrameDrawCalls(), 0);
    const std::uint64_t serial = blank->serial();
    ASSERT_TRUE(blank->replaceContents(*r.loadImage(coin)));
    EXPECT_NE(blank->serial(), serial);
    EXPECT_EQ(blank->width(), loaded->width());
    expectSame(draw(*blank), expected);
}
