/*
 * Checks that a record table survives a process killed in the middle of storing. Each round forks
 * a child that inserts records without pause, kills it after a short random delay, then reopens
 * the same folder and compares the table with the one a whole number of insertions would leave.
 * The folder is shared by all rounds, so each child builds on what the previous ones stored.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "CoreWorld.h"
#include "core/Configuracion.h"

namespace {

// The child stores record after record, each a new best time, until it is
// killed. Insertion k puts "Kk" at position 0 with time 100000 - k; a child
// goes on from where the last one was killed.
[[noreturn]] void guardarSinFin(const std::string& carpeta) {
    CoreWorld world(carpeta);
    Configuracion c;
    const float mejor = c.tablaRecords[3][2][0].tiempo;
    // A time of 0 marks an empty table. Otherwise a best time of 99995 was insertion 5, so the
    // loop resumes at 100001 - 99995 = 6.
    for (int k = mejor == 0 ? 0 : 100001 - static_cast<int>(mejor);; ++k) {
        char nombre[16];
        std::snprintf(nombre, sizeof nombre, "K%d", k);
        c.GrabarNuevoHS(nombre, 100000 - k, 3, 2, 0);
    }
}

// After n complete insertions position p holds K(n-1-p) while p < n.
bool esEstadoCompleto(const Configuracion& c, std::string& motivo) {
    const auto& tabla = c.tablaRecords[3][2];
    if (tabla[0].tiempo == 0) {
        // With the first place empty, the rest must be empty too.
        for (const auto& h : tabla)
            if (h.tiempo != 0) return motivo = "entry after an empty first", false;
        return true;
    }
    // The best time alone tells how many insertions were completed: 99997 gives n = 4, so the
    // table must read K3, K2, K1, K0 and then empty places.
    const int n = 100000 - static_cast<int>(tabla[0].tiempo) + 1;
    for (int p = 0; p < 10; ++p) {
        char nombre[16] = "";
        float tiempo = 0;
        if (p < n) {
            std::snprintf(nombre, sizeof nombre, "K%d", n - 1 - p);
            tiempo = static_cast<float>(100000 - (n - 1 - p));
        }
        if (tabla[p].tiempo != tiempo || std::strcmp(tabla[p].nombre, nombre) != 0) {
            motivo = "position " + std::to_string(p) + " holds " + tabla[p].nombre + " " +
                     std::to_string(tabla[p].tiempo) + " after " + std::to_string(n) +
                     " insertions";
            return false;
        }
    }
    return true;
}

TEST(AtomicInsertTest, KilledWhileStoringLeavesAWholeTable) {
    TempFolder carpeta;
    // The fixed seed repeats the same delays on each run, though the point where a kill lands
    // still varies.
    std::mt19937 azar(20240601);
    std::uniform_int_distribution<int> espera(0, 15000);
    for (int vuelta = 0; vuelta < 40; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const pid_t hijo = fork();
        ASSERT_GE(hijo, 0);
        // The child never returns from this call, so it cannot run on into the checks below.
        if (hijo == 0) guardarSinFin(carpeta.path());
        usleep(2000 + espera(azar));
        kill(hijo, SIGKILL);
        int estado = 0;
        // Wait until the child is really gone before opening its folder.
        waitpid(hijo, &estado, 0);

        ::testing::internal::CaptureStderr();
        {
            // Built before Configuracion, as in the child. The inner scope destroys both before
            // the captured errors are read.
            CoreWorld world(carpeta.path());
            EXPECT_TRUE(world.store->persistent());
            Configuracion c;
            std::string motivo;
            EXPECT_TRUE(esEstadoCompleto(c, motivo)) << motivo;
        }
        // Reopening after a kill must also print nothing to stderr.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

}  // namespace
