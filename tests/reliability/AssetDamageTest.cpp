// A game file that is missing, cut short or damaged: the game says which
// file in one line and exits with status 1, or (for damage its decoder gets
// over) plays on; it never crashes.
//
// Each case runs the real launcher (window mode on SDL's dummy drivers, so
// that sounds are decoded as on a player's machine) on a folder that holds
// links to the baked assets, with the one file of the case replaced.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/PngClaim.h"
#include "tests/support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { Missing, Truncated, BadHeader, NoiseInside };

const char* damageName(Damage d) {
    switch (d) {
        case Damage::Missing:
            return "missing";
        case Damage::Truncated:
            return "truncated";
        case Damage::BadHeader:
            return "bad header";
        case Damage::NoiseInside:
            return "noise inside";
    }
    return "?";
}

std::string damaged(std::string bytes, Damage damage) {
    std::mt19937 noise(20240601);
    auto scramble = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to && i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(noise() & 0xFF);
    };
    switch (damage) {
        case Damage::Truncated:
            return bytes.substr(0, bytes.size() / 3);
        case Damage::BadHeader:
            scramble(0, 256);
            break;
        case Damage::NoiseInside:
            scramble(bytes.size() / 3, 2 * bytes.size() / 3);
            break;
        case Damage::Missing:
            break;
    }
    return bytes;
}

struct GameRun {
    int status = -1;       // exit status, or -1
    int signal = 0;        // the signal that ended it, or 0
    bool stopped = false;  // still playing after the file was loaded: stopped here
    bool reaped = false;
    std::string errors;  // its stderr
};

void note(int raw, GameRun& run) {
    run.reaped = true;
    if (WIFEXITED(raw)) run.status = WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) run.signal = WTERMSIG(raw);
}

bool exited(pid_t child, GameRun& run) {
    if (run.reaped) return true;
    int raw = 0;
    if (waitpid(child, &raw, WNOHANG) != child) return false;
    note(raw, run);
    return true;
}

// Runs the launcher with the arguments and --log-events. With a stopAt line,
// a game that logs it and is still running a second later has loaded the file
// and plays on: it is stopped then.
GameRun runGame(const std::vector<std::string>& arguments, const fs::path& folder,
                const std::string& stopAt) {
    const fs::path errors = folder / "stderr.txt";
    int out[2];
    if (pipe(out) != 0) return GameRun();
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        std::freopen(errors.c_str(), "w", stderr);
        std::vector<std::string> copies = {TOLVO_GAME_BINARY, "--log-events"};
        copies.insert(copies.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(out[1]);
    GameRun run;
    std::string log;
    char buffer[4096];
    ssize_t n;
    // No run of the game here takes a minute without a word.
    pollfd wait = {out[0], POLLIN, 0};
    while (poll(&wait, 1, 60000) > 0 && (n = read(out[0], buffer, sizeof buffer)) > 0) {
        log.append(buffer, static_cast<std::size_t>(n));
        if (!stopAt.empty() && log.find(stopAt) != std::string::npos) {
            // The game fails at once or plays on.
            for (int waited = 0; waited < 100 && !exited(child, run); ++waited) usleep(10000);
            if (!exited(child, run)) {
                kill(child, SIGKILL);
                waitpid(child, nullptr, 0);
                run.stopped = true;
            }
            break;
        }
    }
    close(out[0]);
    if (!run.stopped && !run.reaped && !exited(child, run)) {
        kill(child, SIGKILL);  // silent for a minute: hung
    }
    if (!run.stopped && !run.reaped) {
        int raw = 0;
        waitpid(child, &raw, 0);
        note(raw, run);
    }
    run.errors = readBytes(errors);
    return run;
}

class AssetDamageTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder_.ready()); }
    fs::path root() const { return folder_.path(); }

    // A fresh asset folder of links to the baked files, the one file damaged.
    fs::path assetsWith(const std::string& file, Damage damage) {
        const fs::path folder = root() / ("assets-" + std::to_string(++folders_));
        fs::create_directories(folder);
        for (const fs::directory_entry& entry : fs::directory_iterator(TOLVO_ASSET_DIR)) {
            if (entry.path().filename() == file) continue;
            fs::create_symlink(entry.path(), folder / entry.path().filename());
        }
        if (damage != Damage::Missing)
            writeBytes(folder / file, damaged(readBytes(fs::path(TOLVO_ASSET_DIR) / file), damage));
        return folder;
    }

    TempFolder folder_{"tolvo-assets"};
    int folders_ = 0;
};

struct Case {
    const char* file;
    // How far the run goes: the file must have been loaded by then.
    std::vector<std::string> until;
    // For a file loaded only after the intro's few seconds: the logged line
    // after which it is loaded.
    std::string loadedAfter = "";
    // Music is streamed: a cut or a damaged start can only show while it
    // plays, so the game may play on (what is there of the music).
    bool streamed = false;
};

TEST_F(AssetDamageTest, DamagedFileIsNamedInOneLineAndNeverCrashes) {
    const std::vector<std::string> intro = {"--frames", "2"};
    const std::vector<std::string> race = {"--race", "0:0", "--frames", "3"};
    // The menu music starts after the intro's five seconds of clock time.
    const std::vector<std::string> menu = {"--frames", "1000000"};
    const Case cases[] = {
        {"PX-KT-GIntro1.png", intro},      // the first image of every run
        {"PX-KT-GFondo_HUD.png", race},    // a race image
        {"PX-KT-SStart.ogg", race},        // the sound a race starts with
        {"PX-KT-FChalkduster.ttf", race},  // the HUD font
        {"PX-KT-FMonaco.dfont", race},     // the clock font
        {"PX-KT-SPrincipal.mp3", menu, "sound music PX-KT-SPrincipal.mp3", true},  // the music
    };
    for (const Case& c : cases) {
        for (Damage damage :
             {Damage::Missing, Damage::Truncated, Damage::BadHeader, Damage::NoiseInside}) {
            SCOPED_TRACE(std::string(c.file) + ", " + damageName(damage));
            const fs::path assets = assetsWith(c.file, damage);
            std::vector<std::string> arguments = {"--assets", assets.string(), "--data-dir",
                                                  (root() / "data").string()};
            arguments.insert(arguments.end(), c.until.begin(), c.until.end());
            const GameRun run = runGame(arguments, root(), c.loadedAfter);

            EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal
                                     << " (crashed, or hung and stopped); stderr: " << run.errors;
            const std::string expected =
                "tolvo: cannot load asset " + (assets / c.file).string() + ": ";
            const bool reported = run.status == 1 && run.errors.rfind(expected, 0) == 0 &&
                                  run.errors.find('\n') == run.errors.size() - 1;
            if (damage == Damage::NoiseInside || (c.streamed && damage != Damage::Missing)) {
                // A decoder may get over damage inside the data.
                EXPECT_TRUE(reported || ((run.status == 0 || run.stopped) && run.errors.empty()))
                    << "status " << run.status << ", stderr: " << run.errors;
            } else {
                EXPECT_TRUE(reported) << "status " << run.status << ", stderr: " << run.errors;
            }
        }
    }
}

TEST_F(AssetDamageTest, AnImageClaimingAHugeSizeIsRefusedBeforeDecoding) {
    // A few kilobytes may claim 30000 x 30000 pixels: 3.6 GB, whose row
    // offsets no decoder should be left to compute. Both ways of decoding:
    // the game's own reader (RGBA), and SDL_image's for other kinds (palette).
    const struct {
        const char* file;
        int colourType;
        std::vector<std::string> until;
    } cases[] = {
        {"PX-KT-GIntro1.png", 6, {"--frames", "2"}},  // read ahead, before the window opens
        {"PX-KT-GFondo_HUD.png", 3, {"--race", "0:0", "--frames", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const fs::path assets = assetsWith(c.file, Damage::Missing);
        writeBytes(assets / c.file,
                   pngClaiming(readBytes(fs::path(TOLVO_ASSET_DIR) / c.file), 30000, 30000,
                               c.colourType));
        std::vector<std::string> arguments = {"--assets", assets.string(), "--data-dir",
                                              (root() / "data").string()};
        arguments.insert(arguments.end(), c.until.begin(), c.until.end());
        const GameRun run = runGame(arguments, root(), "");
        EXPECT_EQ(run.signal, 0) << run.errors;
        EXPECT_EQ(run.status, 1) << run.errors;
        EXPECT_EQ(run.errors, "tolvo: cannot load asset " + (assets / c.file).string() +
                                  ": an image of 30000 x 30000 pixels, larger than the 8192 x "
                                  "8192 the renderer can hold\n");
    }
}

}  // namespace
