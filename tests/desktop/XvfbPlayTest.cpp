// The game in a real X window (run under xvfb-run), played with real X input
// events from xdotool: the menu by key, the level selection by mouse, a race
// with held arrow keys, pause by key and by losing focus, the record typed
// on the keyboard. The session is recorded, and its replay must show the
// same: the same log, the same result, the same record, the same picture.

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "popups/PopupPause.h"
#include "race/TolvoScene.h"
#include "screens/SelEscenario.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

const int kWidth = 1024;
const int kHeight = 768;

// Runs a shell command, returns its standard output without the last newline.
std::string shell(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) {
            out += buffer;
        }
        pclose(pipe);
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) {
        out.pop_back();
    }
    return out;
}

void xdo(const std::string& arguments) {
    ASSERT_EQ(std::system(("xdotool " + arguments).c_str()), 0) << arguments;
}

// Where the test presses: view points (top-left origin) of the game's buttons
// at the window's size, taken from the game itself running headless.
struct Layout {
    Point play;       // the level selection's Play button
    Point pause;      // the race's pause button
    Point continues;  // the pause popup's continue button
};

// Also leaves pictures of the race just started, running and paused.
Layout layoutOf(const std::string& running, const std::string& paused) {
    HarnessOptions options;
    options.width = kWidth;
    options.height = kHeight;
    GameHarness game(options);
    Layout layout;
    game.startRace(0, 0);
    auto* race = game.runningLayer<TolvoScene>();
    auto view = [&](const Rect& r) {
        return game.scenes().convertToView(Point(r.getMidX(), r.getMidY()));
    };
    layout.pause = view(race->rectPausa);
    layout.continues = view(race->popupPause->rectPlay);
    game.advance(30);
    game.screenshot(running);
    game.background();
    game.screenshot(paused);
    game.foreground();
    game.scenes().replaceScene(SelEscenario::scene(game.config()));
    game.scenes().applyPendingScene();
    layout.play = view(game.runningLayer<SelEscenario>()->rectJugar);
    return layout;
}

// Mean difference per colour channel of two pictures of the same size.
double meanDifference(SDL_Surface* a, SDL_Surface* b) {
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGB24, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGB24, 0);
    double sum = 0;
    for (int y = 0; y < ca->h; ++y) {
        const Uint8* ra = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
        const Uint8* rb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < ca->w * 3; ++x) {
            sum += std::abs(ra[x] - rb[x]);
        }
    }
    const double mean = sum / (3.0 * ca->w * ca->h);
    SDL_FreeSurface(ca);
    SDL_FreeSurface(cb);
    return mean;
}

class XvfbPlay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(std::getenv("DISPLAY"), nullptr) << "run me under xvfb-run";
        ASSERT_TRUE(folder_.ready());
        dir_ = folder_.path();
    }
    void TearDown() override {
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
    }

    // Starts the game in a window; its standard output goes to a file.
    void launch(const std::vector<std::string>& args) {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry = *e;
            if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0) {
                env.push_back(entry);
            }
        }
        env.push_back("SDL_AUDIODRIVER=dummy");
        std::vector<std::string> argv = {TOLVO_EXECUTABLE};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        for (std::string& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        std::vector<char*> cenv;
        for (std::string& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, (dir_ + "/stdout").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, (dir_ + "/stderr").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_EQ(posix_spawn(&child_, cargv[0], &files, nullptr, cargv.data(), cenv.data()), 0);
        posix_spawn_file_actions_destroy(&files);
    }

    std::string out() const { return readBytes(dir_ + "/stdout"); }

    // Waits until the game has written the text after position from (of its
    // output); returns where it was found, or npos.
    std::size_t waitFor(const std::string& text, std::size_t from = 0,
                        std::chrono::milliseconds limit = 15000ms) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            const std::size_t at = out().find(text, from);
            if (at != std::string::npos) {
                return at;
            }
            std::this_thread::sleep_for(20ms);
        }
        return std::string::npos;
    }

    // Asks the game to close (as a window manager would on quit) and waits.
    int close() {
        kill(child_, SIGTERM);
        int raw = 0;
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < end) {
            if (waitpid(child_, &raw, WNOHANG) == child_) {
                child_ = -1;
                return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

    TempFolder folder_{"tolvo-xvfb"};
    std::string dir_;
    pid_t child_ = -1;
};

TEST_F(XvfbPlay, MenuRacePauseAndRecordWithRealInputReplayTheSame) {
    const std::string running = dir_ + "/running.png";
    const std::string paused = dir_ + "/paused.png";
    const Layout layout = layoutOf(running, paused);
    const std::string replay = dir_ + "/session.replay";
    const std::string shot = dir_ + "/window.png";
    launch({"--window", "1024x768", "--log-events", "--data-dir", dir_ + "/data", "--record",
            replay, "--screenshot", shot});

    const std::string window = shell("xdotool search --sync --name '^Tolvo$' | head -1");
    ASSERT_FALSE(window.empty());
    const std::string root = shell("xdotool search --maxdepth 0 --name '' | head -1");
    xdo("windowfocus --sync " + window);

    // The menu, by key.
    std::size_t at = waitFor("scene MenuPrincipal\n");
    ASSERT_NE(at, std::string::npos) << out();
    xdo("key Return");
    at = waitFor("scene SelEscenario\n", at);
    ASSERT_NE(at, std::string::npos) << out();
    // The race's keys show over the selection of a new data folder; a key
    // closes the card, and only that.
    std::this_thread::sleep_for(400ms);
    xdo("key space");
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(out().find("scene TolvoScene"), std::string::npos) << "the key went past the card";

    // Play, by mouse.
    char move[128];
    std::snprintf(move, sizeof move, "mousemove --window %s %d %d click 1", window.c_str(),
                  static_cast<int>(layout.play.x), static_cast<int>(layout.play.y));
    xdo(move);
    at = waitFor("scene TolvoScene\n", at);
    ASSERT_NE(at, std::string::npos) << out();

    // Pause and continue by key; then lose the focus (the race pauses and
    // the music with it), take it back and continue again.
    std::this_thread::sleep_for(300ms);
    xdo("key p");
    std::this_thread::sleep_for(300ms);
    xdo("key p");
    std::this_thread::sleep_for(200ms);
    xdo("windowfocus --sync " + root);
    at = waitFor("sound pauseMusic\n", at, 3000ms);
    ASSERT_NE(at, std::string::npos) << out();
    xdo("windowfocus --sync " + window);
    at = waitFor("sound resumeMusic\n", at, 3000ms);
    ASSERT_NE(at, std::string::npos) << out();
    xdo("key Return");  // the pause popup's continue
    std::this_thread::sleep_for(200ms);

    // Course 0 with held keys: left off the top, right off the middle
    // platform, left to the finish. Real time is not exact; a lost race is
    // restarted from its game-over popup and tried again.
    std::size_t finished = std::string::npos;
    for (int attempt = 0; attempt < 3 && finished == std::string::npos; ++attempt) {
        const std::size_t start = out().size();
        xdo("keydown Left");
        std::this_thread::sleep_for(1000ms);
        xdo("keyup Left");
        std::this_thread::sleep_for(667ms);
        xdo("keydown Right");
        std::this_thread::sleep_for(1500ms);
        xdo("keyup Right");
        std::this_thread::sleep_for(1833ms);
        xdo("keydown Left");
        const std::size_t end = waitFor(" course=0 difficulty=0 mode=timed time=", start, 12000ms);
        xdo("keyup Left");
        ASSERT_NE(end, std::string::npos) << out();
        if (out().compare(end - 8, 8, "finished") == 0) {
            finished = end;
        } else {
            xdo("key Return");  // race again
            std::this_thread::sleep_for(300ms);
        }
    }
    ASSERT_NE(finished, std::string::npos) << out();

    // The record, typed; then the tables; then a race again, left by focus.
    std::this_thread::sleep_for(300ms);
    xdo("type Xvfb");
    xdo("key Return");
    xdo("key Escape");
    at = waitFor("scene SelEscenario\n", finished);
    ASSERT_NE(at, std::string::npos) << out();
    xdo("key h");
    at = waitFor("scene HighScores\n", at);
    ASSERT_NE(at, std::string::npos) << out();
    xdo("key Escape");
    at = waitFor("scene SelEscenario\n", at);
    ASSERT_NE(at, std::string::npos) << out();
    xdo("key Return");
    at = waitFor("scene TolvoScene\n", at);
    ASSERT_NE(at, std::string::npos) << out();
    std::this_thread::sleep_for(500ms);
    xdo("windowunmap --sync " + window);
    at = waitFor("sound pauseMusic\n", at, 3000ms);
    ASSERT_NE(at, std::string::npos) << out();
    xdo("windowmap --sync " + window);
    at = waitFor("sound resumeMusic\n", at, 3000ms);
    ASSERT_NE(at, std::string::npos) << out();
    std::this_thread::sleep_for(300ms);

    ASSERT_EQ(close(), 0) << readBytes(dir_ + "/stderr");
    EXPECT_EQ(readBytes(dir_ + "/stderr"), "");
    const std::string played = out();

    // The keys became touches at the buttons' centres.
    const std::string recorded = readBytes(replay);
    char pauseTouch[64];
    std::snprintf(pauseTouch, sizeof pauseTouch, "\ndown %.9g %.9g\n", layout.pause.x,
                  layout.pause.y);
    EXPECT_NE(recorded.find(pauseTouch), std::string::npos) << pauseTouch;
    char continueTouch[64];
    std::snprintf(continueTouch, sizeof continueTouch, "\nup %.9g %.9g\n", layout.continues.x,
                  layout.continues.y);
    EXPECT_NE(recorded.find(continueTouch), std::string::npos) << continueTouch;
    EXPECT_NE(recorded.find("\nhold -0.5 0 -1\n"), std::string::npos);

    // The record was kept.
    {
        SqliteSettingsStore store(dir_ + "/data");
        EXPECT_EQ(store.getStringForKey("SCO00-00-00N"), "Xvfb");
        EXPECT_GT(store.getIntegerForKey("SCO00-00-00T"), 0);
    }

    // Played back headless: the same log, results, record and picture.
    const std::string replayShot = dir_ + "/replay.png";
    const std::string command = std::string(TOLVO_EXECUTABLE) + " --headless --log-events" +
                                " --replay " + replay + " --screenshot " + replayShot +
                                " --data-dir " + dir_ + "/replayed >" + dir_ + "/replay.out 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << readBytes(dir_ + "/replay.out");
    EXPECT_EQ(readBytes(dir_ + "/replay.out"), played);
    {
        SqliteSettingsStore original(dir_ + "/data");
        SqliteSettingsStore replayed(dir_ + "/replayed");
        EXPECT_EQ(replayed.getStringForKey("SCO00-00-00N"), "Xvfb");
        EXPECT_EQ(replayed.getIntegerForKey("SCO00-00-00T"),
                  original.getIntegerForKey("SCO00-00-00T"));
    }

    // The window showed the paused race, as the replay does.
    SDL_Surface* shown = IMG_Load(shot.c_str());
    SDL_Surface* again = IMG_Load(replayShot.c_str());
    ASSERT_NE(shown, nullptr) << IMG_GetError();
    ASSERT_NE(again, nullptr) << IMG_GetError();
    EXPECT_EQ(shown->w, kWidth);
    EXPECT_EQ(shown->h, kHeight);
    ASSERT_EQ(again->w, shown->w);
    ASSERT_EQ(again->h, shown->h);
    EXPECT_LT(meanDifference(shown, again), 4.0);
    // And that is the pause popup over the race, not the race running.
    SDL_Surface* runningRace = IMG_Load(running.c_str());
    SDL_Surface* pausedRace = IMG_Load(paused.c_str());
    ASSERT_NE(runningRace, nullptr) << IMG_GetError();
    ASSERT_NE(pausedRace, nullptr) << IMG_GetError();
    EXPECT_LT(2 * meanDifference(shown, pausedRace), meanDifference(shown, runningRace));
    for (SDL_Surface* s : {shown, again, runningRace, pausedRace}) {
        SDL_FreeSurface(s);
    }
}

// A first race from the command line with a new data folder: the window
// shows the race's keys and no race runs until a key closes the card; then
// the race runs with nothing over it.
TEST_F(XvfbPlay, AFirstRaceFromTheCommandLineWaitsForTheCard) {
    const std::string card = dir_ + "/card.png";
    const std::string racing = dir_ + "/racing.png";
    const std::string alone = dir_ + "/alone.png";
    const std::string headless = std::string(TOLVO_EXECUTABLE) +
                                 " --headless --race 5:1 --frames 100 --data-dir " + dir_ +
                                 "/headless --screenshot " + alone + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(headless.c_str()), 0);
    std::ofstream(dir_ + "/shots.txt") << "60 screenshot " << card << "\n"
                                       << "240 screenshot " << racing << "\n";
    launch({"--window", "1024x768", "--log-events", "--data-dir", dir_ + "/data", "--race", "5:1",
            "--input", dir_ + "/shots.txt"});
    const std::string window = shell("xdotool search --sync --name '^Tolvo$' | head -1");
    ASSERT_FALSE(window.empty());
    xdo("windowfocus --sync " + window);
    const auto until = std::chrono::steady_clock::now() + 15s;
    while (!std::filesystem::exists(card) && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(std::filesystem::exists(card)) << out();
    std::this_thread::sleep_for(1000ms);
    EXPECT_EQ(out().find("scene TolvoScene"), std::string::npos) << "the race ran under the card";
    const std::size_t before = out().size();
    xdo("key space");
    ASSERT_NE(waitFor("scene TolvoScene\n", before), std::string::npos) << out();
    EXPECT_NE(out().find("sound play PX-KT-SStart.ogg", before), std::string::npos) << out();
    while (!std::filesystem::exists(racing) && std::chrono::steady_clock::now() < until + 15s) {
        std::this_thread::sleep_for(20ms);
    }
    std::this_thread::sleep_for(200ms);
    ASSERT_EQ(close(), 0) << readBytes(dir_ + "/stderr");

    // The card covered the screen; the race, a second or so in, looks like
    // the same race headless (which has no card) a second in.
    SDL_Surface* shown = IMG_Load(card.c_str());
    SDL_Surface* race = IMG_Load(racing.c_str());
    SDL_Surface* bare = IMG_Load(alone.c_str());
    ASSERT_NE(shown, nullptr) << IMG_GetError();
    ASSERT_NE(race, nullptr) << IMG_GetError();
    ASSERT_NE(bare, nullptr) << IMG_GetError();
    EXPECT_LT(3 * meanDifference(race, bare), meanDifference(shown, bare));
    for (SDL_Surface* s : {shown, race, bare}) {
        SDL_FreeSurface(s);
    }
}

// The autoplay controller's races in the real window, paced by real time,
// give the headless result line to the hundredth.
TEST(XvfbAutoplay, RacesInTheWindowFinishAsHeadless) {
    TempFolder folder("tolvo-xvfb-autoplay");
    ASSERT_TRUE(folder.ready());
    for (const char* race : {"1:0", "3:1", "5:2"}) {
        SCOPED_TRACE(race);
        std::string lines[2];
        for (int windowed = 0; windowed < 2; ++windowed) {
            const std::string data = folder.path() + "/" + std::to_string(windowed) + race;
            const std::string command = std::string(TOLVO_EXECUTABLE) +
                                        (windowed ? " --window 800x600" : " --headless") +
                                        " --race " + race + " --autoplay --data-dir '" + data +
                                        "' 2>&1";
            lines[windowed] = shell(command);
        }
        EXPECT_EQ(lines[1], lines[0]);
        EXPECT_EQ(lines[0].rfind("finished", 0), 0u) << lines[0];
    }
}

}  // namespace
