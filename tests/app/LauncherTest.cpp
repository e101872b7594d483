// The built launcher, run as a child process.

#include <SDL_image.h>
#include <sqlite3.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/LauncherRun.h"

namespace {

using Outcome = LauncherRun::Outcome;

// Shared base of the launcher tests. googletest builds a new fixture object for each test, so each
// one has its own LauncherRun, and dir_ is the root under which the tests put their scripts,
// pictures and data folders. Game runs go through launcher_.run(), which gives back exit status,
// stdout and stderr as one Outcome.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs the game
        // without a working launcher_.
        ASSERT_TRUE(launcher_.ready());
        dir_ = launcher_.dir();
    }

    // Runs "[prefix] tolvo ARGS --data-dir <tmp>/data" and collects its output.
    Outcome run(const std::string& args, const std::string& prefix = "") {
        // The data folder is not created here. The game makes a missing one itself, which
        // ADataFolderThatCannotBeMadeStopsBeforeStarting checks.
        return runIn(dir_ + "/data", args, prefix);
    }
    // For tests that choose the data folder themselves, such as one that is a plain file or has
    // control characters in its name.
    Outcome runIn(const std::string& dataDir, const std::string& args,
                  const std::string& prefix = "") {
        // The data folder comes first in runIn() but third in LauncherRun::run(). All four are
        // strings, so a swapped pair would still compile.
        return launcher_.run(TOLVO_EXECUTABLE, args, dataDir, prefix);
    }
    // Returns the path for use in the arguments. A name may hold a subfolder, which the one caller
    // that does so creates beforehand.
    std::string file(const std::string& name, const std::string& text = "") {
        return launcher_.file(name, text);
    }
    static std::string slurp(const std::string& path) { return LauncherRun::slurp(path); }

    // Must return void, because ASSERT_NE leaves by a plain return. That return ends this helper
    // and not the calling test, but it does keep a picture that failed to load from being
    // dereferenced below.
    static void expectPng(const std::string& path, int w, int h) {
        SDL_Surface* png = IMG_Load(path.c_str());
        ASSERT_NE(png, nullptr) << path << ": " << IMG_GetError();
        EXPECT_EQ(png->w, w);
        EXPECT_EQ(png->h, h);
        SDL_FreeSurface(png);
    }

    LauncherRun launcher_{"tolvo-launcher"};
    std::string dir_;
};

// 400 frames are enough for the intro to give way to the menu without any input. --log-events puts
// the scene changes on stdout, so stderr can be required to be empty.
TEST_F(LauncherTest, HeadlessRunReachesTheMenuAndSavesItsScreenshot) {
    const std::string png = file("out.png");
    const Outcome r = run("--headless --frames 400 --screenshot " + png + " --log-events");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // rfind with start position 0 can match at the very beginning or not at all, so comparing with
    // 0 is a prefix test. The other tests use the same form on stderr.
    EXPECT_EQ(r.out.rfind("scene Intro\n", 0), 0u) << r.out;
    // The newlines on both sides demand a whole line, and the leading one also means that
    // something was logged before it.
    EXPECT_NE(r.out.find("\nscene MenuPrincipal\n"), std::string::npos) << r.out;
    // No --window was given, so this is also the check of the default picture size.
    expectPng(png, 1024, 768);
}

TEST_F(LauncherTest, UsageErrorsExitTwoWithOneLine) {
    const std::string bad = file("bad.txt", "0 tap 1 2\n# fine\n7 wiggle\n");
    struct Case {
        std::string args;
        std::string err;
    };
    const Case cases[] = {
        {"--bogus", "tolvo: unknown flag --bogus (see --help)\n"},
        {"--frames ten", "tolvo: bad value for --frames: ten (expected a whole number)\n"},
        {"--input " + bad, "tolvo: input script " + bad + " line 3: unknown event \"wiggle\"\n"},
        {"--input " + dir_ + "/none.txt",
         "tolvo: cannot read input script " + dir_ + "/none.txt: No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const Outcome r = run("--headless " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // The whole of stderr is compared, so a second line or a usage text after the message
        // would fail.
        EXPECT_EQ(r.err, c.err);
    }
}

// What the command line or a file holds is quoted in messages with every
// control character written out (\xNN), so that it cannot steer the
// terminal: ESC, and the C1 control CSI as UTF-8 (U+009B).
TEST_F(LauncherTest, ControlCharactersInMessagesAreWrittenOut) {
    // A \x escape in a C++ literal takes as many hex digits as follow. It ends here because g is
    // not one; a letter from a to f after \x9b would be swallowed into the number.
    const std::string c1 = file("c1.txt", "0 wig\xc2\x9bgle\n");
    const std::string shot = dir_ + "/no/such\x1b[2J.png";
    // The expected texts use a doubled backslash, so they hold the four visible characters \x1b
    // and not the byte. Single quotes in args keep the shell from acting on the odd characters.
    // The last two texts stop before the part that depends on the system's reason or on which
    // asset is opened first, hence the prefix comparison below.
    const struct Case {
        std::string args;
        int status;
        std::string err;
    } cases[] = {
        {"--race '\x1b[2J0:0'", 2,
         "tolvo: bad value for --race: \\x1b[2J0:0 (expected C:D or C:D:kids, course 0-7, "
         "difficulty 0-2)\n"},
        {"--bogus\x07", 2, "tolvo: unknown flag --bogus\\x07 (see --help)\n"},
        {"--input " + c1, 2,
         "tolvo: input script " + c1 + " line 1: unknown event \"wig\\xc2\\x9bgle\"\n"},
        {"--input '" + dir_ + "/\xc2\x9b.txt'", 2,
         "tolvo: cannot read input script " + dir_ + "/\\xc2\\x9b.txt: No such file or directory\n"},
        {"--frames 1 --screenshot '" + shot + "'", 1,
         "tolvo: cannot save screenshot " + dir_ + "/no/such\\x1b[2J.png: "},
        {"--frames 1 --assets '" + dir_ + "/\x1b[2J'", 1,
         "tolvo: cannot load asset " + dir_ + "/\\x1b[2J/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = run("--headless " + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        // The raw bytes must be gone from all of stderr, including the tail that the prefix
        // comparison does not cover.
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
        EXPECT_EQ(r.err.find("\xc2\x9b"), std::string::npos);
        // The first newline has to be the last character. Empty output would pass too, since find
        // gives npos and 0 - 1 wraps to the same value, so this check relies on the one above that
        // demands a text.
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
    }
    // The store's lines quote the data folder too.
    const std::string data = dir_ + "/\x1b[2J";
    // Makes a folder with the name of the save file, and its parent on the way, so the store meets
    // something that exists but cannot be opened as a file.
    std::filesystem::create_directories(data + "/tolvo.db");
    const Outcome store = runIn(data, "--headless --frames 1");
    // A store that cannot be used is reported but does not end the run, unlike a data folder that
    // cannot be made.
    EXPECT_EQ(store.status, 0);
    EXPECT_EQ(store.err.rfind("tolvo: the save file " + dir_ + "/\\x1b[2J/tolvo.db is not a regular file", 0), 0u)
        << store.err;
}

TEST_F(LauncherTest, ADataFolderThatCannotBeMadeStopsBeforeStarting) {
    // One plain file serves both cases: as the data folder itself, and as the parent of one, where
    // creating the folder fails with "Not a directory".
    const std::string plain = file("plain", "a file, not a folder\n");
    struct Case {
        std::string folder;
        std::string err;
    };
    const Case cases[] = {
        {plain, "tolvo: the data folder " + plain + " is not a folder\n"},
        {plain + "/tolvo",
         "tolvo: cannot create the data folder " + plain + "/tolvo: Not a directory\n"},
    };
    for (const Case& c : cases) {
        // --log-events is what gives the empty stdout below its meaning: a run that had started
        // would have logged its first scene there.
        const Outcome r = runIn(c.folder, "--headless --frames 5 --log-events");
        EXPECT_EQ(r.status, 2) << c.folder;
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");  // nothing started
    }
    // A missing folder, parents and all, is made.
    const Outcome made = runIn(dir_ + "/new/deeper/data", "--headless --frames 5");
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(std::filesystem::is_directory(dir_ + "/new/deeper/data"));
}

// A data folder the game may not change. Root writes anywhere, so as root
// the game runs as nobody, from a copy of the game in the test's folder
// (the build tree may sit where nobody cannot look).
class ReadOnlyFolderTest : public LauncherTest {
protected:
    void SetUp() override {
        // The base has to go first, since it fills in dir_, from which folder_ is built.
        LauncherTest::SetUp();
        folder_ = dir_ + "/readonly";
        std::filesystem::create_directory(folder_);
    }
    // Gives the owner write permission back, without which the files inside could not be deleted
    // by an ordinary user. TearDown also runs after a failed assertion.
    void TearDown() override { std::filesystem::permissions(folder_, std::filesystem::perms(0755)); }

    // The files already in the folder stay the runner's to write.
    Outcome runReadOnly(const std::string& args) {
        // Permission bits do not hold root back, so without the change of user the folder would be
        // writable after all.
        const bool asNobody = geteuid() == 0;
        std::string game = TOLVO_EXECUTABLE;
        std::string prefix;
        if (asNobody) {
            // Supplementary groups are dropped as well; otherwise the child would keep root's and
            // might still gain access through one of them.
            prefix = "setpriv --reuid=65534 --regid=65534 --clear-groups";
            game = dir_ + "/tolvo";
            // copy_file throws when the target exists, so as root this helper can be called once
            // per test.
            std::filesystem::copy_file(TOLVO_EXECUTABLE, game);
            // Without the recursive option this copies the files directly in the asset folder and
            // leaves out subfolders.
            std::filesystem::copy(TOLVO_ASSET_DIR, dir_ + "/assets");
            std::filesystem::permissions(dir_ + "/assets", std::filesystem::perms(0755));
            // Files made so far belong to root. Handing them over lets the game write to the save
            // file and its journal, so that the folder alone is what refuses.
            for (const auto& entry : std::filesystem::directory_iterator(folder_))
                EXPECT_EQ(chown(entry.path().c_str(), 65534, 65534), 0);
        }
        // The other user needs search permission on dir_ to reach the program, the assets and the
        // data folder below it.
        std::filesystem::permissions(dir_, std::filesystem::perms(0755));
        // Comes last, once the files are in place. Without write permission on a folder, entries
        // cannot be created, removed or renamed in it, yet a file already there can still be
        // changed if its own mode allows.
        std::filesystem::permissions(folder_, std::filesystem::perms(0555));
        return launcher_.run(game, args, folder_, prefix);
    }
    std::string folder_;
};

TEST_F(ReadOnlyFolderTest, AReadOnlyDataFolderStillPlaysAndSaysSoOnce) {
    // Frame 330 is late enough for the menu to be up, and the tap at 715,543 in the default
    // 1024x768 window leads to SelEscenario. Reaching that scene shows that the game can be played
    // and not just started.
    const std::string script = file("play.txt", "330 tap 715 543\n400 quit\n");
    // When the game runs as another user it must still be able to read this script.
    std::filesystem::permissions(script, std::filesystem::perms(0644));
    const Outcome r = runReadOnly("--headless --log-events --input " + script);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("scene SelEscenario\n"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find(folder_), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
}

TEST_F(ReadOnlyFolderTest, AnUnfinishedWriteUndoneFromItsJournalIsSaidSo) {
    // A run killed in the middle of a write leaves its journal behind.
    const std::string store = folder_ + "/tolvo.db";
    // A child process plays the killed run. The database is opened after the fork and in the child
    // alone, because an SQLite connection must not be carried across one.
    const pid_t child = fork();
    if (child == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(store.c_str(), &db);
        // The first two statements commit 300 rows, K0 to K299, each with a 100-character value.
        // The UPDATE then doubles the values inside an open transaction. With a cache of one page
        // SQLite cannot hold the changed pages in memory, so it writes them to the file before any
        // commit, after saving the old ones in the journal. With the usual cache the file might
        // not have been touched yet, and there would be nothing to undo.
        sqlite3_exec(db,
                     "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
                     "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 299) "
                     "INSERT INTO settings SELECT 'K' || i, hex(randomblob(50)) FROM n;"
                     "PRAGMA cache_size = 1; BEGIN;"
                     "UPDATE settings SET value = hex(randomblob(100));",
                     nullptr, nullptr, nullptr);
        // Leaves without sqlite3_close or exit handlers, so nothing rolls the transaction back,
        // and the locks go with the process. It also keeps the child from running on into the rest
        // of the test.
        _exit(0);
    }
    int status = 0;
    // The child must be gone before the file is looked at, or its locks and unfinished writes
    // would still be in play.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Guards the setup: without a journal the run below would find an ordinary save file and prove
    // nothing.
    ASSERT_TRUE(std::filesystem::exists(store + "-journal"));
    // Taken with the interrupted update partly in the file, so a rollback has to change these
    // bytes.
    const std::string before = slurp(store);

    const Outcome r = runReadOnly("--headless --frames 5");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
    EXPECT_NE(r.err.find("undone in the file from its journal"), std::string::npos) << r.err;
    // The message must not also claim that the file was left alone, since here it was restored.
    EXPECT_EQ(r.err.find("left as it is"), std::string::npos) << r.err;
    EXPECT_NE(slurp(store), before);  // what the line says did happen
}

TEST_F(LauncherTest, ABadReplayStopsBeforeStarting) {
    // The two files fail at different stages: this one on its version number, the next one on its
    // third line, where frames have to start from 0.
    const std::string other = file("other.replay", "tolvo-replay 7\nwindow 64 64\n");
    const std::string broken = file("broken.replay", "tolvo-replay 1\nwindow 640 480\nframe 3 0 0\n");
    struct Case {
        std::string args;
        std::string err;
    };
    const Case cases[] = {
        {"--replay " + other, "tolvo: replay " + other +
                                  " line 1: replay version 7 is not supported (this tolvo reads "
                                  "version 1)\n"},
        {"--replay " + broken, "tolvo: replay " + broken + " line 3: expected frame 0, found \"3\"\n"},
        {"--replay " + dir_ + "/none", "tolvo: cannot read replay " + dir_ +
                                           "/none: No such file or directory\n"},
        {"--record " + dir_ + "/no/such/dir/run.replay",
         "tolvo: cannot write the replay " + dir_ + "/no/such/dir/run.replay: No such file or directory\n"},
    };
    // --record is in the table because its file has to be refused before the run, with status 2,
    // and not when the recording is finished.
    for (const Case& c : cases) {
        const Outcome r = run("--headless --frames 5 " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_F(LauncherTest, HelpAndVersionExitZero) {
    Outcome r = run("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find("--screenshot FILE"), std::string::npos);
    r = run("--version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("tolvo ", 0), 0u);
}

TEST_F(LauncherTest, ScriptTakesScreenshotsAndQuits) {
    const std::string shot = file("mid.png");
    // No --frames is given, so the quit at frame 20 is what ends the run, ten frames after the
    // picture.
    const std::string script = file("run.txt", "10 screenshot " + shot + "\n20 quit\n");
    const Outcome r = run("--headless --window 640x480 --input " + script);
    EXPECT_EQ(r.status, 0) << r.err;
    expectPng(shot, 640, 480);
}

TEST_F(LauncherTest, FailedScreenshotIsReportedAndExitsOne) {
    const std::string missing = dir_ + "/no/such/dir/x.png";
    const std::string cut = dir_ + "/cut.png";
    // The same failure from inside a script: the run goes on to its quit at frame 5, and the
    // failed picture must still decide the exit status.
    const std::string script = file("shot.txt", "3 screenshot " + cut + "\n5 quit\n");
    // A file size limit below the picture's size stands for a full disk.
    const std::string smallDisk = "trap '' XFSZ; ulimit -f 40;";
    const struct Case {
        std::string args, prefix, shot;
    } cases[] = {
        {"--frames 1 --screenshot " + missing, "", missing},
        {"--frames 1 --screenshot /dev/full", "", "/dev/full"},
        {"--frames 1 --screenshot " + cut, smallDisk, cut},
        {"--input " + script, smallDisk, cut},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = run("--headless " + c.args, c.prefix);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err.rfind("tolvo: cannot save screenshot " + c.shot + ": ", 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
        EXPECT_FALSE(std::filesystem::exists(cut));  // no cut picture left
    }
}

// The folder is not created, so the first asset fails. The expected text goes as far as the
// beginning of a file name, which shows that the message names the file and not just the folder.
TEST_F(LauncherTest, MissingAssetsEndTheRunWithOneLineAndStatusOne) {
    const Outcome r = run("--headless --frames 5 --assets " + dir_ + "/empty");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind("tolvo: cannot load asset " + dir_ + "/empty/PX-KT-", 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST_F(LauncherTest, FilesThatAreNotPlainFilesAreRefusedWithoutWaiting) {
    const std::string fifo = dir_ + "/fifo";
    // Opening a FIFO for reading blocks until some process opens it for writing, and none does
    // here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    const std::string folder = dir_ + "/folder";
    std::filesystem::create_directory(folder);
    // Every asset a FIFO: the first one the game opens would wait forever.
    const std::string assets = dir_ + "/fifo-assets";
    std::filesystem::create_directory(assets);
    for (const auto& entry : std::filesystem::directory_iterator(TOLVO_ASSET_DIR))
        ASSERT_EQ(mkfifo((assets + "/" + entry.path().filename().string()).c_str(), 0644), 0);
    const std::string big = file("big.txt", "0 quit\n");
    // One byte over the cap. resize_file extends the file without writing data, so on common file
    // systems it takes up almost no disk space.
    std::filesystem::resize_file(big, 64 * 1024 * 1024 + 1);
    const std::string atTheCap = file("cap.txt", "not a replay\n");
    // Exactly 64 * 1024 * 1024 = 67108864 bytes must still be accepted. The table shows it by the
    // message: this file gets as far as the parser and is turned down for its first line, not for
    // its size.
    std::filesystem::resize_file(atTheCap, 64 * 1024 * 1024);

    // Status 2 goes with what is checked before the game starts, namely scripts, replays and
    // recordings. Status 1 goes with pictures and assets, which fail during the run.
    const struct Case {
        std::string args;
        int status;
        std::string err;
    } cases[] = {
        {"--input " + fifo, 2, "tolvo: cannot read input script " + fifo + ": not a regular file\n"},
        {"--input /dev/zero", 2, "tolvo: cannot read input script /dev/zero: not a regular file\n"},
        {"--input " + folder, 2,
         "tolvo: cannot read input script " + folder + ": not a regular file\n"},
        {"--input " + big, 2, "tolvo: cannot read input script " + big + ": larger than 64 MB\n"},
        {"--replay " + fifo, 2, "tolvo: cannot read replay " + fifo + ": not a regular file\n"},
        {"--replay " + big, 2, "tolvo: cannot read replay " + big + ": larger than 64 MB\n"},
        {"--replay " + atTheCap, 2, "tolvo: replay " + atTheCap + " line 1: not a replay"},
        {"--record " + fifo, 2, "tolvo: cannot write the replay " + fifo + ": not a regular file\n"},
        {"--record /dev/null", 2, "tolvo: cannot write the replay /dev/null: not a regular file\n"},
        {"--screenshot " + fifo, 1, "tolvo: cannot save screenshot " + fifo + ": not a regular file\n"},
        {"--screenshot " + folder, 1,
         "tolvo: cannot save screenshot " + folder + ": not a regular file\n"},
        {"--assets " + assets, 1, "tolvo: cannot load asset " + assets + "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        // timeout ends a run that hangs after 20 seconds and exits with 124, so waiting on a FIFO
        // shows up as a wrong status and does not block the whole suite.
        const Outcome r = run("--headless --frames 5 " + c.args, "timeout 20");
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    }
    // The table could not check the end of the asset message, because the name of the asset stands
    // in between. This second run looks for the reason alone.
    EXPECT_NE(run("--headless --frames 5 --assets " + assets, "timeout 20")
                  .err.find(": not a regular file\n"),
              std::string::npos);
    // The window's frame times, written as it closes.
    const Outcome times = run("--window 320x240 --frames 5 --frame-times " + fifo,
                              "timeout 20 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    // This run has no --headless, since the frame times belong to the window. Its dummy drivers
    // are set through env because timeout expects a command after its number, not a shell
    // assignment.
    EXPECT_EQ(times.status, 1);
    EXPECT_EQ(times.err, "tolvo: cannot write the frame times to " + fifo + ": not a regular file\n");
}

TEST_F(LauncherTest, RaceFlagStartsTheRaceAfterTheIntro) {
    // Course 2 at difficulty 1. Three frames suffice because the flag cuts the intro short: it is
    // still the first scene logged, but the race follows without any tap.
    const Outcome r = run("--headless --race 2:1 --frames 3 --log-events");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("scene Intro\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("host enviarEvento Usabilidad PartidasMoneda Zemba 0\n"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\nscene TolvoScene\n"), std::string::npos) << r.out;
}

TEST_F(LauncherTest, WindowModeRunsWithTheDummyVideoDriver) {
    const std::string png = file("window.png");
    // Here the prefix is a plain shell assignment, so SDL opens a window that needs no display and
    // the windowed path can be tested anywhere.
    const Outcome r = run("--window 320x240 --frames 5 --screenshot " + png,
                      "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy");
    EXPECT_EQ(r.status, 0) << r.err;
    expectPng(png, 320, 240);
}

// Sound is the window's extra: without a usable SDL_mixer the game plays on
// silent, after one line saying why, and no good game file is blamed.
TEST_F(LauncherTest, ASoundLibraryThatCannotPlayIsSaidOnceAndTheGamePlaysOn) {
    // LD_LIBRARY_PATH is searched before the system folders, so a text file under the library's
    // name hides a good one. A program linked against it would not start at all, so status 0 below
    // also shows that the library is loaded while the game runs.
    const std::string broken = dir_ + "/broken-mixer";
    std::filesystem::create_directory(broken);
    file("broken-mixer/libSDL2_mixer-2.0.so.0", "not a library\n");
    const struct Case {
        std::string what, libraries, line, names;
    } cases[] = {
        {"a damaged library", broken, "tolvo: no sound: ", "libSDL2_mixer-2.0.so.0"},
        {"a library that decodes nothing", TOLVO_FAKE_MIXER_DIR,
         "tolvo: no sound: SDL_mixer cannot decode Ogg Vorbis", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Past the intro's third second, where the sound effects are loaded.
        const Outcome r = run("--window 320x240 --frames 200",
                              "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_LIBRARY_PATH=" +
                                  c.libraries);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.rfind(c.line, 0), 0u) << r.err;
        EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;  // one line
    }
}

TEST_F(LauncherTest, WindowModeRunsUnderXvfb) {
    // command -v fails when the tool is not found, and the test is then skipped and not failed.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::string png = file("xvfb.png");
    // The driver variables are removed in case the test run itself has set them to dummy, which
    // would keep SDL from using the X server. -a picks a free server number, so parallel runs do
    // not collide.
    const Outcome r = run("--window 640x480 --frames 30 --screenshot " + png,
                      "env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER xvfb-run -a");
    EXPECT_EQ(r.status, 0) << r.err;
    expectPng(png, 640, 480);
}

}  // namespace
