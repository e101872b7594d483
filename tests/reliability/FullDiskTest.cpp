// A data folder that is full: the game keeps running, the records it cannot
// store stay in its tables for the session, stderr says so once, and the
// file keeps the table it had.
//
// The game runs in a child process whose files may not grow at all
// (RLIMIT_FSIZE 0, as on a disk with no space left; root cannot be kept out
// of a folder by its permissions, but it is held to this limit).

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <box2d/box2d.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "core/Configuracion.h"
#include "race/TolvoScene.h"
#include "tests/support/FileBytes.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"


namespace {

// Finishes a timed race on course 0 in about `seconds` and accepts the name
// offered; true when the record popup came and closed.
bool finishWithRecord(GameHarness& game, float seconds) {
    game.startRace(0, 1);
    game.advance(1);
    TolvoScene* race = game.runningLayer<TolvoScene>();
    race->relojInicio -= seconds * 1e6f;
    race->cuerpoMoneda->SetTransform(b2Vec2((387 + 496) / 4.0f / 32.0f, (452 + 672) / 4.0f / 32.0f),
                                     0.0f);
    game.advance(1);
    if (race->modoVista != TolvoScene::VISTA_RECORD) return false;
    const Configuracion* config = game.config();
    const float side = 200.0f * config->escalaCurso * config->escala;
    game.tap(config->rectPanelRecord.getMaxX() - side / 2,
             config->rectPanelRecord.getMinY() + side / 2);
    return race->modoVista == TolvoScene::VISTA_CONGRAT;
}

// The child: exit status 0 when both records are in the tables afterwards.
[[noreturn]] void playOnAFullDisk(const std::string& folder) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit none = {0, 0};
    setrlimit(RLIMIT_FSIZE, &none);
    HarnessOptions options;
    options.dataDir = folder;
    GameHarness game(options);
    if (!finishWithRecord(game, 40.0f) || !finishWithRecord(game, 30.0f)) _exit(2);
    const Configuracion::Highscore* table = game.config()->tablaRecords[0][1];
    const bool kept = table[0].tiempo > 29000 && table[0].tiempo < 31000 &&
                      table[1].tiempo > 39000 && table[1].tiempo < 41000 &&
                      std::strcmp(table[2].nombre, "OLD") == 0;
    game.advance(60);  // and plays on
    _exit(kept ? 0 : 3);
}

TEST(FullDiskTest, RecordsStayForTheSessionAndTheFileKeepsItsTable) {
    const TempFolder data("tolvo-full");
    ASSERT_TRUE(data.ready());
    const std::string& folder = data.path();
    {
        HarnessOptions options;
        options.dataDir = folder;
        GameHarness game(options);
        game.config()->GrabarNuevoHS("OLD", 50000, 0, 1, 0);
    }
    const std::string before = readBytes(data.file("tolvo.db"));
    ASSERT_FALSE(before.empty());

    int errors[2];
    ASSERT_EQ(pipe(errors), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(errors[1], 2);
        close(errors[0]);
        close(errors[1]);
        playOnAFullDisk(folder);
    }
    close(errors[1]);
    std::string said;
    char buffer[4096];
    for (ssize_t n; (n = read(errors[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(errors[0]);
    int status = 0;
    waitpid(child, &status, 0);

    ASSERT_TRUE(WIFEXITED(status)) << "the game died; stderr: " << said;
    EXPECT_EQ(WEXITSTATUS(status), 0) << "records missing from the tables; stderr: " << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(said.rfind("tolvo: cannot write the save file " + folder + "/tolvo.db", 0), 0u)
        << said;
    EXPECT_EQ(readBytes(data.file("tolvo.db")), before);
    {
        HarnessOptions options;
        options.dataDir = folder;
        GameHarness game(options);
        EXPECT_STREQ(game.config()->tablaRecords[0][1][0].nombre, "OLD");
        EXPECT_EQ(game.config()->tablaRecords[0][1][1].tiempo, 0.0f);
    }
}

}  // namespace
