// The ghost stored with a record: written in the record's write, shown only
// with the record that holds position 0, and a row the game cannot trust is
// reported once and left in the file as it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CoreWorld.h"
#include "core/Configuracion.h"
#include "core/Fantasma.h"
#include "race/TablasCursos.h"

namespace {

// A run of n points on course 0 starting at its start, each a step right.
Fantasma carrera(int tiempo, int puntos) {
    Fantasma f;
    // The name stays empty here: the tests that encode a run themselves fill it in, and in the
    // others the stored ghost carries the name given to GrabarNuevoHS.
    f.tiempo = tiempo;
    // Point 0 lies exactly on the start, which a stored run must do to be shown. The angle grows
    // by 3 degrees a point, so a run of 300 points reaches 897 degrees and goes through more than
    // two full turns.
    for (int i = 0; i < puntos; ++i)
        f.puntos.push_back(Fantasma::cuantizar(TablasCursos::xInicial[0] + i,
                                               TablasCursos::Y_INICIAL - i, i * 3.0f));
    return f;
}

// A plain SQLite connection to the store file, separate from the game's, with which the tests play
// another program or another copy of the game. It closes in its destructor, so a temporary such as
// Conexion(ruta).ejecutar(...) has let go of the file by the end of its statement.
class Conexion {
public:
    // SQLite creates a file that does not exist yet, and StoreFromBeforeGhostsReadsAndTakesOne
    // relies on that to make a store without the game.
    explicit Conexion(const std::string& ruta) { sqlite3_open(ruta.c_str(), &db_); }
    ~Conexion() { sqlite3_close(db_); }
    bool ejecutar(const std::string& sql) {
        // Runs several statements separated by semicolons and stops at the first that fails, so
        // false can mean that the earlier ones took effect.
        return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    // Runs one statement whose parameter ?1 is the given bytes. True means that it ran to its end,
    // which an UPDATE that matches no row does too.
    bool blob(const std::string& sql, const std::string& bytes) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) return false;
        // The data pointer of an empty string is not null, so the "empty" case binds a blob of
        // length zero and not NULL. The length is passed because the bytes may contain zeros.
        sqlite3_bind_blob(stmt, 1, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(stmt) == SQLITE_DONE;
        sqlite3_finalize(stmt);
        return ok;
    }
    // First column of the first row as an integer, or -1 when the statement cannot be prepared or
    // gives no row.
    long long numero(const char* sql) {
        sqlite3_stmt* stmt = nullptr;
        long long valor = -1;
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            valor = sqlite3_column_int64(stmt, 0);
        // If the prepare failed, stmt is still null, and finalizing null does nothing.
        sqlite3_finalize(stmt);
        return valor;
    }
    std::string fila(const char* clave) {
        sqlite3_stmt* stmt = nullptr;
        std::string bytes = "<none>";
        if (sqlite3_prepare_v2(db_, "SELECT run FROM runs WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, clave, -1, SQLITE_TRANSIENT);
            // The blob belongs to the statement and is gone once it is finalized, so it is copied
            // out here. Its length is asked after its pointer, the order SQLite advises.
            if (sqlite3_step(stmt) == SQLITE_ROW)
                bytes.assign(static_cast<const char*>(sqlite3_column_blob(stmt, 0)),
                             static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
        }
        sqlite3_finalize(stmt);
        return bytes;
    }

private:
    sqlite3* db_ = nullptr;
};

// A record on course 0, easy, with its run.
void grabarConFantasma(Configuracion& c, const char* nombre, int tiempo, int puntos) {
    // The run has to be noted before the record is stored, because GrabarNuevoHS writes the noted
    // run in the same write as the record. The time is given to both calls, since a run noted for
    // another time does not count as this record's.
    c.guardarRecorrido(0, 0, carrera(tiempo, puntos));
    // The position comes from the table as this session knows it: 9500 against a stored 9000 gives
    // 1, and 8000 gives 0.
    c.GrabarNuevoHS(nombre, tiempo, 0, 0, c.ComprobarRecord(0, 0, tiempo));
}

// An earlier session on the folder that stored one record on course 0,
// easy, with a ghost of that many points (none for 0). Returns the store file.
std::string sesionAnterior(const TempFolder& carpeta, const char* nombre, int tiempo, int puntos) {
    // Both objects end with the function, so the session is over before the caller edits the file.
    // The folder belongs to the caller and stays.
    CoreWorld world(carpeta.path());
    Configuracion c;
    if (puntos > 0)
        grabarConFantasma(c, nombre, tiempo, puntos);
    else
        c.GrabarNuevoHS(nombre, tiempo, 0, 0, 0);
    // With 0 points no run was noted, so the record went in alone at position 0 of the empty
    // table.
    return carpeta.file("tolvo.db");
}

// Takes a run through codificar and decodificar in memory, without a store, and expects time, name
// and points back unchanged.
TEST(GhostStoreTest, EncodedRunReadsBackAsItWas) {
    Fantasma f = carrera(8400, 300);
    // The literal is split because the a would otherwise be read as another hex digit of the
    // escape before it.
    f.nombre = "\xc3\x91" "and\xc3\xba";
    f.puntos.push_back(Fantasma::cuantizar(-5000.0f, 9000.0f, -90.0f));  // held at the ends
    Fantasma leido;
    const char* problema = nullptr;
    // On failure decodificar leaves its reason in problema, which the assertion prints.
    ASSERT_TRUE(leido.decodificar(f.codificar(), problema)) << problema;
    EXPECT_EQ(leido.tiempo, 8400);
    EXPECT_EQ(leido.nombre, f.nombre);
    EXPECT_EQ(leido.puntos, f.puntos);
    // Both coordinates are too large for the 16 bits they are kept in, so they stick at the lowest
    // and highest value instead of wrapping to the other side of the course.
    EXPECT_EQ(leido.puntos.back().x, -32768);
    EXPECT_EQ(leido.puntos.back().y, 32767);
    // Angles are kept in 256ths of a turn: -90 degrees is the same as 270, and 270 * 256 / 360 =
    // 192.
    EXPECT_EQ(leido.puntos.back().angulo, 192);

    // The longest run a race can give: five minutes of updates and the start.
    const Fantasma entera = carrera(300000, 18001);
    // 300 seconds at 60 updates a second make 18000 points, and the start is one more. leido still
    // holds the 301 points of the run before, so the exact size also shows that decoding replaces
    // the points and does not add to them.
    ASSERT_TRUE(leido.decodificar(entera.codificar(), problema)) << problema;
    EXPECT_EQ(leido.puntos.size(), 18001u);
}

// Follows one table through five insertions. The ghost shown has to belong to whichever record is
// first at that moment, and there is none when that record came without a run.
TEST(GhostStoreTest, TheRecordAtPositionZeroShowsItsOwnRunOnly) {
    TempFolder carpeta;
    CoreWorld world(carpeta.path());
    Configuracion c;
    Fantasma f;
    EXPECT_FALSE(c.LeerFantasma(0, 0, f));  // no record, no ghost

    grabarConFantasma(c, "PRIMERO", 9000, 40);
    ASSERT_TRUE(c.LeerFantasma(0, 0, f));
    // The run was noted without a name, so this one comes from the record it was stored with.
    EXPECT_EQ(f.nombre, "PRIMERO");
    EXPECT_EQ(f.puntos.size(), 40u);

    // A slower record goes below and keeps the ghost of the first.
    grabarConFantasma(c, "SEGUNDO", 9500, 60);
    // 9500 ranks second behind 9000, so its run of 60 points is not kept.
    ASSERT_TRUE(c.LeerFantasma(0, 0, f));
    EXPECT_EQ(f.nombre, "PRIMERO");

    // A faster one replaces it.
    grabarConFantasma(c, "TERCERO", 8000, 30);
    ASSERT_TRUE(c.LeerFantasma(0, 0, f));
    EXPECT_EQ(f.nombre, "TERCERO");
    EXPECT_EQ(f.puntos.size(), 30u);

    // A record set without a run (none noted for it) pushes the ghost's
    // record down: no ghost at all.
    c.GrabarNuevoHS("SIN", 7000, 0, 0, 0);
    EXPECT_FALSE(c.LeerFantasma(0, 0, f));
    // A run noted for another time or course is not this record's.
    c.guardarRecorrido(1, 0, carrera(6000, 10));
    // 6000 beats 7000 and takes position 0. The noted run has the same time, so only its course
    // tells that it belongs elsewhere.
    c.GrabarNuevoHS("OTRO", 6000, 0, 0, 0);
    EXPECT_FALSE(c.LeerFantasma(0, 0, f));
}

// The first session ends with its block, so the second can know the ghost only from the file. The
// capture starts between the two and covers the second launch alone.
TEST(GhostStoreTest, RecordAndGhostReachTheFileInOneWriteAndComeBackAtLaunch) {
    TempFolder carpeta;
    {
        CoreWorld world(carpeta.path());
        Configuracion c;
        grabarConFantasma(c, "JUGADOR", 9000, 25);
    }
    ::testing::internal::CaptureStderr();
    CoreWorld world(carpeta.path());
    Configuracion c;
    Fantasma f;
    ASSERT_TRUE(c.LeerFantasma(0, 0, f));
    // carrera gives the same points for the same arguments, so a fresh run serves as the expected
    // one.
    EXPECT_EQ(f.puntos, carrera(9000, 25).puntos);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Each case stores a good ghost in a folder of its own, spoils the row through a second connection
// and then starts the game on it. One line with the reason is expected, and a file that has not
// changed by a byte.
TEST(GhostStoreTest, RowsTheGameCannotTrustAreIgnoredAndLeftAsTheyAre) {
    Fantasma larga = carrera(9000, 2);
    // One point over the limit. The filler is a copy of point 1 and the start stays right, so
    // length is the only thing wrong with this run.
    larga.puntos.resize(Fantasma::MAX_PUNTOS + 1, larga.puntos[1]);
    Fantasma lejos = carrera(9000, 20);
    // Only point 0 is moved, 40 to the right of the start; the other 19 stay on the normal path.
    lejos.puntos[0] = Fantasma::cuantizar(TablasCursos::xInicial[0] + 40, TablasCursos::Y_INICIAL, 0);
    // Name and time must agree with the stored record. A run that differs in either is hidden
    // without a word, as the next test shows, and the line expected here would not be written.
    lejos.nombre = "JUGADOR";
    Fantasma debajo = lejos;
    // The copy keeps the name and the rest of the run. Its first x is right again and its y is 40
    // off, so the two axes are tested apart.
    debajo.puntos[0] = Fantasma::cuantizar(TablasCursos::xInicial[0], TablasCursos::Y_INICIAL + 40, 0);
    larga.nombre = "JUGADOR";
    // The same run that sesionAnterior stores. The two format cases write these intact bytes, so
    // the format column alone makes the row unreadable.
    const std::string buena = [] {
        Fantasma f = carrera(9000, 20);
        f.nombre = "JUGADOR";
        return f.codificar();
    }();
    const struct {
        const char* que;
        std::string sql;  // ?1 is the run's bytes
        std::string bytes;
        const char* motivo;
    } casos[] = {
        {"cut short", "UPDATE runs SET run = ?1", buena.substr(0, buena.size() - 3), "damaged"},
        {"empty", "UPDATE runs SET run = ?1", "", "damaged"},
        {"bytes past its points", "UPDATE runs SET run = ?1", buena + "xx", "damaged"},
        {"another format", "UPDATE runs SET format = 2, run = ?1", buena, "another format"},
        {"a format that is no number", "UPDATE runs SET format = 'uno', run = ?1", buena,
         "another format"},
        {"longer than five minutes", "UPDATE runs SET run = ?1", larga.codificar(),
         "longer than five minutes"},
        {"away from the start", "UPDATE runs SET run = ?1", lejos.codificar(),
         "away from the start"},
        {"below the start", "UPDATE runs SET run = ?1", debajo.codificar(), "away from the start"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        TempFolder carpeta;
        const std::string ruta = sesionAnterior(carpeta, "JUGADOR", 9000, 20);
        {
            // The block closes this connection before the file is read and the game opens it.
            Conexion otra(ruta);
            ASSERT_TRUE(otra.blob(caso.sql, caso.bytes));
        }
        // Taken after the row was spoiled: the damaged file is what has to stay as it is, not the
        // good one before it.
        const std::string antes = readBytes(ruta);
        ::testing::internal::CaptureStderr();
        {
            CoreWorld world(carpeta.path());
            Configuracion c;
            Fantasma f;
            EXPECT_FALSE(c.LeerFantasma(0, 0, f));
            EXPECT_FALSE(c.LeerFantasma(0, 0, f));  // said once a session
        }
        const std::string dicho = ::testing::internal::GetCapturedStderr();
        // Two calls to LeerFantasma, one line break: the second refusal is silent.
        EXPECT_EQ(std::count(dicho.begin(), dicho.end(), '\n'), 1) << dicho;
        // The key names course and difficulty but no position, because a table has one ghost only.
        EXPECT_NE(dicho.find(std::string("ghost SCO00-00 (") + caso.motivo + ")"),
                  std::string::npos)
            << dicho;
        EXPECT_EQ(readBytes(ruta), antes);
    }
}

// Here the run itself is sound, with JUGADOR and 9000 inside it, and the record in settings is
// changed. The two no longer agree, so the ghost is not shown, and this gives no message.
TEST(GhostStoreTest, EditedRecordTableHidesTheGhostSilently) {
    const struct {
        const char* que;
        const char* sql;
    } casos[] = {
        {"another time", "UPDATE settings SET value = 8999 WHERE key = 'SCO00-00-00T'"},
        {"another name", "UPDATE settings SET value = 'OTRO' WHERE key = 'SCO00-00-00N'"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        TempFolder carpeta;
        const std::string ruta = sesionAnterior(carpeta, "JUGADOR", 9000, 20);
        // The edit goes to the record's own rows; the runs table is not touched.
        ASSERT_TRUE(Conexion(ruta).ejecutar(caso.sql));
        ::testing::internal::CaptureStderr();
        CoreWorld world(carpeta.path());
        Configuracion c;
        Fantasma f;
        EXPECT_FALSE(c.LeerFantasma(0, 0, f));
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
}

// The runs object is prepared so that no ghost can be inserted. The records must still be stored,
// with one complaint a session.
TEST(GhostStoreTest, AGhostTheFileCannotTakeCostsTheGhostOnly) {
    const struct {
        const char* que;
        const char* sql;
    } casos[] = {
        {"a trigger refuses rows",
         "CREATE TABLE runs (key TEXT PRIMARY KEY NOT NULL, format INTEGER NOT NULL, run BLOB "
         "NOT NULL); CREATE TRIGGER no BEFORE INSERT ON runs BEGIN SELECT RAISE(ABORT, 'no'); END"},
        {"a column the game does not fill",
         "CREATE TABLE runs (key TEXT PRIMARY KEY NOT NULL, format INTEGER NOT NULL, run BLOB "
         "NOT NULL, coche INTEGER NOT NULL)"},
        {"runs is a view", "CREATE VIEW runs AS SELECT 1 AS key, 1 AS format, x'00' AS run"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        TempFolder carpeta;
        // With 0 points the session must leave no runs table behind, since the CREATE statements
        // above would fail on an existing one.
        const std::string ruta = sesionAnterior(carpeta, "VIEJO", 9500, 0);
        ASSERT_TRUE(Conexion(ruta).ejecutar(caso.sql));
        for (const char* nombre : {"PRIMERO", "SEGUNDO"}) {  // this and a later session
            SCOPED_TRACE(nombre);
            ::testing::internal::CaptureStderr();
            {
                CoreWorld world(carpeta.path());
                Configuracion c;
                // The time is taken from the current best, so each record goes first: 9400 and
                // 9300 in the first session, 9200 and 9100 in the second.
                grabarConFantasma(c, nombre, c.tablaRecords[0][0][0].tiempo - 100, 20);
                grabarConFantasma(c, nombre, c.tablaRecords[0][0][0].tiempo - 100, 20);
                Fantasma f;
                EXPECT_FALSE(c.LeerFantasma(0, 0, f));
            }
            const std::string dicho = ::testing::internal::GetCapturedStderr();
            // Two ghosts failed in this session, but the complaint comes once.
            EXPECT_EQ(std::count(dicho.begin(), dicho.end(), '\n'), 1) << dicho;
            EXPECT_NE(dicho.find("cannot write a ghost"), std::string::npos) << dicho;
            EXPECT_EQ(readStoreFile(ruta).at("SCO00-00-00N").text, nombre);
        }
        // Four faster records have pushed VIEJO from position 0 to 4, so none of the failed ghosts
        // cost a record.
        EXPECT_EQ(readStoreFile(ruta).at("SCO00-00-04N").text, "VIEJO");
    }
}

// Without a primary key the table could hold two rows for one ghost, so the game neither reads nor
// writes it, although the row inside is good.
TEST(GhostStoreTest, AGhostTableWithoutOneRowAKeyIsLeftAlone) {
    TempFolder carpeta;
    const std::string ruta = sesionAnterior(carpeta, "JUGADOR", 9000, 20);
    // The rows go through a helper table and come back unchanged; what is lost is the uniqueness
    // of the key.
    Conexion(ruta).ejecutar(
        "CREATE TABLE copia AS SELECT * FROM runs; DROP TABLE runs;"
        "CREATE TABLE runs (key TEXT, format INTEGER, run BLOB);"
        "INSERT INTO runs SELECT * FROM copia; DROP TABLE copia;");
    const std::string filaAntes = Conexion(ruta).fila("SCO00-00");
    ::testing::internal::CaptureStderr();
    {
        CoreWorld world(carpeta.path());
        Configuracion c;
        Fantasma f;
        EXPECT_FALSE(c.LeerFantasma(0, 0, f));
        // 8000 beats 9000, so on a proper table this run would replace the stored one.
        grabarConFantasma(c, "NUEVO", 8000, 12);
        EXPECT_FALSE(c.LeerFantasma(0, 0, f));
    }
    const std::string dicho = ::testing::internal::GetCapturedStderr();
    // One line covers the session: the read, the refused write and the second read.
    EXPECT_EQ(std::count(dicho.begin(), dicho.end(), '\n'), 1) << dicho;
    EXPECT_NE(dicho.find("ghosts are neither shown nor saved"), std::string::npos) << dicho;
    EXPECT_EQ(readStoreFile(ruta).at("SCO00-00-00N").text, "NUEVO");
    EXPECT_EQ(readStoreFile(ruta).at("SCO00-00-01N").text, "JUGADOR");
    EXPECT_EQ(Conexion(ruta).fila("SCO00-00"), filaAntes);
    // The new run was not added beside the old one either.
    EXPECT_EQ(Conexion(ruta).numero("SELECT count(*) FROM runs"), 1);
}

// A store with a settings table and no runs table is no error: its record has no ghost, and the
// first record with a run brings one.
TEST(GhostStoreTest, StoreFromBeforeGhostsReadsAndTakesOne) {
    TempFolder carpeta;
    const std::string ruta = carpeta.file("tolvo.db");
    Conexion(ruta).ejecutar(
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
        "INSERT INTO settings VALUES ('SCO00-00-00N', 'VIEJO'), ('SCO00-00-00T', 9000);");
    {
        ::testing::internal::CaptureStderr();
        CoreWorld world(carpeta.path());
        Configuracion c;
        Fantasma f;
        EXPECT_FALSE(c.LeerFantasma(0, 0, f));
        grabarConFantasma(c, "NUEVO", 8000, 12);
        // Read while the session is still open, so it covers the launch, the read that found
        // nothing and the write.
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    }
    CoreWorld world(carpeta.path());
    Configuracion c;
    Fantasma f;
    ASSERT_TRUE(c.LeerFantasma(0, 0, f));
    EXPECT_EQ(f.nombre, "NUEVO");
    EXPECT_STREQ(c.tablaRecords[0][0][1].nombre, "VIEJO");
}

TEST(GhostStoreTest, AnotherCopysConfirmedRecordKeepsItsGhost) {
    // Another copy of the game stores a better record and its ghost after
    // this one launched; this one's slower first place then goes second and
    // must not take the other's ghost away. A faster one does replace it.
    const struct {
        int nuestro;
        const char* fantasmaEsperado;
    } casos[] = {{9500, "OTRA"}, {8500, "NUESTRA"}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nuestro);
        TempFolder carpeta;
        const std::string ruta = carpeta.file("tolvo.db");
        // The game starts before the other copy writes, so its table in memory is empty while the
        // file will hold a record of 9000.
        CoreWorld world(carpeta.path());
        Configuracion c;
        {
            Conexion otra(ruta);
            Fantasma suya = carrera(9000, 15);
            suya.nombre = "OTRA";
            // IF NOT EXISTS lets this run whether or not the game has already made the tables.
            ASSERT_TRUE(otra.ejecutar(
                "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);"
                "INSERT OR REPLACE INTO settings VALUES ('SCO00-00-00N', 'OTRA'), "
                "('SCO00-00-00T', 9000);"
                "CREATE TABLE IF NOT EXISTS runs (key TEXT PRIMARY KEY NOT NULL, "
                "format INTEGER NOT NULL, run BLOB NOT NULL)"));
            ASSERT_TRUE(otra.blob("INSERT INTO runs VALUES ('SCO00-00', 1, ?1)", suya.codificar()));
        }
        ASSERT_EQ(c.ComprobarRecord(0, 0, caso.nuestro), 0);  // it knows no record yet
        // The position passed is 0 in both cases. Against the 9000 in the file, 9500 ends at
        // position 1 and leaves the ghost alone, and 8500 stays first and replaces it.
        grabarConFantasma(c, "NUESTRA", caso.nuestro, 30);
        Fantasma f;
        ASSERT_TRUE(c.LeerFantasma(0, 0, f));
        EXPECT_EQ(f.nombre, caso.fantasmaEsperado);
        Fantasma enArchivo;
        const char* problema = nullptr;
        // Read through a new connection while the game is still open, so the ghost is known to be
        // in the file and not just in memory.
        ASSERT_TRUE(enArchivo.decodificar(Conexion(ruta).fila("SCO00-00"), problema));
        EXPECT_EQ(enArchivo.nombre, caso.fantasmaEsperado);
    }
}

}  // namespace
