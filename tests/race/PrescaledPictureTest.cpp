// Large images are scaled once and then copied: every screen and a race
// frame of every course must show exactly what scaling them at every draw
// shows, at window sizes that scale the images down and up, and a zoom
// must make new copies at its own size.

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>

#include "platform/sdl/SdlRenderer.h"
#include "screens/BestScores.h"
#include "screens/Creditos.h"
#include "screens/HighScores.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"
#include "tests/race/RaceFixture.h"

namespace {

class PrescaledPictureTest : public RaceTest {
protected:
    SdlRenderer& renderer() { return static_cast<SdlRenderer&>(game().engine().renderer()); }

    SDL_Surface* shot() {
        const std::string png = game().dataDir() + "/shot.png";
        EXPECT_TRUE(game().screenshot(png));
        SDL_Surface* loaded = IMG_Load(png.c_str());
        SDL_Surface* argb =
            loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        SDL_FreeSurface(loaded);
        return argb;
    }

    static long pixelsUnlike(SDL_Surface* a, SDL_Surface* b) {
        if (a == nullptr || b == nullptr || a->w != b->w || a->h != b->h) {
            return -1;
        }
        long unlike = 0;
        for (int y = 0; y < a->h; ++y) {
            const auto* p = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(a->pixels) + y * a->pitch);
            const auto* q = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(b->pixels) + y * b->pitch);
            for (int x = 0; x < a->w; ++x) {
                unlike += p[x] != q[x] ? 1 : 0;
            }
        }
        return unlike;
    }

    // The running scene drawn with every image scaled as it is drawn, then
    // twice with pre-scaling (the second frame copies the scaled images).
    // Returns how many draws of that frame were copies.
    int expectSamePicture(const std::string& what) {
        renderer().setPrescaling(false);
        SDL_Surface* scaled = shot();
        renderer().setPrescaling(true);
        SDL_FreeSurface(shot());
        SDL_Surface* copied = shot();
        EXPECT_EQ(pixelsUnlike(scaled, copied), 0) << what;
        SDL_FreeSurface(scaled);
        SDL_FreeSurface(copied);
        return renderer().prescaledDraws();
    }

    void show(Scene* scene) {
        game().scenes().replaceScene(scene);
        game().scenes().applyPendingScene();
        game().advance(40);
    }
};

struct WindowCase {
    int width;
    int height;
};

const WindowCase kWindows[] = {{1280, 720}, {800, 480}, {1600, 1000}};

TEST_F(PrescaledPictureTest, EveryScreenAndCourseLooksTheSame) {
    for (const WindowCase& window : kWindows) {
        const std::string size = std::to_string(window.width) + "x" + std::to_string(window.height);
        boot(window.width, window.height);
        game().advance(1);
        EXPECT_GT(expectSamePicture("intro " + size), 0);
        Configuracion* c = &config();
        const std::function<Scene*()> screens[] = {
            [c] { return MenuPrincipal::scene(c); }, [c] { return SelEscenario::scene(c); },
            [c] { return Creditos::scene(c); },      [c] { return HighScores::scene(c); },
            [c] { return BestScores::scene(c); }};
        int screen = 0;
        for (const auto& make : screens) {
            show(make());
            EXPECT_GT(expectSamePicture("screen " + std::to_string(screen++) + " " + size), 0);
        }
        for (int course = 0; course < Configuracion::NUM_ESCENARIOS; ++course) {
            start(course);
            game().tilt(0.3);
            game().advance(90);
            EXPECT_GT(expectSamePicture("course " + std::to_string(course) + " " + size), 0);
            // The background and the course picture came as one composed copy.
            EXPECT_EQ(renderer().backdropDraws(), 2) << "course " << course << " " << size;
        }
        // A paused race: the popup's veil over the copied images.
        game().tap(centre(race()->rectPausa));
        game().advance(20);
        EXPECT_GT(expectSamePicture("pause " + size), 0);
    }
}

TEST_F(PrescaledPictureTest, AZoomMakesCopiesAtItsSizeAndDropsTheOld) {
    boot(410, 308);  // small enough for the zoom to scale the course picture
    start(2);
    game().advance(10);
    EXPECT_GT(expectSamePicture("before the zoom"), 0);
    const int made = renderer().prescaledMade();
    const int kept = renderer().prescaledKept();

    game().tap(centre(race()->rectZoom));
    ASSERT_TRUE(race()->zoomActivo);
    game().tilt(-0.4);
    game().advance(30);
    EXPECT_GT(expectSamePicture("zoomed"), 0);
    const int zoomedMade = renderer().prescaledMade();
    EXPECT_GT(zoomedMade, made);
    // The course picture moves with the coin every frame; its copy stays.
    for (int frame = 0; frame < 5; ++frame) {
        game().advance(3);
        EXPECT_GT(expectSamePicture("zoomed, moving " + std::to_string(frame)), 0);
    }
    EXPECT_EQ(renderer().prescaledMade(), zoomedMade);
    // The unzoomed picture's copy was dropped once unused.
    EXPECT_LE(renderer().prescaledKept(), kept);
}

}  // namespace
