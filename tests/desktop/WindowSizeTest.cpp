// The window's size: the game keeps its size in points whatever the window
// does, is letterboxed into it, and draws labels at the display's pixels.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ColorLayer.h"
#include "engine/Engine.h"
#include "platform/sdl/SdlPlatform.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlTexture.h"
#include "tests/support/TempFolder.h"

namespace {

TEST(TextScale, LabelsKeepTheirSizeInPointsWithMorePixels) {
    ASSERT_EQ(TTF_Init(), 0);
    const std::string font = std::string(TOLVO_ASSET_DIR) + "/PX-KT-FMonaco.dfont";
    SdlRendererOptions plain;
    plain.headless = true;
    plain.width = 64;
    plain.height = 64;
    SdlRendererOptions sharp = plain;
    sharp.textScale = 2.0;
    auto one = std::make_unique<SdlRenderer>(plain);
    auto two = std::make_unique<SdlRenderer>(sharp);
    EXPECT_EQ(one->textScale(), 1.0);
    EXPECT_EQ(two->textScale(), 2.0);
    for (const char* text : {"Tolvo", "00:41.27", "Ñandú ç", "W"}) {
        const auto a = std::static_pointer_cast<SdlTexture>(one->renderText(font, 23, text));
        const auto b = std::static_pointer_cast<SdlTexture>(two->renderText(font, 23, text));
        ASSERT_TRUE(a && b) << text;
        EXPECT_EQ(b->width(), a->width()) << text;
        EXPECT_EQ(b->height(), a->height()) << text;
        int w = 0;
        int h = 0;
        ASSERT_EQ(SDL_QueryTexture(b->sdl(), nullptr, nullptr, &w, &h), 0);
        EXPECT_NEAR(w, 2 * a->width(), 4) << text;
        EXPECT_NEAR(h, 2 * a->height(), 4) << text;
    }
    // The fonts close with their renderers, before the font library goes.
    one.reset();
    two.reset();
    TTF_Quit();
}

class WindowSize : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.ready());
        dir_ = folder_.path();
    }
    void TearDown() override {
        engine_.reset();
    }
    Engine& start(double sensitivity = 1.0, bool headless = false) {
        EngineOptions options;
        options.windowWidth = 320;
        options.windowHeight = 240;
        options.assetDir = TOLVO_ASSET_DIR;
        options.dataDir = dir_ + "/data";
        options.tiltSensitivity = sensitivity;
        engine_ = std::make_unique<Engine>(
            options, headless ? SdlPlatform::headless(options) : SdlPlatform::window(options));
        return *engine_;
    }
    SDL_Window* window() { return static_cast<SdlRenderer&>(engine_->renderer()).window(); }

    TempFolder folder_{"tolvo-size"};
    std::string dir_;
    std::unique_ptr<Engine> engine_;
};

// A white screen that notes where its touches began (view points).
class WhiteScreen : public ColorLayer {
public:
    WhiteScreen() {
        initWithColor(Color(255, 255, 255, 255), 320, 240);
        setTouchEnabled(true);
    }
    void touchesBegan(const std::vector<Touch>& touches) override {
        began.push_back(touches.at(0).locationInView());
    }
    std::vector<Point> began;
};

TEST_F(WindowSize, AResizedWindowIsLetterboxedAndKeepsTheGamesSize) {
    Engine& engine = start();
    auto* screen = new WhiteScreen();
    Scene* scene = Scene::create();
    scene->addChild(screen);
    engine.scenes().runWithScene(scene);
    SDL_SetWindowSize(window(), 960, 240);
    engine.pollEvents();
    EXPECT_EQ(engine.scenes().getWinSize().width, 320);
    EXPECT_EQ(engine.scenes().getWinSize().height, 240);
    const std::string png = dir_ + "/wide.png";
    ASSERT_TRUE(engine.saveScreenshot(png));
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 960);
    EXPECT_EQ(shot->h, 240);
    auto red = [&](int x, int y) {
        SDL_Color c;
        const Uint8* p = static_cast<const Uint8*>(shot->pixels) + y * shot->pitch +
                         x * shot->format->BytesPerPixel;
        Uint32 value = 0;
        std::memcpy(&value, p, shot->format->BytesPerPixel);
        SDL_GetRGB(value, shot->format, &c.r, &c.g, &c.b);
        return static_cast<int>(c.r);
    };
    EXPECT_EQ(red(10, 120), 0);     // the bar on the left
    EXPECT_EQ(red(950, 120), 0);    // and on the right
    EXPECT_EQ(red(480, 120), 255);  // the game, at its own proportions
    EXPECT_EQ(red(330, 10), 255);
    SDL_FreeSurface(shot);

    // A click in the window lands on the game point under it.
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    click.button.state = SDL_PRESSED;
    click.button.windowID = SDL_GetWindowID(window());
    click.button.x = 480 + 40;
    click.button.y = 120 + 30;
    ASSERT_EQ(SDL_PushEvent(&click), 1);
    engine.pollEvents();
    ASSERT_EQ(screen->began.size(), 1u);
    EXPECT_EQ(screen->began[0].x, 160 + 40);
    EXPECT_EQ(screen->began[0].y, 120 + 30);
}

// The window's whole picture, as ARGB pixels.
std::vector<Uint32> picture(Engine& engine, const std::string& png) {
    std::vector<Uint32> pixels;
    EXPECT_TRUE(engine.saveScreenshot(png));
    SDL_Surface* loaded = IMG_Load(png.c_str());
    SDL_Surface* argb =
        loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(loaded);
    if (argb == nullptr) {
        ADD_FAILURE() << "cannot read " << png;
        return pixels;
    }
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(argb->pixels) + y * argb->pitch);
        pixels.insert(pixels.end(), row, row + argb->w);
    }
    SDL_FreeSurface(argb);
    return pixels;
}

TEST_F(WindowSize, AResizeScalesTheLargeImagesAgainAndShowsTheSame) {
    Engine& engine = start();
    auto& renderer = static_cast<SdlRenderer&>(engine.renderer());
    Scene* scene = Scene::create();
    // An opaque picture filling the window and one with alpha over it.
    for (const char* file : {"PX-KT-GFondo_Mosaico.png", "PX-KT-GEStart.png"}) {
        Sprite* sprite = Sprite::create(file);
        sprite->setScale(320.0f / 1024.0f);
        sprite->setPosition(160.3f, 120.6f);
        scene->addChild(sprite);
    }
    engine.scenes().runWithScene(scene);
    const std::string png = dir_ + "/frame.png";
    const struct {
        int width;
        int height;
    } sizes[] = {{320, 240}, {640, 480}, {500, 300}, {290, 400}};
    int made = 0;
    for (const auto& size : sizes) {
        const std::string name = std::to_string(size.width) + "x" + std::to_string(size.height);
        SDL_SetWindowSize(window(), size.width, size.height);
        engine.pollEvents();
        renderer.setPrescaling(false);
        const std::vector<Uint32> scaled = picture(engine, png);
        renderer.setPrescaling(true);
        picture(engine, png);
        const std::vector<Uint32> copied = picture(engine, png);
        ASSERT_EQ(copied.size(), static_cast<std::size_t>(size.width) * size.height) << name;
        EXPECT_TRUE(copied == scaled) << name;
        EXPECT_EQ(renderer.prescaledDraws(), 2) << name;
        // Made again at the new size; the old size's copies are gone.
        EXPECT_EQ(renderer.prescaledMade(), made + 2) << name;
        EXPECT_EQ(renderer.prescaledKept(), 2) << name;
        made = renderer.prescaledMade();
    }
}

// Copies made for later frames are spread over frames, so that no single
// frame runs late for them; each large image is still drawn every frame.
TEST_F(WindowSize, AFrameMakesAtMostTwoCopiesForLaterFrames) {
    Engine& engine = start();
    auto& renderer = static_cast<SdlRenderer&>(engine.renderer());
    Scene* scene = Scene::create();
    for (const char* file : {"PX-KT-GFondo_Mosaico.png", "PX-KT-GEStart.png", "PX-KT-GESpace.png",
                             "PX-KT-GEJungle.png", "PX-KT-GEClassic.png"}) {
        Sprite* sprite = Sprite::create(file);
        sprite->setScale(300.0f / 1024.0f);
        sprite->setPosition(160.3f, 120.6f);
        scene->addChild(sprite);
    }
    engine.scenes().runWithScene(scene);
    // Asked for once; two copies; the backdrop of the first two and one
    // copy; the last two copies.
    const std::vector<int> expected = {0, 2, 3, 5, 5};
    std::vector<int> made;
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        engine.drawFrame(true);
        made.push_back(renderer.prescaledMade());
    }
    EXPECT_EQ(made, expected);
    EXPECT_EQ(renderer.prescaledDraws(), 5);
    EXPECT_EQ(renderer.backdropDraws(), 2);
}

TEST_F(WindowSize, F11TogglesFullscreen) {
    Engine& engine = start();
    ASSERT_TRUE(engine.injectKey("F11", true));
    engine.injectKey("F11", false);
    EXPECT_NE(SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    engine.setLiveInput(false);  // even while a replay plays
    engine.injectKey("F11", true);
    EXPECT_EQ(SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    EXPECT_EQ(engine.scenes().getWinSize().width, 320);
}

TEST_F(WindowSize, SensitivityScalesTheKeyboardsLean) {
    for (double sensitivity : {0.5, 1.0}) {
        Engine& engine = start(sensitivity, true);
        double held = 0.0;
        engine.setInputObserver([&](const EngineInput& input) {
            if (input.kind == EngineInput::HoldTilt) {
                held = input.reading.x;
            }
        });
        engine.injectKey("A", true);
        for (int i = 0; i < 30; ++i) {
            engine.stepFrame();
        }
        EXPECT_DOUBLE_EQ(held, -0.5 * sensitivity);
        engine.setInputObserver(nullptr);
        engine_.reset();
    }
}

}  // namespace
