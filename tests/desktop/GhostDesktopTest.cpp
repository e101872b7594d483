// The ghost on the desktop: drawn translucent under the player's coin, the G
// key switching it, and recorded sessions of a race against it replaying to
// the same result and the same stored ghost.

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "app/ScreenControls.h"
#include "core/Configuracion.h"
#include "core/Fantasma.h"
#include "engine/Sprite.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"
#include "tests/support/LauncherRun.h"

namespace {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class Shot {
public:
    explicit Shot(const std::string& path) : surface_(IMG_Load(path.c_str())) {}
    ~Shot() { SDL_FreeSurface(surface_); }
    bool loaded() const { return surface_ != nullptr; }
    int height() const { return surface_->h; }
    Rgb at(const Point& world) const {
        // The harness window is as large as the world, y up.
        const int x = static_cast<int>(world.x);
        const int y = surface_->h - 1 - static_cast<int>(world.y);
        const Uint8* p = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch +
                         x * surface_->format->BytesPerPixel;
        Uint32 value = 0;
        std::memcpy(&value, p, surface_->format->BytesPerPixel);
        SDL_Color c;
        SDL_GetRGB(value, surface_->format, &c.r, &c.g, &c.b);
        return Rgb{c.r, c.g, c.b};
    }

private:
    SDL_Surface* surface_;
};

// A first place on course 0, Easy, whose run stands still dx course units
// beside the start after its first update.
void storeRunBesideTheStart(Configuracion& config, float dx) {
    Fantasma run;
    run.tiempo = 9000;
    const float x = TablasCursos::xInicial[0], y = TablasCursos::Y_INICIAL;
    run.puntos.push_back(Fantasma::cuantizar(x, y, 0.0f));
    for (int i = 0; i < 600; ++i) run.puntos.push_back(Fantasma::cuantizar(x + dx, y, 0.0f));
    config.guardarRecorrido(0, 0, run);
    config.GrabarNuevoHS("GHOST", 9000, 0, 0, 0);
}

TEST(GhostDesktopTest, ScreenshotShowsItTranslucentUnderTheCoinAndGSwitchesIt) {
    const struct {
        const char* what;
        float dx;  // where the ghost stands from the coin, course units
        bool overCoin;
    } cases[] = {{"beside the coin", -120.0f, false}, {"on the coin", 0.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        GameHarness game;
        ScreenControls controls(game.engine());
        game.engine().setControls(&controls);
        storeRunBesideTheStart(*game.config(), c.dx);
        game.startRace(0, 0);
        game.advance(1);
        TolvoScene* race = game.runningLayer<TolvoScene>();
        ASSERT_NE(race->spriteFantasma, nullptr);
        const Point ghost = GameHarness::worldCentre(race->spriteFantasma);
        const Point coin = GameHarness::worldCentre(race->spriteMoneda);
        const std::string with = game.dataDir() + "/with.png";
        const std::string without = game.dataDir() + "/without.png";
        ASSERT_TRUE(game.screenshot(with));
        ASSERT_TRUE(game.engine().injectKey("G", true));
        game.engine().injectKey("G", false);
        EXPECT_FALSE(GameHarness::shown(race->spriteFantasma));
        ASSERT_TRUE(game.screenshot(without));
        ASSERT_TRUE(game.engine().injectKey("G", true));
        game.engine().injectKey("G", false);
        EXPECT_TRUE(GameHarness::shown(race->spriteFantasma));
        game.engine().setControls(nullptr);

        Shot a(with), b(without);
        ASSERT_TRUE(a.loaded() && b.loaded()) << IMG_GetError();
        ASSERT_EQ(a.height(), static_cast<int>(game.scenes().getWinSize().height));
        if (c.overCoin) {
            // The player's coin covers it.
            EXPECT_TRUE(a.at(coin) == b.at(coin));
        } else {
            // Drawn, and the course shows through: neither the course
            // without it nor the opaque coin it is made of.
            EXPECT_FALSE(a.at(ghost) == b.at(ghost));
            EXPECT_FALSE(a.at(ghost) == a.at(coin));
            EXPECT_TRUE(a.at(coin) == b.at(coin));
        }
    }
}

// The stored runs as "key format bytes" lines.
std::string storedRuns(const std::string& dataDir) {
    sqlite3* db = nullptr;
    std::string rows;
    if (sqlite3_open_v2((dataDir + "/tolvo.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
        SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, format, hex(run) FROM runs ORDER BY key", -1, &stmt,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(stmt) == SQLITE_ROW)
                for (int i = 0; i < 3; ++i)
                    rows += std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i))) +
                            (i < 2 ? " " : "\n");
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Course 0 on the keyboard to the finish, the name, accept and quit.
const char* const kRecordRace =
    "0 key Left down\n60 key Left up\n100 key Right down\n190 key Right up\n"
    "300 key Left down\n600 key Left up\n600 type Rep\n601 press Return\n620 quit\n";

TEST(GhostDesktopTest, ReplaysOfARaceWithAGhostGiveTheSameResultAndGhost) {
    namespace fs = std::filesystem;
    LauncherRun launcher("tolvo-ghost-replay");
    ASSERT_TRUE(launcher.ready());
    const std::string dir = launcher.dir();
    const std::string script = launcher.file("keys.txt", kRecordRace);
    auto run = [&](const std::string& args, const std::string& data) {
        return launcher.run(TOLVO_EXECUTABLE, args, dir + "/" + data);
    };

    // The first session sets the record and stores its run; its replay on
    // an empty store stores the very same run.
    const LauncherRun::Outcome first =
        run("--headless --race 0:0 --log-events --input " + script + " --record " + dir + "/a.replay", "a");
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string ghost = storedRuns(dir + "/a");
    ASSERT_EQ(ghost.rfind("SCO00-00 1 ", 0), 0u) << ghost;
    const LauncherRun::Outcome firstAgain = run("--headless --log-events --replay " + dir + "/a.replay", "a2");
    ASSERT_EQ(firstAgain.status, 0) << firstAgain.err;
    EXPECT_EQ(firstAgain.out, first.out);
    EXPECT_EQ(storedRuns(dir + "/a2"), ghost);

    // The next session races against that ghost, recorded and replayed on
    // copies of the same store: the same result, and the ghost is still
    // the first run's.
    fs::copy(dir + "/a", dir + "/b");
    fs::copy(dir + "/a", dir + "/b2");
    const LauncherRun::Outcome second =
        run("--headless --race 0:0 --log-events --input " + script + " --record " + dir + "/b.replay", "b");
    ASSERT_EQ(second.status, 0) << second.err;
    const LauncherRun::Outcome secondAgain = run("--headless --log-events --replay " + dir + "/b.replay", "b2");
    ASSERT_EQ(secondAgain.status, 0) << secondAgain.err;
    EXPECT_EQ(secondAgain.out, second.out);
    EXPECT_NE(second.out.find("finished course=0 difficulty=0 mode=timed"), std::string::npos);
    EXPECT_EQ(storedRuns(dir + "/b"), ghost);
    EXPECT_EQ(storedRuns(dir + "/b2"), ghost);
}

}  // namespace
