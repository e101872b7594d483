// Recorded sessions played back by the built launcher: the same inputs at the
// same clock readings give the same race, the same result and the same record.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/SqliteSettingsStore.h"
#include "tests/support/LauncherRun.h"

namespace {

using Outcome = LauncherRun::Outcome;

class ReplayRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(launcher_.ready());
        dir_ = launcher_.dir();
    }

    Outcome run(const std::string& args, const std::string& dataDir,
                const std::string& prefix = "") {
        return launcher_.run(TOLVO_EXECUTABLE, args, dir_ + "/" + dataDir, prefix);
    }
    std::string file(const std::string& name, const std::string& text) {
        return launcher_.file(name, text);
    }
    static std::string slurp(const std::string& path) { return LauncherRun::slurp(path); }
    // Records the autoplay's timed race of course:difficulty into replay and
    // returns what the run printed, its result line: the race must finish.
    std::string recordAutoplay(int course, int difficulty, const std::string& replay) {
        const std::string race = std::to_string(course) + ":" + std::to_string(difficulty);
        const Outcome recorded =
            run("--headless --race " + race + " --autoplay --record " + replay, "recorded");
        EXPECT_EQ(recorded.status, 0) << recorded.err;
        EXPECT_EQ(recorded.out.rfind("finished course=" + std::to_string(course) +
                                         " difficulty=" + std::to_string(difficulty) +
                                         " mode=timed time=",
                                     0),
                  0u)
            << recorded.out;
        return recorded.out;
    }
    // The first place of course 0, Easy, as stored: "name time".
    std::string firstPlace(const std::string& dataDir) {
        SqliteSettingsStore store(dir_ + "/" + dataDir);
        return store.getStringForKey("SCO00-00-00N") + " " +
               std::to_string(store.getIntegerForKey("SCO00-00-00T"));
    }

    LauncherRun launcher_{"tolvo-replay"};
    std::string dir_;
};

// Course 0 on the keyboard: left off the top, right off the middle platform,
// left to the finish; then the name, accept, back and the scores.
const char* const kKeyboardRace =
    "0 key Left down\n"
    "60 key Left up\n"
    "100 key Right down\n"
    "190 key Right up\n"
    "300 key Left down\n"
    "600 key Left up\n"
    "600 type Rep\n"
    "601 press Return\n"
    "620 press Escape\n"
    "640 press H\n"
    "700 quit\n";

TEST_F(ReplayRun, AKeyboardRaceReplaysToTheSameResultAndRecord) {
    const std::string script = file("keys.txt", kKeyboardRace);
    const std::string replay = dir_ + "/keys.replay";
    const Outcome recorded =
        run("--headless --race 0:0 --log-events --input " + script + " --record " + replay,
            "recorded");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    EXPECT_EQ(recorded.err, "");
    EXPECT_NE(recorded.out.find("\nfinished course=0 difficulty=0 mode=timed time=00:07."),
              std::string::npos)
        << recorded.out;
    EXPECT_NE(recorded.out.find("\nscene HighScores\n"), std::string::npos);
    const std::string text = slurp(replay);
    EXPECT_EQ(text.rfind("tolvo-replay 1\nwindow 1024 768\nrace 0 0 timed\n", 0), 0u);
    EXPECT_NE(text.find("\nhold -0.5 0 -1\n"), std::string::npos);  // the keys' full lean

    const Outcome replayed = run("--headless --log-events --replay " + replay, "replayed");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    // Every sound, host call, screen and result line, in the same order.
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_EQ(firstPlace("replayed"), firstPlace("recorded"));
    EXPECT_EQ(firstPlace("recorded").rfind("Rep 7", 0), 0u) << firstPlace("recorded");
}

TEST_F(ReplayRun, AnAutoplayedRaceReplaysToTheSameResultLine) {
    const std::string replay = dir_ + "/auto.replay";
    const std::string recorded = recordAutoplay(2, 1, replay);
    ASSERT_FALSE(HasFailure());
    const Outcome replayed = run("--headless --replay " + replay, "replayed");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded);
}

// The recording with every frame line's DT and CLOCK columns changed.
std::string withTiming(const std::string& text, double dtScale, long long clockScale) {
    std::istringstream in(text);
    std::ostringstream out;
    std::string line;
    while (std::getline(in, line)) {
        long long frame = 0;
        double dt = 0.0;
        long long clock = 0;
        if (std::sscanf(line.c_str(), "frame %lld %lf %lld", &frame, &dt, &clock) == 3) {
            out << "frame " << frame << " " << dt * dtScale << " " << clock * clockScale << "\n";
        } else {
            out << line << "\n";
        }
    }
    return out.str();
}

// Every update takes the fixed step on the engine's own clock, whatever
// the file's timing columns say.
TEST_F(ReplayRun, TheTimingColumnsCannotChangeTheRace) {
    const std::string replay = dir_ + "/auto.replay";
    const std::string recorded = recordAutoplay(0, 0, replay);
    ASSERT_FALSE(HasFailure());
    const std::string text = slurp(replay);
    const struct Case {
        const char* what;
        double dtScale;
        long long clockScale;
    } cases[] = {
        {"every DT doubled", 2.0, 1},
        {"every DT zero", 0.0, 1},
        {"every clock reading doubled", 1.0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string changed = file("changed.replay", withTiming(text, c.dtScale, c.clockScale));
        const Outcome replayed = run("--headless --replay " + changed, "replayed");
        EXPECT_EQ(replayed.status, 0) << replayed.err;
        EXPECT_EQ(replayed.out, recorded);
    }
}

// The limit of --frames is the last update run: a race that ends in it has
// ended, and the result line says so.
TEST_F(ReplayRun, ARaceEndingInTheLastAllowedUpdateIsReported) {
    const std::string replay = dir_ + "/full.replay";
    const std::string finished = recordAutoplay(1, 1, replay);
    ASSERT_FALSE(HasFailure());
    // The recording stops at the update that saw the popup: the race ended
    // in the last update it holds.
    const std::string text = slurp(replay);
    int updates = 0;
    for (std::size_t at = text.find("\nframe "); at != std::string::npos;
         at = text.find("\nframe ", at + 1)) {
        ++updates;
    }
    ASSERT_GT(updates, 100);
    const std::string last = std::to_string(updates);
    const std::string before = std::to_string(updates - 1);
    const std::string unfinished = "lost course=1 difficulty=1 mode=timed time=unfinished\n";
    const struct Case {
        std::string args;
        int status;
        std::string out;
    } cases[] = {
        {"--race 1:1 --autoplay --frames " + last, 0, finished},
        {"--replay " + replay + " --frames " + last, 0, finished},
        {"--race 1:1 --autoplay --frames " + last + " --record " + dir_ + "/again.replay", 0,
         finished},
        {"--race 1:1 --autoplay --frames " + before, 1, unfinished},
        {"--replay " + replay + " --frames " + before, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = run("--headless " + c.args, "limited");
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
    }
}

TEST_F(ReplayRun, ARecordingPlaysBackInAWindowToo) {
    // A short one: the window plays back at the speed it was recorded.
    const std::string script = file("keys.txt", kKeyboardRace);
    const std::string replay = dir_ + "/keys.replay";
    const Outcome recorded =
        run("--headless --race 0:0 --frames 500 --input " + script + " --record " + replay,
            "recorded");
    ASSERT_EQ(recorded.status, 0) << recorded.err;
    ASSERT_NE(recorded.out.find("finished course=0"), std::string::npos) << recorded.out;
    const std::string png = dir_ + "/end.png";
    const Outcome replayed = run("--replay " + replay + " --screenshot " + png, "replayed",
                                 "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    ASSERT_EQ(replayed.status, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_TRUE(std::filesystem::exists(png));
}

}  // namespace
