// Scaled and turned images keep clean edges in both renderers: a white disc
// on transparent pixels, drawn larger than it is over a sky colour, has no
// pixel darker than the sky (linear filtering of straight alpha used to mix
// the transparent pixels' black into its rim).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlRenderer.h"
#include "tests/gles/GlesTarget.h"
#include "tests/support/PngWrite.h"
#include "tests/support/TempFolder.h"

namespace {

const int SIDE = 32;
const Color SKY(174, 206, 236);

// A white disc with a smooth rim on fully transparent black, written with
// libpng as RGBA (our own PNG reader decodes it) or grey and alpha (SDL_image
// does).
void writeDisc(const std::string& path, bool grey) {
    const int channels = grey ? 2 : 4;
    const bool written = writePng(
        path, SIDE, SIDE, grey ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_RGBA, 8,
        [channels](int y, std::vector<png_byte>& row) {
            for (int x = 0; x < SIDE; ++x) {
                const double off = std::hypot(x + 0.5 - SIDE / 2.0, y + 0.5 - SIDE / 2.0);
                const double cover = std::clamp(SIDE / 2.0 - 4.0 - off + 0.5, 0.0, 1.0);
                const auto alpha = static_cast<png_byte>(std::lround(cover * 255));
                png_byte* at = &row[static_cast<std::size_t>(x) * channels];
                std::fill(at, at + channels - 1, alpha > 0 ? 255 : 0);
                at[channels - 1] = alpha;
            }
        });
    ASSERT_TRUE(written) << path;
}

struct EdgeCase {
    const char* name;
    bool gles;
    bool grey;
    float scale;
    float degrees;
    // Steps darker than the sky allowed: one of rounding; SDL's software
    // rotation itself darkens an all-white picture by two.
    int slack;
};

void PrintTo(const EdgeCase& c, std::ostream* out) { *out << c.name; }

class EdgeTest : public ::testing::TestWithParam<EdgeCase> {};

// Draws the disc centred on a 128 x 128 sky and gives the frame.
Picture drawDisc(Renderer& renderer, const std::string& path, const EdgeCase& c,
                 const std::string& screenshot) {
    std::shared_ptr<Texture> disc = renderer.loadImage(path);
    EXPECT_NE(disc, nullptr) << renderer.lastError();
    if (!disc) {
        return Picture();
    }
    const Size size(SIDE, SIDE);
    const Affine world = Affine::translation(64, 64) * Affine::rotationClockwise(c.degrees) *
                         Affine::scaling(c.scale) * Affine::translation(-SIDE / 2.0f, -SIDE / 2.0f);
    renderer.beginFrame();
    renderer.fillRect(Affine::identity(), Size(128, 128), SKY);
    renderer.drawTexture(*disc, world, size, Color());
    renderer.endFrame();
    EXPECT_TRUE(renderer.saveScreenshot(screenshot)) << renderer.lastError();
    return Picture::load(screenshot);
}

TEST_P(EdgeTest, NoRimPixelIsDarkerThanTheSky) {
    const EdgeCase& c = GetParam();
    TempFolder folder("tolvo-edges");
    ASSERT_TRUE(folder.ready());
    const std::string path = folder.file("PX-KT-GDisc.png");
    writeDisc(path, c.grey);
    const std::string screenshot = folder.file("frame.png");
    Picture frame;
    if (c.gles) {
        GlesTarget target(128, 128);
        ASSERT_TRUE(target.ready()) << target.error();
        frame = drawDisc(target.renderer(), path, c, screenshot);
    } else {
        ASSERT_EQ(SDL_Init(0), 0);
        SdlRendererOptions options;
        options.headless = true;
        options.width = 128;
        options.height = 128;
        {
            SdlRenderer sdl(options);
            frame = drawDisc(sdl, path, c, screenshot);
        }
        SDL_Quit();
    }
    ASSERT_EQ(frame.width(), 128);
    EXPECT_EQ(frame.pixel(64, 64)[0], 255) << "the disc is drawn";
    int darkest = 255;
    const std::uint8_t sky[3] = {SKY.r, SKY.g, SKY.b};
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                darkest = std::min(darkest, frame.pixel(x, y)[channel] - sky[channel]);
            }
        }
    }
    EXPECT_GE(darkest, -c.slack) << "a rim pixel is " << -darkest << " darker than the sky";
}

INSTANTIATE_TEST_SUITE_P(
    Discs, EdgeTest,
    ::testing::Values(EdgeCase{"GlesTwice", true, false, 2.0f, 0.0f, 1},
                      EdgeCase{"GlesTurned", true, false, 1.5f, 30.0f, 1},
                      EdgeCase{"GlesGreyTwice", true, true, 2.0f, 0.0f, 1},
                      EdgeCase{"SdlTwice", false, false, 2.0f, 0.0f, 1},
                      EdgeCase{"SdlTurned", false, false, 1.5f, 30.0f, 2},
                      EdgeCase{"SdlGreyTwice", false, true, 2.0f, 0.0f, 1}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return std::string(info.param.name); });

}  // namespace
