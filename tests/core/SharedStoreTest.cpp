// The store file while another connection (another copy of the game, a
// backup tool, a viewer) holds it locked.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "CoreWorld.h"
#include "core/Configuracion.h"

namespace {

// Runs the game's record store against a real SQLite file while a second connection holds a lock
// on it. Each test takes a lock of a chosen strength, drives CoreWorld and Configuracion against
// it, then checks both the rows left in the file and what reached stderr. The moment of release,
// before, during or after launch or a write, is what tells the cases apart.
int lineas(const std::string& texto) {
    return static_cast<int>(std::count(texto.begin(), texto.end(), '\n'));
}

// Another connection to the store file.
class OtraConexion {
public:
    explicit OtraConexion(const std::string& ruta) { sqlite3_open(ruta.c_str(), &db_); }
    ~OtraConexion() { sqlite3_close(db_); }
    // Runs every statement in a semicolon-separated string, stopping at the first failure, and is
    // true only if all succeed.
    bool ejecutar(const char* sql) {
        return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* db_ = nullptr;
};

// The old mark of 9000 ranks below the 1234 recorded later, so NUEVO takes row 00 and VIEJO moves
// down to row 01.
const char* const kTablaConUnRecord =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
    "INSERT INTO settings VALUES ('SCO00-00-00N', 'VIEJO'), ('SCO00-00-00T', 9000);";

TEST(SharedStoreTest, TableThatCannotBeCreatedAtLaunchIsMadeAtTheFirstWrite) {
    // Two first launches on an empty folder: the other one holds the new
    // file while this one starts.
    TempFolder carpeta;
    const std::string ruta = carpeta.file("tolvo.db");
    OtraConexion otra(ruta);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would lock nothing until its first
    // statement.
    ASSERT_TRUE(otra.ejecutar("BEGIN IMMEDIATE"));
    ::testing::internal::CaptureStderr();
    {
        CoreWorld world(carpeta.path());
        EXPECT_TRUE(world.store->persistent());
        Configuracion c;
        // Must follow both constructors, so that launch meets the lock, and precede the write,
        // which then has to create the table itself.
        ASSERT_TRUE(otra.ejecutar("ROLLBACK"));
        c.GrabarNuevoHS("NUEVO", 1234, 0, 0, 0);
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(readStoreFile(ruta).at("SCO00-00-00N").text, "NUEVO");
}

TEST(SharedStoreTest, StoreLockedAtLaunch) {
    const struct {
        const char* que;
        int liberarTrasMs;  // -1: held until the session is over
    } casos[] = {{"released while launch waits", 600}, {"held through launch", -1}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        TempFolder carpeta;
        const std::string ruta = carpeta.file("tolvo.db");
        ASSERT_TRUE(executeOnFile(ruta, kTablaConUnRecord));
        const std::string antes = readBytes(ruta);

        // bloqueado holds launch back until the lock request has run; fin keeps the other thread
        // from releasing it until launch is over.
        std::promise<void> bloqueado, fin;
        std::thread otra([&] {
            OtraConexion conexion(ruta);
            conexion.ejecutar("BEGIN EXCLUSIVE");
            bloqueado.set_value();
            if (caso.liberarTrasMs >= 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(caso.liberarTrasMs));
            else
                fin.get_future().wait();
            conexion.ejecutar("ROLLBACK");
        });
        bloqueado.get_future().wait();
        ::testing::internal::CaptureStderr();
        {
            CoreWorld world(carpeta.path());
            Configuracion c;
            // Signal before joining, or the join would never return. In both cases the lock is
            // gone before the record below is written, so the held case shows that a store which
            // gave up at launch stays unsaved even once the file is free.
            if (caso.liberarTrasMs < 0) fin.set_value();
            otra.join();
            if (caso.liberarTrasMs >= 0) {
                EXPECT_TRUE(world.store->persistent());
                EXPECT_STREQ(c.tablaRecords[0][0][0].nombre, "VIEJO");
            } else {
                EXPECT_FALSE(world.store->persistent());
            }
            c.GrabarNuevoHS("NUEVO", 1234, 0, 0, 0);
        }
        const std::string errores = ::testing::internal::GetCapturedStderr();
        if (caso.liberarTrasMs >= 0) {
            EXPECT_EQ(errores, "");
            EXPECT_EQ(readStoreFile(ruta).at("SCO00-00-01N").text, "VIEJO");
            continue;
        }
        // What the line says is what happens: nothing is written.
        EXPECT_EQ(lineas(errores), 1) << errores;
        EXPECT_NE(errores.find("in use by another program"), std::string::npos) << errores;
        EXPECT_NE(errores.find("nothing is saved this session"), std::string::npos) << errores;
        EXPECT_TRUE(readBytes(ruta) == antes);
    }
}

TEST(SharedStoreTest, WriteStoppedAtCommitIsUndoneAndTheNextFlushStoresIt) {
    TempFolder carpeta;
    const std::string ruta = carpeta.file("tolvo.db");
    ASSERT_TRUE(executeOnFile(ruta, kTablaConUnRecord));
    CoreWorld world(carpeta.path());
    Configuracion c;

    // A reader lets the write begin but not commit.
    OtraConexion lector(ruta);
    // BEGIN alone locks nothing; the SELECT takes a shared lock, which the open transaction keeps
    // until COMMIT.
    ASSERT_TRUE(lector.ejecutar("BEGIN; SELECT count(*) FROM settings;"));
    ::testing::internal::CaptureStderr();
    c.GrabarNuevoHS("NUEVO", 1234, 0, 0, 0);
    const std::string errores = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineas(errores), 1) << errores;
    EXPECT_NE(errores.find("cannot write"), std::string::npos) << errores;
    ASSERT_TRUE(lector.ejecutar("COMMIT"));
    EXPECT_EQ(readStoreFile(ruta).at("SCO00-00-00N").text, "VIEJO");

    // No record is entered again: the flush must still hold the one whose write failed.
    EXPECT_TRUE(world.store->flush());
    const auto filas = readStoreFile(ruta);
    EXPECT_EQ(filas.at("SCO00-00-00N").text, "NUEVO");
    EXPECT_EQ(filas.at("SCO00-00-01N").text, "VIEJO");
}

}  // namespace
