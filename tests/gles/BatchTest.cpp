// Quads that share a texture and a blend state, one after the other, are one
// draw call; anything else starts another. What an opaque quad over the
// whole picture hides is not drawn.
#include <gtest/gtest.h>

#include <set>

#include "engine/AssetPath.h"
#include "tests/gles/GlesTarget.h"
#include "tests/gles/SceneOnGles.h"
#include "tests/support/GameHarness.h"

namespace {

struct Sequence {
    const char* quads;  // one letter a quad, see draw()
    int drawCalls;
};

void PrintTo(const Sequence& s, std::ostream* out) { *out << '"' << s.quads << '"'; }

class BatchTest : public ::testing::TestWithParam<Sequence> {
protected:
    GlesTarget target{256, 256};
    std::shared_ptr<Texture> coin, ship, mosaic, empty;

    void SetUp() override {
        ASSERT_TRUE(target.ready()) << target.error();
        GlesRenderer& r = target.renderer();
        coin = r.loadImage(assetPath(TOLVO_ASSET_DIR, "PX-KT-GTolvo.png"));
        ship = r.loadImage(assetPath(TOLVO_ASSET_DIR, "PX-KT-GNave.png"));
        mosaic = r.loadImage(assetPath(TOLVO_ASSET_DIR, "PX-KT-GFondo_Mosaico.png"));
        empty = r.renderText(assetPath(TOLVO_ASSET_DIR, "PX-KT-FChalkduster.ttf"), 20, "");
        ASSERT_TRUE(coin && ship && mosaic && empty);
    }

    // C coin, c coin at half opacity, S ship, M opaque mosaic, m mosaic at
    // half opacity, F colour layer, E empty label, Z coin at no opacity;
    // over the whole picture: B the opaque mosaic, b the mosaic at half
    // opacity, K an opaque colour layer, T the coin (not opaque).
    void draw(const std::string& quads) {
        GlesRenderer& r = target.renderer();
        r.beginFrame();
        float x = 0;
        const Size picture(256, 256);
        for (char q : quads) {
            const Affine at = Affine::translation(x, x) * Affine::scaling(0.25f);
            const Affine all = Affine::scaling(4.0f);
            x += 7;
            const Size box(64, 64);
            switch (q) {
                case 'C': r.drawTexture(*coin, at, box, Color()); break;
                case 'c': r.drawTexture(*coin, at, box, Color(255, 255, 255, 128)); break;
                case 'S': r.drawTexture(*ship, at, box, Color()); break;
                case 'M': r.drawTexture(*mosaic, at, box, Color()); break;
                case 'm': r.drawTexture(*mosaic, at, box, Color(255, 255, 255, 128)); break;
                case 'F': r.fillRect(at, box, Color(10, 20, 30, 200)); break;
                case 'E': r.drawTexture(*empty, at, box, Color()); break;
                case 'Z': r.drawTexture(*coin, at, box, Color(255, 255, 255, 0)); break;
                case 'B': r.drawTexture(*mosaic, Affine::identity(), picture, Color()); break;
                case 'b':
                    r.drawTexture(*mosaic, Affine::identity(), picture, Color(255, 255, 255, 128));
                    break;
                case 'K': r.fillRect(all, box, Color(10, 20, 30)); break;
                case 'T': r.drawTexture(*coin, all, box, Color()); break;
            }
        }
        r.endFrame();
    }
};

TEST_P(BatchTest, DrawCallsPerFrame) {
    // Twice: the count is the frame's own, not a running total.
    for (int frame = 0; frame < 2; ++frame) {
        draw(GetParam().quads);
        EXPECT_EQ(target.renderer().lastFrameDrawCalls(), GetParam().drawCalls);
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, BatchTest,
                         ::testing::Values(Sequence{"", 0}, Sequence{"CCCC", 1},
                                           Sequence{"CcC", 1}, Sequence{"CSC", 3},
                                           Sequence{"MmM", 3}, Sequence{"MMSS", 2},
                                           Sequence{"FFCF", 3}, Sequence{"CEZC", 1},
                                           Sequence{"CSFB", 1}, Sequence{"CSBC", 2},
                                           Sequence{"CSbC", 4}, Sequence{"CSTC", 3},
                                           Sequence{"CSKC", 2}, Sequence{"CBSB", 1}));

TEST(BatchLimitTest, MoreQuadsThanOneBufferHoldsAreAllDrawn) {
    GlesTarget target(64, 64);
    ASSERT_TRUE(target.ready()) << target.error();
    GlesRenderer& r = target.renderer();
    r.beginFrame();
    const int quads = GlesQuadBatch::MAX_QUADS + 10;
    for (int i = 0; i < quads; ++i) {
        // The last ones cover the top-left corner in green.
        const bool last = i >= quads - 10;
        r.fillRect(Affine::translation(last ? 0.0f : 40.0f, last ? 48.0f : 0.0f), Size(16, 16),
                   last ? Color(0, 255, 0) : Color(255, 0, 0));
    }
    r.endFrame();
    EXPECT_EQ(r.lastFrameDrawCalls(), 2);
    EXPECT_EQ(r.lastFrameQuads(), quads);
    const Picture frame = target.picture();
    ASSERT_GT(frame.width(), 0) << target.error();
    EXPECT_EQ(frame.pixel(8, 8)[1], 255);
    EXPECT_EQ(frame.pixel(48, 56)[0], 255);
}

// An opaque item over the whole of a 1024 x 768 picture: it hides every one
// before it.
bool hidesAll(const DrawItem& item, const GlesTexture* texture) {
    const bool opaque = item.tint.a == 255 && (texture == nullptr || texture->isOpaque());
    const Affine& w = item.world;
    return opaque && w.b == 0.0f && w.c == 0.0f && w.tx <= 0.0f && w.ty <= 0.0f &&
           w.tx + item.content.width * w.a >= 1024.0f && w.ty + item.content.height * w.d >= 768.0f;
}

// A race frame: no more draw calls than runs of one texture and blend state
// in its drawing order, and every visible quad drawn (the course hides the
// background under it).
TEST(BatchRaceTest, RaceFrameNeedsOneDrawCallPerTextureRun) {
    GameHarness game;
    game.startRace(0, 0);
    game.advance(240);
    GlesTarget target(1024, 768);
    ASSERT_TRUE(target.ready()) << target.error();
    SceneOnGles scene(game, target);
    ASSERT_TRUE(scene.ready()) << scene.error();
    scene.drawFrame();

    int runs = 0;
    int visible = 0;
    std::set<const Texture*> distinct;
    const Texture* lastTexture = nullptr;
    bool lastBlend = false;
    const auto& items = scene.replay().items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* texture = dynamic_cast<const GlesTexture*>(scene.replay().itemTextures()[i]);
        if (items[i].tint.a == 0 || (texture != nullptr && texture->name() == 0)) {
            continue;
        }
        if (hidesAll(items[i], texture)) {
            runs = 0;
            visible = 0;
            distinct.clear();
        }
        const bool blend = texture == nullptr || !texture->isOpaque() || items[i].tint.a < 255;
        if (visible == 0 || texture != lastTexture || blend != lastBlend) {
            ++runs;
        }
        distinct.insert(texture);
        lastTexture = texture;
        lastBlend = blend;
        ++visible;
    }
    ASSERT_GT(visible, 0);
    EXPECT_LE(target.renderer().lastFrameDrawCalls(), runs);
    EXPECT_EQ(target.renderer().lastFrameQuads(), visible);
    RecordProperty("drawCalls", target.renderer().lastFrameDrawCalls());
    RecordProperty("distinctTextures", static_cast<int>(distinct.size()));
    RecordProperty("quads", visible);
}

}  // namespace
