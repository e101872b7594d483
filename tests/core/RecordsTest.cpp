/*
 * Tests the high-score tables, in memory and in the SQLite store, for 8 courses with 3
 * difficulties and 10 places each. A typical test writes a table into the file, starts a CoreWorld
 * on the folder, lets Configuracion load it, inserts a record and compares both sides. The order
 * matters: Configuracion reads the tables when it is built, so what is written to the file later
 * is news to it. ComprobarRecord gives the position and GrabarNuevoHS takes it, but the file may
 * have changed in between, and the insertion has to settle that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "CoreWorld.h"
#include "core/Configuracion.h"

namespace {

using Highscore = Configuracion::Highscore;

// Key of one stored value: clave(5, 2, 0, 'N') gives SCO05-02-00N. The first number is the storage
// number, which for some courses is not the course's own index.
std::string clave(int numero, int dificultad, int posicion, char tipo) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "SCO%02d-%02d-%02d%c", numero, dificultad, posicion, tipo);
    return texto;
}

// Fills one table of the store file before the game loads it.
void guardarTabla(const std::string& archivo, int numero, int dificultad,
                  const std::vector<int>& tiempos) {
    // The value column has no declared type, so SQLite keeps what it is given: the quoted names as
    // text and the bare times as integers.
    std::string sql =
        "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);";
    for (size_t p = 0; p < tiempos.size(); ++p) {
        sql += "INSERT OR REPLACE INTO settings VALUES ('" + clave(numero, dificultad, p, 'N') +
               "', 'P" + std::to_string(p) + "');";
        sql += "INSERT OR REPLACE INTO settings VALUES ('" + clave(numero, dificultad, p, 'T') +
               "', " + std::to_string(tiempos[p]) + ");";
    }
    // An assertion ends just this function, so the calling test goes on after a failure here.
    ASSERT_TRUE(executeOnFile(archivo, sql));
}

std::vector<float> tiemposDe(const Configuracion& c, int escenario, int dificultad) {
    std::vector<float> tiempos;
    // Empty places are included as 0, so the expected lists have ten entries.
    for (const Highscore& h : c.tablaRecords[escenario][dificultad]) tiempos.push_back(h.tiempo);
    return tiempos;
}

// Holds only the folder. The tests start the world themselves, because many have to fill the file
// first.
class RecordsTest : public ::testing::Test {
protected:
    std::string archivo() const { return folder.file("tolvo.db"); }
    TempFolder folder;
};

TEST_F(RecordsTest, FreshStoreGivesEmptyTablesRankingFirst) {
    CoreWorld world(folder.path());
    Configuracion c;
    for (int e = 0; e < 8; ++e)
        for (int d = 0; d < 3; ++d) {
            for (const Highscore& h : c.tablaRecords[e][d]) {
                EXPECT_EQ(h.tiempo, 0.0f);
                EXPECT_STREQ(h.nombre, "");
            }
            // Any time is first in an empty table, however slow.
            EXPECT_EQ(c.ComprobarRecord(e, d, 123456), 0);
        }
}

// A time equal to a stored one ranks below it: 30000 against 30000 gives 1. In a table with room
// the slowest time takes the first empty place, so 60000 gives 3, and in a full one 10000 against
// a last place of 10000 gives -1, no record.
TEST_F(RecordsTest, RankingAgainstStoredTimes) {
    guardarTabla(archivo(), 3, 1, {30000, 40000, 50000});
    guardarTabla(archivo(), 1, 0, {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000});
    CoreWorld world(folder.path());
    Configuracion c;
    struct Caso {
        int escenario, dificultad, tiempo, posicion;
    } casos[] = {
        {3, 1, 29999, 0}, {3, 1, 30000, 1},  {3, 1, 39999, 1}, {3, 1, 40000, 2},
        {3, 1, 50001, 3}, {3, 1, 60000, 3},  {3, 0, 60000, 0}, {1, 0, 999, 0},
        {1, 0, 9999, 9},  {1, 0, 10000, -1}, {1, 0, 10001, -1},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tiempo);
        EXPECT_EQ(c.ComprobarRecord(caso.escenario, caso.dificultad, caso.tiempo), caso.posicion);
    }
}

// Inserts into full, partial and empty tables. Entries below the new one move down a place and are
// written again, the tenth of a full table drops out, and what lies above is left alone.
TEST_F(RecordsTest, InsertionShiftsEntriesAndRewritesThem) {
    struct Caso {
        const char* que;
        std::vector<int> antes;
        int tiempo, posicion;
        std::vector<float> despues;
        std::vector<int> posicionesEscritas;
    } casos[] = {
        {"full table, new best",
         {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000},
         500, 0,
         {500, 1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"full table, last place",
         {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000},
         9500, 9,
         {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 9500},
         {9}},
        {"partial table: empty entries stay where they are",
         {30000, 40000, 50000},
         35000, 1,
         {30000, 35000, 40000, 50000, 0, 0, 0, 0, 0, 0},
         {1, 2, 3}},
        {"empty table", {}, 77777, 0, {77777, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        TempFolder carpeta;
        const std::string ruta = carpeta.file("tolvo.db");
        guardarTabla(ruta, 2, 2, caso.antes);
        // The file before the insertion, against which the places that should not be written are
        // compared.
        const auto antes = readStoreFile(ruta);
        {
            CoreWorld world(carpeta.path());
            Configuracion c;
            c.GrabarNuevoHS("NUEVO", caso.tiempo, 2, 2, caso.posicion);
            EXPECT_EQ(tiemposDe(c, 2, 2), caso.despues);
            EXPECT_STREQ(c.tablaRecords[2][2][caso.posicion].nombre, "NUEVO");
        }
        const auto despues = readStoreFile(ruta);
        for (int p = 0; p < 10; ++p) {
            const bool escrita = std::find(caso.posicionesEscritas.begin(),
                                           caso.posicionesEscritas.end(),
                                           p) != caso.posicionesEscritas.end();
            const std::string t = clave(2, 2, p, 'T');
            auto a = antes.find(t);
            auto b = despues.find(t);
            if (!escrita) {
                // A place that was absent must stay absent: in the partial table positions 4 to 9
                // get no rows, not even with a time of 0.
                EXPECT_EQ(a == antes.end(), b == despues.end()) << t;
                if (a != antes.end() && b != despues.end()) {
                    EXPECT_TRUE(a->second == b->second) << t;
                }
                continue;
            }
            ASSERT_NE(b, despues.end()) << t;
            // Times are floats in memory but must reach the file as integers.
            EXPECT_EQ(b->second.type, SQLITE_INTEGER) << t;
            EXPECT_EQ(b->second.integer, static_cast<long long>(caso.despues[p])) << t;
            EXPECT_EQ(despues.at(clave(2, 2, p, 'N')).type, SQLITE_TEXT);
        }
        EXPECT_EQ(despues.at(clave(2, 2, caso.posicion, 'N')).text, "NUEVO");
    }
}

// Courses 4 to 7 are stored under 6, 4, 7 and 5. The time tells which course wrote a row: course 5
// stores 1005, which must be found under number 4.
TEST_F(RecordsTest, KeysUseTheStorageNumberOfTheCourse) {
    const struct {
        int escenario, numero;
    } casos[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 6}, {5, 4}, {6, 7}, {7, 5}};
    {
        CoreWorld world(folder.path());
        Configuracion c;
        for (const auto& caso : casos) c.GrabarNuevoHS("X", 1000 + caso.escenario, caso.escenario, 2, 0);
    }
    const auto filas = readStoreFile(archivo());
    // Eight courses with a name and a time each; two courses sharing a number would leave fewer
    // rows.
    EXPECT_EQ(filas.size(), 16u);
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.escenario);
        ASSERT_EQ(filas.count(clave(caso.numero, 2, 0, 'T')), 1u);
        EXPECT_EQ(filas.at(clave(caso.numero, 2, 0, 'T')).integer, 1000 + caso.escenario);
        EXPECT_EQ(filas.at(clave(caso.numero, 2, 0, 'N')).text, "X");
    }
    EXPECT_EQ(filas.count("SCO05-02-00N"), 1u);  // course 7
    EXPECT_EQ(filas.count("SCO06-02-00T"), 1u);  // course 4
}

// The fraction is cut off and not rounded, so 12345.9 is stored as 12345, while the table in
// memory keeps it.
TEST_F(RecordsTest, FractionalTimeIsStoredAsWholeMilliseconds) {
    CoreWorld world(folder.path());
    Configuracion c;
    Highscore h{};
    std::strcpy(h.nombre, "ANA");
    h.tiempo = 12345.9f;
    c.EscribirUnHS(0, 0, 0, h);
    EXPECT_EQ(c.tablaRecords[0][0][0].tiempo, 12345.9f);
    EXPECT_EQ(readStoreFile(archivo()).at("SCO00-00-00T").integer, 12345);
}

// Uses courses 4 and 7, whose storage numbers differ from their index, and names with letters
// outside ASCII, so a mistake in either direction of the mapping or in the encoding shows after
// the restart.
TEST_F(RecordsTest, TablesSurviveARestart) {
    std::map<std::string, StoredValue> filasAntes;
    {
        CoreWorld world(folder.path());
        Configuracion c;
        c.GrabarNuevoHS("Ñandú", 41000, 4, 1, 0);
        // 39000 beats 41000, so this goes to position 0 and moves the other record to 1.
        c.GrabarNuevoHS("Çeta", 39000, 4, 1, c.ComprobarRecord(4, 1, 39000));
        c.GrabarNuevoHS("Zoe", 50000, 7, 0, 0);
        filasAntes = readStoreFile(archivo());
    }
    CoreWorld world(folder.path());
    Configuracion c;
    EXPECT_EQ(tiemposDe(c, 4, 1), (std::vector<float>{39000, 41000, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_STREQ(c.tablaRecords[4][1][0].nombre, "Çeta");
    EXPECT_STREQ(c.tablaRecords[4][1][1].nombre, "Ñandú");
    EXPECT_STREQ(c.tablaRecords[7][0][0].nombre, "Zoe");
    EXPECT_EQ(c.tablaRecords[7][0][0].tiempo, 50000.0f);

    const auto filas = readStoreFile(archivo());
    // Loading the tables must not write anything back.
    EXPECT_EQ(filas, filasAntes);
    EXPECT_EQ(filas.at("SCO06-01-00N").text, "Çeta");
    EXPECT_EQ(filas.at("SCO06-01-00T").integer, 39000);
    EXPECT_EQ(filas.at("SCO06-01-01N").text, "Ñandú");
    EXPECT_EQ(filas.at("SCO05-00-00T").integer, 50000);
}

TEST_F(RecordsTest, WholeTypedNameIsKept) {
    // Ten two-byte letters: the longest name the record keyboard can type.
    const char* nombre = "ÑÑÑÑÑççççç";
    // Ten letters of two bytes each. This also fails if the source is compiled with another
    // encoding, which would make the test meaningless.
    ASSERT_EQ(std::strlen(nombre), 20u);
    {
        CoreWorld world(folder.path());
        Configuracion c;
        c.GrabarNuevoHS(nombre, 1000, 0, 0, 0);
        EXPECT_STREQ(c.tablaRecords[0][0][0].nombre, nombre);
    }
    CoreWorld world(folder.path());
    Configuracion c;
    EXPECT_STREQ(c.tablaRecords[0][0][0].nombre, nombre);
}

using Entradas = std::vector<std::pair<std::string, int>>;

// Replaces one table of the store file, as another copy of the game writes it.
void reescribirTabla(const std::string& archivo, int numero, int dificultad, const Entradas& tabla) {
    // The part cut out of the key is course and difficulty, such as 00-00-, so the pattern becomes
    // SCO00-00-% and matches this table alone. Deleting first keeps rows of a longer old table
    // from staying below a shorter new one.
    std::string sql = "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value);"
                      "DELETE FROM settings WHERE key LIKE 'SCO" +
                      clave(numero, dificultad, 0, 'N').substr(3, 6) + "%';";
    for (size_t p = 0; p < tabla.size(); ++p) {
        sql += "INSERT INTO settings VALUES ('" + clave(numero, dificultad, p, 'N') + "', '" +
               tabla[p].first + "');";
        sql += "INSERT INTO settings VALUES ('" + clave(numero, dificultad, p, 'T') + "', " +
               std::to_string(tabla[p].second) + ");";
    }
    ASSERT_TRUE(executeOnFile(archivo, sql));
}

// The table as the file holds it, without empty places, in the same form as tablaEnMemoria gives,
// so one expected list serves for both.
Entradas tablaDelArchivo(const std::string& archivo, int numero, int dificultad) {
    const auto filas = readStoreFile(archivo);
    Entradas tabla;
    for (int p = 0; p < 10; ++p) {
        auto t = filas.find(clave(numero, dificultad, p, 'T'));
        // A missing time and a stored 0 both mean an empty place.
        if (t == filas.end() || t->second.integer == 0) continue;  // an empty entry
        tabla.emplace_back(filas.at(clave(numero, dificultad, p, 'N')).text, t->second.integer);
    }
    return tabla;
}

Entradas tablaEnMemoria(const Configuracion& c, int escenario, int dificultad) {
    Entradas tabla;
    for (const Highscore& h : c.tablaRecords[escenario][dificultad])
        if (h.tiempo != 0) tabla.emplace_back(h.nombre, static_cast<int>(h.tiempo));
    return tabla;
}

// Configuracion loads a table, another copy then rewrites it in the file, and the insertion must
// join the two. Y with 25000 is first against the loaded P, yet ends at position 1 because the
// file now has X with 20000.
TEST_F(RecordsTest, RecordsAnotherCopyStoredMeanwhileAreKept) {
    Entradas diez;
    for (int i = 0; i < 10; ++i) diez.emplace_back("E" + std::to_string(i), 1000 * (i + 1));
    Entradas otraConMejor = {{"O", 500}};
    // The other copy's new best plus the first nine, since its own insertion has already pushed
    // out E9.
    otraConMejor.insert(otraConMejor.end(), diez.begin(), diez.end() - 1);
    // In the case of the record that moves up, the entries with -1 do not count as records. A goes
    // from position 2 to 1, and its old row must not remain as a second A. In the full table
    // twelve records compete for ten places, so E8 and E9 go.
    const struct Caso {
        const char* que;
        Entradas alArrancar, otraCopia;
        const char* nombre;
        int tiempo;
        Entradas esperada;
    } casos[] = {
        {"same time: the one stored first stays first",
         {}, {{"AAA", 8400}}, "BBB", 8400, {{"AAA", 8400}, {"BBB", 8400}}},
        {"the other copy's better record stays above ours",
         {{"P", 30000}}, {{"X", 20000}, {"P", 30000}}, "Y", 25000,
         {{"X", 20000}, {"Y", 25000}, {"P", 30000}}},
        {"entries both copies hold are not doubled",
         {{"A", 8400}}, {{"A", 8400}, {"B", 8400}}, "C", 8400,
         {{"A", 8400}, {"B", 8400}, {"C", 8400}}},
        {"both copies store the same name and time: two records",
         {}, {{"SAM", 8400}}, "SAM", 8400, {{"SAM", 8400}, {"SAM", 8400}}},
        {"a record that moves up leaves its old place",
         {{"X", -1}, {"Y", -1}, {"A", 9000}}, {{"X", -1}, {"Y", -1}, {"A", 9000}}, "B", 8000,
         {{"B", 8000}, {"A", 9000}}},
        {"full table: both new records push out the slowest",
         diez, otraConMejor, "N", 5500,
         {{"O", 500}, {"E0", 1000}, {"E1", 2000}, {"E2", 3000}, {"E3", 4000}, {"E4", 5000},
          {"N", 5500}, {"E5", 6000}, {"E6", 7000}, {"E7", 8000}}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        TempFolder carpeta;
        const std::string ruta = carpeta.file("tolvo.db");
        reescribirTabla(ruta, 0, 0, caso.alArrancar);
        CoreWorld world(carpeta.path());
        Configuracion c;
        // From here on the table in memory is out of date.
        reescribirTabla(ruta, 0, 0, caso.otraCopia);
        c.GrabarNuevoHS(caso.nombre, caso.tiempo, 0, 0, c.ComprobarRecord(0, 0, caso.tiempo));
        EXPECT_EQ(tablaDelArchivo(ruta, 0, 0), caso.esperada);
        EXPECT_EQ(tablaEnMemoria(c, 0, 0), caso.esperada);
    }
}

// A store that records the calls the high-score operations make.
class StoreCalls : public SettingsStore {
public:
    // Registers itself as the store in use, so a Configuracion built afterwards talks to it, and
    // the destructor takes it out again.
    StoreCalls() { registerInstance(this); }
    ~StoreCalls() override { unregisterInstance(this); }
    // Both getters give back the default, so the tables load empty.
    std::string getStringForKey(const std::string&, const std::string& d) override { return d; }
    void setStringForKey(const std::string& k, const std::string&) override { calls.push_back("set " + k); }
    int getIntegerForKey(const std::string&, int d) override { return d; }
    void setIntegerForKey(const std::string& k, int) override { calls.push_back("set " + k); }
    bool flush() override { calls.push_back("flush"); return true; }
    void beginBatch() override { calls.push_back("begin"); }
    bool commitBatch() override { calls.push_back("commit"); return true; }
    std::vector<std::string> calls;
};

// The whole insertion lies between one begin and one commit, so the file gets it entire or not at
// all.
TEST_F(RecordsTest, OneInsertionIsOneBatch) {
    CoreWorld world(folder.path());
    StoreCalls calls;
    Configuracion c;
    c.GrabarNuevoHS("A", 3000, 0, 0, 0);
    c.GrabarNuevoHS("B", 2000, 0, 0, 0);
    // Leaves out the calls of the two earlier insertions.
    calls.calls.clear();
    c.GrabarNuevoHS("C", 1000, 0, 0, 0);
    // Written from the bottom up: A to position 2, B to 1, then C at 0. Each entry is its name,
    // its time and a flush, and those flushes come inside the batch.
    const std::vector<std::string> esperado = {
        "begin",
        "set SCO00-00-02N", "set SCO00-00-02T", "flush",
        "set SCO00-00-01N", "set SCO00-00-01T", "flush",
        "set SCO00-00-00N", "set SCO00-00-00T", "flush",
        "commit"};
    EXPECT_EQ(calls.calls, esperado);
}

TEST_F(RecordsTest, FailedWriteKeepsTheOldTableWholeAndTheNewOneInMemory) {
    guardarTabla(archivo(), 0, 0, {1000, 2000, 3000});
    const auto antes = readStoreFile(archivo());
    CoreWorld world(folder.path());
    Configuracion c;

    // Another connection holds the file locked: the insertion cannot be stored.
    sqlite3* otro = nullptr;
    ASSERT_EQ(sqlite3_open(archivo().c_str(), &otro), SQLITE_OK);
    // An exclusive transaction keeps other connections from writing until the rollback below.
    ASSERT_EQ(sqlite3_exec(otro, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    ::testing::internal::CaptureStderr();
    c.GrabarNuevoHS("NUEVO", 500, 0, 0, 0);
    // A second failure, to show that the message comes once and that both records stay in memory.
    c.GrabarNuevoHS("OTRO", 400, 0, 0, 0);
    const std::string errores = ::testing::internal::GetCapturedStderr();
    // The lock has to go before the file can be read again for the comparison.
    sqlite3_exec(otro, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(otro);

    EXPECT_EQ(std::count(errores.begin(), errores.end(), '\n'), 1) << errores;
    EXPECT_NE(errores.find("cannot write"), std::string::npos) << errores;
    // No entry of either insertion got through, not even a shifted one.
    EXPECT_EQ(readStoreFile(archivo()), antes);
    EXPECT_EQ(tiemposDe(c, 0, 0), (std::vector<float>{400, 500, 1000, 2000, 3000, 0, 0, 0, 0, 0}));
    EXPECT_STREQ(c.tablaRecords[0][0][0].nombre, "OTRO");
}

}  // namespace
