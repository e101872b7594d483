// Images without alpha are copied instead of blended when nothing fades
// them (much faster in the software renderer); what is shown must not change.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/ColorLayer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "tests/engine/EngineFixture.h"

namespace {

// A colour ramp, so that scaling has to filter between unlike pixels.
void writeRamp(const std::string& path, Uint32 format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < s->h; ++y) {
        for (int x = 0; x < s->w; ++x) {
            const SDL_Rect dot{x, y, 1, 1};
            SDL_FillRect(s, &dot, SDL_MapRGBA(s->format, static_cast<Uint8>(x * 16),
                                              static_cast<Uint8>(y * 20), 100, 255));
        }
    }
    SDL_Surface* saved = SDL_ConvertSurfaceFormat(s, format, 0);
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(IMG_SavePNG(saved, path.c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(saved);
    SDL_FreeSurface(s);
}

class OpaqueImageTest : public EngineFixture {
protected:
    // The same ramp without alpha (left) and with an alpha of 255 everywhere
    // (right), both scaled, over white.
    void SetUp() override {
        EngineFixture::SetUp();
        writeRamp(assetDir_ + "/ramp-rgb.png", SDL_PIXELFORMAT_RGB24);
        writeRamp(assetDir_ + "/ramp-rgba.png", SDL_PIXELFORMAT_RGBA32);
        Engine& engine = start(headless(320, 120));
        Scene* scene = Scene::create();
        ColorLayer* white = new ColorLayer();
        white->initWithColor(Color(255, 255, 255, 255));
        scene->addChild(white);
        copied_ = Sprite::create("ramp-rgb.png");
        blended_ = Sprite::create("ramp-rgba.png");
        for (Sprite* s : {copied_, blended_}) {
            s->setScale(4.37f);
            white->addChild(s);
        }
        copied_->setPosition(80.3f, 60.6f);
        blended_->setPosition(240.3f, 60.6f);  // 160 points to the right
        engine.scenes().runWithScene(scene);
    }

    // Pixels of the left half that differ from the right half's by more
    // than the tolerance in a channel.
    int halvesDiffer(SDL_Surface*& shot, int tolerance = 0) {
        const std::string png = workDir_ + "/shot.png";
        EXPECT_TRUE(engine_->saveScreenshot(png));
        shot = loadPng(png);
        if (shot == nullptr) {
            return -1;
        }
        int differ = 0;
        for (int y = 0; y < shot->h; ++y) {
            for (int x = 0; x < 160; ++x) {
                const Rgb a = pixel(shot, x, y);
                const Rgb b = pixel(shot, x + 160, y);
                differ += (std::abs(a.r - b.r) > tolerance || std::abs(a.g - b.g) > tolerance ||
                           std::abs(a.b - b.b) > tolerance)
                              ? 1
                              : 0;
            }
        }
        return differ;
    }

    Sprite* copied_ = nullptr;
    Sprite* blended_ = nullptr;
};

TEST_F(OpaqueImageTest, CopiedImageShowsExactlyWhatBlendingShows) {
    SDL_Surface* shot = nullptr;
    EXPECT_EQ(halvesDiffer(shot), 0);
    ASSERT_NE(shot, nullptr);
    const Rgb centre = pixel(shot, 80, 60);
    EXPECT_NE(centre.r, 255);  // the ramp is there, not the white behind it
    SDL_FreeSurface(shot);
}

TEST_F(OpaqueImageTest, FadedImageWithoutAlphaIsStillBlended) {
    copied_->setOpacity(128);
    blended_->setOpacity(128);
    SDL_Surface* shot = nullptr;
    // SDL rounds a faded image with and without an alpha channel a little
    // differently; a copy instead of a blend would be far off.
    EXPECT_EQ(halvesDiffer(shot, 2), 0);
    ASSERT_NE(shot, nullptr);
    // Half-way to the white behind: the ramp's blue 100 becomes about 177.
    EXPECT_NEAR(pixel(shot, 80, 60).b, 177, 3);
    SDL_FreeSurface(shot);
}

}  // namespace
