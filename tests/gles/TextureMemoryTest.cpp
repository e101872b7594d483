// How the GL ES renderer keeps its pixels: opaque images in three bytes a
// pixel, labels in one, and a label whose text changes (the race clock)
// written into the texture it has rather than into a new one, so that a
// race update makes no texture.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "engine/AssetPath.h"
#include "engine/FrameSignature.h"
#include "engine/TextLabel.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "core/Configuracion.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"
#include "tests/gles/GlesTarget.h"

namespace {

std::string asset(const std::string& name) { return assetPath(TOLVO_ASSET_DIR, name); }

TEST(TextureMemoryTest, OpaqueImagesTakeThreeBytesAPixelAndLabelsOne) {
    GlesTarget target(64, 64);
    ASSERT_TRUE(target.ready()) << target.error();
    GlesRenderer& r = target.renderer();
    const struct {
        const char* file;
        int bytesPerPixel;
    } cases[] = {
        {"PX-KT-GIntro1.png", 3},    // no alpha channel
        {"PX-KT-GEClassic.png", 3},  // alpha 254 and 255 only
        {"PX-KT-GNave.png", 4},      // soft edges
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const std::size_t before = r.textureBytes();
        auto image = r.loadImage(asset(c.file));
        ASSERT_NE(image, nullptr) << r.lastError();
        EXPECT_EQ(r.textureBytes() - before,
                  static_cast<std::size_t>(image->width()) * image->height() * c.bytesPerPixel);
        EXPECT_EQ(static_cast<GlesTexture&>(*image).isOpaque(), c.bytesPerPixel == 3);
    }
    const std::size_t before = r.textureBytes();
    auto label = r.renderText(asset("PX-KT-FMonaco.dfont"), 30, "00:00.00");
    ASSERT_NE(label, nullptr);
    // One byte a pixel, the width rounded up to leave room for other texts.
    const std::size_t bytes = r.textureBytes() - before;
    EXPECT_GE(bytes, static_cast<std::size_t>(label->width()) * label->height());
    EXPECT_LT(bytes, static_cast<std::size_t>(label->width() + 16) * label->height());
}

class ClockLabelTest : public ::testing::Test {
protected:
    GlesTarget target{200, 60};
    std::unique_ptr<TextureCache> cache;

    void SetUp() override {
        ASSERT_TRUE(target.ready()) << target.error();
        cache = std::make_unique<TextureCache>(target.renderer(), TOLVO_ASSET_DIR);
    }

    Picture drawn(TextLabel& label) {
        GlesRenderer& r = target.renderer();
        r.beginFrame();
        label.visit(r, Affine::identity());
        r.endFrame();
        return target.picture();
    }
};

// Ten seconds of a clock at one new text an update, then a longer text
// (the finish's "Time: ..."): the label keeps its texture, the GL driver is
// asked for no new one, and each frame shows what a fresh label would.
TEST_F(ClockLabelTest, NewTextsAreWrittenInPlace) {
    GlesRenderer& r = target.renderer();
    TextLabel clock("00:00.00", "PX-KT-FMonaco.dfont", 30);
    clock.setPosition(Point(100, 30));
    drawn(clock);
    long created = r.texturesCreated();
    char text[32];
    std::uint64_t lastSignature = 0;
    for (int update = 1; update <= 600; ++update) {
        std::snprintf(text, sizeof text, "00:%02d.%02d", update / 60, update % 60 * 100 / 60);
        clock.setString(text);
        // A frame that shows another text has another signature (it is drawn).
        FrameSignature signature;
        clock.visit(signature, Affine::identity());
        EXPECT_NE(signature.value(), lastSignature) << text;
        lastSignature = signature.value();
        r.beginFrame();
        clock.visit(r, Affine::identity());
        r.endFrame();
    }
    EXPECT_EQ(r.texturesCreated(), created);
    EXPECT_EQ(r.liveTextures(), 1);
    for (const std::string& last : {std::string(text), std::string("Time: ") + text, std::string()}) {
        SCOPED_TRACE(last);
        clock.setString(last);
        const Picture inPlace = drawn(clock);
        EXPECT_EQ(r.texturesCreated(), created);
        TextLabel fresh(last, "PX-KT-FMonaco.dfont", 30);
        fresh.setPosition(Point(100, 30));
        EXPECT_EQ(fresh.getContentSize().width, clock.getContentSize().width);
        EXPECT_EQ(fresh.getContentSize().height, clock.getContentSize().height);
        const PictureDifference d = inPlace.differenceFrom(drawn(fresh), 0);
        EXPECT_EQ(d.largest, 0);
        created = r.texturesCreated();
    }
}

// Hands the GL ES renderer the draws of its own textures (the labels) and
// drops the rest (the desktop engine's images).
class LabelsOnly : public Renderer {
public:
    explicit LabelsOnly(GlesRenderer& gles) : gles_(gles) {}
    std::shared_ptr<Texture> loadImage(const std::string&) override { return nullptr; }
    std::shared_ptr<Texture> renderText(const std::string&, int, const std::string&) override {
        return nullptr;
    }
    void drawTexture(const Texture& texture, const Affine& world, Size content,
                     Color tint) override {
        if (dynamic_cast<const GlesTexture*>(&texture) != nullptr) {
            gles_.drawTexture(texture, world, content, tint);
            ++labels;
        }
    }
    void fillRect(const Affine&, Size, Color) override {}
    void beginFrame() override { gles_.beginFrame(); }
    void endFrame() override { gles_.endFrame(); }
    bool saveScreenshot(const std::string&) override { return false; }
    int labels = 0;

private:
    GlesRenderer& gles_;
};

// A real race whose labels are rendered by the GL ES renderer (the label
// cache is its): two seconds of updates make no GL texture.
TEST(RaceLabelsTest, ARaceUpdateMakesNoTexture) {
    GameHarness game;
    game.startRace(0, 0);
    game.tilt(-0.3);
    game.advance(60);
    GlesTarget target(1024, 768);
    ASSERT_TRUE(target.ready()) << target.error();
    GlesRenderer& gles = target.renderer();
    {
        TextureCache labels(gles, TOLVO_ASSET_DIR);
        TextLabel::discardRenderedTextures();
        LabelsOnly drawing(gles);
        auto frame = [&] {
            drawing.beginFrame();
            game.scenes().getRunningScene()->visit(drawing, Affine::identity());
            drawing.endFrame();
        };
        frame();
        ASSERT_GT(drawing.labels, 0);
        const long created = gles.texturesCreated();
        const std::string clock = game.config()->escenaCarrera->etiquetaCrono->getString();
        for (int update = 0; update < 120; ++update) {
            game.advance();
            frame();
        }
        EXPECT_NE(game.config()->escenaCarrera->etiquetaCrono->getString(), clock);
        EXPECT_EQ(gles.texturesCreated(), created);
    }
    game.engine().scenes().purge();  // the labels hold GL ES textures: no SDL drawing now
}

}  // namespace
