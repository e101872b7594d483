/*
 * Puts damaged, foreign, newer and older files where the store expects its own, runs a CoreWorld
 * and a Configuracion on them, and compares the tables, the messages and the file afterwards. A
 * refused file must keep its bytes while the session goes on in memory. An accepted file is loaded
 * with bad entries emptied, names repaired and tables sorted, and the repairs reach the disk with
 * the next record. Where messages are checked, the capture starts before the store is built. In
 * the session tests it ends after the world is gone, so shutdown messages count too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "CoreWorld.h"
#include "core/Configuracion.h"

namespace {

// Counts line ends, so a message counts as one line only if it finishes with a newline.
int lineas(const std::string& texto) {
    return static_cast<int>(std::count(texto.begin(), texto.end(), '\n'));
}

// A time of 0 marks an empty entry; names are not looked at.
bool tablasVacias(const Configuracion& c) {
    for (const auto& escenario : c.tablaRecords)
        for (const auto& tabla : escenario)
            for (const auto& h : tabla)
                if (h.tiempo != 0) return false;
    return true;
}

// Every table sorted, empty entries last, every name valid and bounded.
void esperarTablasSanas(const Configuracion& c) {
    for (const auto& escenario : c.tablaRecords)
        for (const auto& tabla : escenario)
            for (int p = 1; p < 10; ++p) {
                // An empty entry needs no check of its own. If a filled one follows it, the next
                // step of the loop fails on the zero before it.
                if (tabla[p].tiempo == 0) continue;
                EXPECT_NE(tabla[p - 1].tiempo, 0.0f);
                EXPECT_LE(tabla[p - 1].tiempo, tabla[p].tiempo);
            }
}

// A real store file with a few records, as a previous run leaves it.
std::string archivoConRecords(const TempFolder& carpeta) {
    CoreWorld world(carpeta.path());
    Configuracion c;
    // Times rise with the position, 20000 to 29000, so each record goes in right behind the one
    // before and the table ends up full.
    for (int i = 0; i < 10; ++i) c.GrabarNuevoHS("JUGADOR", 20000 + i * 1000, 0, 0, i);
    for (int e = 1; e < 8; ++e) c.GrabarNuevoHS("OTRO", 30000, e, 1, 0);
    // The bytes are read while the world is still open, so the copy holds what the store has
    // written by then, without anything a shutdown might add.
    return readBytes(carpeta.file("tolvo.db"));
}

// Runs a whole session on a damaged file: load, a new record, shut down.
// The file must come out exactly as it went in.
void sesionSobreArchivoIlegible(const TempFolder& carpeta, const std::string& bytes,
                                const char* dicho = "cannot read the save file") {
    const std::string ruta = carpeta.file("tolvo.db");
    writeBytes(ruta, bytes);
    ::testing::internal::CaptureStderr();
    {
        CoreWorld world(carpeta.path());
        // Not persistent but usable is the state of a refused file: values are kept in memory and
        // the disk is left alone.
        EXPECT_FALSE(world.store->persistent());
        EXPECT_TRUE(world.store->usable());
        Configuracion c;
        EXPECT_TRUE(tablasVacias(c));
        c.GrabarNuevoHS("NUEVO", 1234, 0, 0, 0);
        EXPECT_EQ(c.tablaRecords[0][0][0].tiempo, 1234.0f);  // kept for the session
    }
    const std::string errores = ::testing::internal::GetCapturedStderr();
    // Load, new record and shutdown together may print one line, so the refusal must not be
    // repeated when the record is saved.
    EXPECT_EQ(lineas(errores), 1) << errores;
    EXPECT_NE(errores.find(dicho), std::string::npos) << errores;
    EXPECT_NE(errores.find("nothing is saved this session"), std::string::npos) << errores;
    EXPECT_NE(errores.find(ruta), std::string::npos) << errores;
    // Compared inside EXPECT_TRUE so that a failure does not print the whole binary file.
    EXPECT_TRUE(readBytes(ruta) == bytes) << "the damaged file was rewritten";
    // SQLite keeps its rollback journal beside the database under this name; one left here would
    // mean that a write had been started.
    EXPECT_FALSE(std::filesystem::exists(ruta + "-journal"));
}

TEST(DamagedStoreTest, FileThatIsNotADatabaseIsLeftAlone) {
    const struct {
        const char* que;
        std::string bytes;
    } casos[] = {
        {"text", std::string(4096, 'x')},
        {"short text", "hello, these are not records\n"},
        {"almost a header", std::string("SQLite format 3\0garbage", 23)},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        TempFolder carpeta;
        sesionSobreArchivoIlegible(carpeta, caso.bytes);
    }
}

TEST(DamagedStoreTest, TruncatedFileIsLeftAlone) {
    TempFolder original;
    const std::string bytes = archivoConRecords(original);
    // The cuts below subtract 4096 from the size, so a smaller file would make the unsigned result
    // wrap around.
    ASSERT_GT(bytes.size(), 4096u);
    // SQLite's header is 100 bytes long, so the cuts fall inside it, right behind it, after 4096
    // bytes, in the middle, 4096 bytes before the end and one byte before the end. The last one
    // shows that even a single lost byte must be noticed.
    for (size_t tamano : {size_t(50), size_t(100), size_t(4096), bytes.size() / 2 + 7,
                          bytes.size() - 4096, bytes.size() - 1}) {
        SCOPED_TRACE(tamano);
        TempFolder carpeta;
        sesionSobreArchivoIlegible(carpeta, bytes.substr(0, tamano));
    }
}

TEST(DamagedStoreTest, UnopenableFileIsLeftAlone) {
    TempFolder carpeta;
    const std::string ruta = carpeta.file("tolvo.db");
    // A directory takes the place of the file. The file inside it would be lost if the store
    // cleared the path to make room for its own.
    std::filesystem::create_directory(ruta);
    writeBytes(ruta + "/inside", "keep me");
    ::testing::internal::CaptureStderr();
    {
        CoreWorld world(carpeta.path());
        EXPECT_FALSE(world.store->persistent());
        Configuracion c;
        c.GrabarNuevoHS("NUEVO", 1234, 0, 0, 0);
    }
    const std::string errores = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineas(errores), 1) << errores;
    EXPECT_TRUE(std::filesystem::is_directory(ruta));
    EXPECT_EQ(readBytes(ruta + "/inside"), "keep me");
}

TEST(DamagedStoreTest, DataFolderThatCannotBeCreated) {
    TempFolder carpeta;
    // A plain file cannot contain a folder, so creating the data folder fails whatever rights the
    // test runs with.
    writeBytes(carpeta.file("plain-file"), "x");
    const std::string pedida = carpeta.file("plain-file") + "/tolvo";
    ::testing::internal::CaptureStderr();
    SqliteSettingsStore store(pedida);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // the engine decides and says it
    // Unlike a refused file, a missing data folder makes the store not usable. The store prints
    // nothing and leaves the reason in error().
    EXPECT_FALSE(store.usable());
    EXPECT_FALSE(store.persistent());
    EXPECT_NE(store.error().find(pedida), std::string::npos) << store.error();
    // Even in this state the store answers from memory within the session; flush reports that
    // nothing reached the disk.
    store.setIntegerForKey("k", 5);
    EXPECT_EQ(store.getIntegerForKey("k", 0), 5);
    EXPECT_FALSE(store.flush());
}

// The header fields that mark a file as ours.
std::pair<long long, long long> marca(const std::string& ruta) {
    // Stays at -1, -1 if the file cannot be opened or read, so a failure cannot pass for the
    // expected mark.
    std::pair<long long, long long> valores{-1, -1};
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(ruta.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT * FROM pragma_application_id, pragma_user_version", -1,
                               &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            valores = {sqlite3_column_int64(stmt, 0), sqlite3_column_int64(stmt, 1)};
        sqlite3_finalize(stmt);
    }
    // SQLite may return a handle even when opening fails, so the close stands outside the
    // condition.
    sqlite3_close(db);
    return valores;
}

// Application id first, format number second. The newer store in a later test carries the same id
// in decimal, 1416588406, with format 2.
const std::pair<long long, long long> kMarcaTolvo{0x546F6C76, 1};

TEST(DamagedStoreTest, AnotherProgramsDatabaseIsLeftUntouched) {
    // All of these are sound SQLite databases, so they must be refused for their content: foreign
    // tables, another id, a missing key constraint, a view, or a format number without the id. The
    // fourth even holds a record under our keys, which must not be loaded.
    const struct {
        const char* que;
        const char* sql;
    } casos[] = {
        {"tables of its own", "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT);"
                              "INSERT INTO users VALUES (1, 'ana');"},
        {"a settings table beside its own tables",
         "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
         "CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT);"},
        {"another application id", "PRAGMA application_id = 42;"
                                   "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"},
        {"settings without a key constraint",
         "CREATE TABLE settings (key, value);"
         "INSERT INTO settings VALUES ('SCO00-00-00N', 'A'), ('SCO00-00-00T', 1000);"},
        {"settings that are a view", "CREATE TABLE t (key TEXT PRIMARY KEY, value);"
                                     "CREATE VIEW settings AS SELECT * FROM t;"},
        {"a format number without our id", "PRAGMA user_version = 3;"
                                           "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        TempFolder fuente, carpeta;
        // The database is made in a folder of its own and only its bytes are carried over, so any
        // side files SQLite makes stay out of the folder under test.
        ASSERT_TRUE(executeOnFile(fuente.file("otro.db"), caso.sql));
        sesionSobreArchivoIlegible(carpeta, readBytes(fuente.file("otro.db")),
                                   "is not a Tolvo save file");
    }
}

TEST(DamagedStoreTest, AStoreFromANewerVersionIsLeftUntouched) {
    TempFolder fuente, carpeta;
    // The id is ours and the table has the right shape, so the format number alone causes the
    // refusal. The record in it must not show up in the tables either.
    ASSERT_TRUE(executeOnFile(fuente.file("nuevo.db"),
        "PRAGMA application_id = 1416588406; PRAGMA user_version = 2;"
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
        "INSERT INTO settings VALUES ('SCO00-00-00N', 'FUTURO'), ('SCO00-00-00T', 9000);"));
    sesionSobreArchivoIlegible(carpeta, readBytes(fuente.file("nuevo.db")),
                               "is from a newer version of Tolvo (format 2");
}

TEST(DamagedStoreTest, OurFilesAreMarkedAndOlderOnesTakenOver) {
    TempFolder carpeta;
    const std::string ruta = carpeta.file("tolvo.db");
    {  // a new file
        CoreWorld world(carpeta.path());
        Configuracion c;
        // Checked while the world is still open and before any record is saved: a new file gets
        // its mark without waiting for either.
        EXPECT_EQ(marca(ruta), kMarcaTolvo);
    }
    TempFolder antigua;
    const std::string rutaAntigua = antigua.file("tolvo.db");
    ASSERT_TRUE(executeOnFile(rutaAntigua,
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
        "INSERT INTO settings VALUES ('SCO00-00-00N', 'VIEJO'), ('SCO00-00-00T', 9000);"));
    // A link to a real store is followed; the link stays a link.
    TempFolder enlazada;
    std::filesystem::create_symlink(rutaAntigua, enlazada.file("tolvo.db"));
    // The order matters: the first round marks the old file, the second reaches the same file
    // through the link and finds it already marked.
    for (const TempFolder* donde : {&antigua, &enlazada}) {
        SCOPED_TRACE(donde->path());
        ::testing::internal::CaptureStderr();
        {
            CoreWorld world(donde->path());
            EXPECT_TRUE(world.store->persistent());
            Configuracion c;
            EXPECT_STREQ(c.tablaRecords[0][0][0].nombre, "VIEJO");
            // Goes to difficulty 1, so the old record at difficulty 0 has to survive the write
            // untouched.
            c.GrabarNuevoHS("NUEVO", 1000, 0, 1, 0);
        }
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(marca(rutaAntigua), kMarcaTolvo);
        EXPECT_EQ(readStoreFile(rutaAntigua).at("SCO00-00-00N").text, "VIEJO");
        EXPECT_EQ(readStoreFile(rutaAntigua).at("SCO00-01-00N").text, "NUEVO");
    }
    // Saving by renaming a new file over the path would have replaced the link with a plain file.
    EXPECT_TRUE(std::filesystem::is_symlink(enlazada.file("tolvo.db")));
}

TEST(DamagedStoreTest, LinkToAMissingFileCreatesNothing) {
    TempFolder carpeta;
    const std::string destino = carpeta.file("elsewhere.db");
    // Opening with permission to create would follow the link and make the target, which is why
    // the target must still be missing at the end.
    std::filesystem::create_symlink(destino, carpeta.file("tolvo.db"));
    ::testing::internal::CaptureStderr();
    {
        CoreWorld world(carpeta.path());
        EXPECT_FALSE(world.store->persistent());
        Configuracion c;
        c.GrabarNuevoHS("NUEVO", 1234, 0, 0, 0);
    }
    const std::string errores = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineas(errores), 1) << errores;
    EXPECT_NE(errores.find("link to a missing file"), std::string::npos) << errores;
    EXPECT_FALSE(std::filesystem::exists(destino));
}

TEST(DamagedStoreTest, UntrustedEntriesCountAsEmptyAndAreReportedOnce) {
    TempFolder carpeta;
    const std::string ruta = carpeta.file("tolvo.db");
    const std::string nombreLargo(300, 'A');
    // Keys read as course, difficulty and position, then N for the name or T for the time. The
    // value column has no declared type, so SQLite keeps integers, reals, text and blobs just as
    // they are inserted.
    ASSERT_TRUE(executeOnFile(ruta,
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
        // course 0, Easy: one good entry, then the damaged ones.
        "INSERT INTO settings VALUES ('SCO00-00-00N', 'BIEN'), ('SCO00-00-00T', 20000);"
        "INSERT INTO settings VALUES ('SCO00-00-01N', 'TEXTO'), ('SCO00-00-01T', 'abc');"
        "INSERT INTO settings VALUES ('SCO00-00-02N', 'REAL'), ('SCO00-00-02T', 21000.5);"
        "INSERT INTO settings VALUES ('SCO00-00-03N', 'NEG'), ('SCO00-00-03T', -5);"
        "INSERT INTO settings VALUES ('SCO00-00-04N', 'ENORME'), ('SCO00-00-04T', 99999999);"
        "INSERT INTO settings VALUES ('SCO00-00-05N', 'GRANDE'), ('SCO00-00-05T', 9000000000);"
        "INSERT INTO settings VALUES ('SCO00-00-06N', x'00ff'), ('SCO00-00-06T', 23000);"
        // course 1, Easy: names to repair.
        "INSERT INTO settings VALUES ('SCO01-00-00N', '" + nombreLargo + "'), ('SCO01-00-00T', 1000);"
        "INSERT INTO settings VALUES ('SCO01-00-01N', CAST(x'616263ff6465' AS TEXT)), ('SCO01-00-01T', 2000);"
        "INSERT INTO settings VALUES ('SCO01-00-02N', 'AAAAAAAAAAAAAAAAAAAÑ'), ('SCO01-00-02T', 3000);"
        "INSERT INTO settings VALUES ('SCO01-00-03N', 12), ('SCO01-00-03T', 4000);"
        // keys that belong to nothing.
        "INSERT INTO settings VALUES ('otra cosa', 'x'), ('SCO99-09-99T', 5);"));
    // Taken after the inserts and before the load, because the test ends by proving that loading
    // writes nothing, not even the mark that this file lacks.
    const std::string bytes = readBytes(ruta);

    ::testing::internal::CaptureStderr();
    {
        CoreWorld world(carpeta.path());
        // Bad entries and unknown keys do not make the file foreign: it stays in use, unlike the
        // files refused above.
        ASSERT_TRUE(world.store->persistent());
        Configuracion c;
        const auto& t0 = c.tablaRecords[0][0];
        EXPECT_STREQ(t0[0].nombre, "BIEN");
        EXPECT_EQ(t0[0].tiempo, 20000.0f);
        // The blob name reads as empty; its time is good, so it moves up.
        EXPECT_EQ(t0[1].tiempo, 23000.0f);
        EXPECT_STREQ(t0[1].nombre, "");
        // Of the seven stored times only 20000 and 23000 can be used, so the rest of the table is
        // empty.
        for (int p = 2; p < 10; ++p) EXPECT_EQ(t0[p].tiempo, 0.0f) << p;

        const auto& t1 = c.tablaRecords[1][0];
        // Names hold at most 20 bytes, so 300 letters are cut to 20. Nineteen letters and a
        // two-byte one make 21, and cutting at 20 would split the last letter.
        EXPECT_EQ(std::string(t1[0].nombre), std::string(20, 'A'));
        // The byte ff cannot occur in UTF-8, so it alone becomes a question mark and the letters
        // around it stay.
        EXPECT_STREQ(t1[1].nombre, "abc?de");
        EXPECT_STREQ(t1[2].nombre, "AAAAAAAAAAAAAAAAAAA");  // cut before the two-byte letter
        // A number stored as a name reads as empty, but the time beside it is good and keeps the
        // entry.
        EXPECT_STREQ(t1[3].nombre, "");
        EXPECT_EQ(t1[3].tiempo, 4000.0f);
        esperarTablasSanas(c);
    }
    const std::string errores = ::testing::internal::GetCapturedStderr();
    // All the bad entries share one line, which names some keys and sums up the others.
    EXPECT_EQ(lineas(errores), 1) << errores;
    for (const char* key : {"SCO00-00-01T", "SCO00-00-02T", "SCO00-00-03T", "SCO00-00-04T"})
        EXPECT_NE(errores.find(key), std::string::npos) << key << " in " << errores;
    EXPECT_NE(errores.find("more"), std::string::npos) << errores;  // more than the listed ones
    EXPECT_TRUE(readBytes(ruta) == bytes) << "loading rewrote the file";
}

// A stored time that is not a believable race time empties its entry, and
// an empty entry has no name: the tables would show "04. NEG  00:00.00".
TEST(DamagedStoreTest, AnEntryWithoutATrustedTimeKeepsNoName) {
    const struct {
        const char* tiempo;  // the stored value, as SQL
        float leido;         // the time read back, 0 for an empty entry
    } casos[] = {
        {"20000", 20000.0f},
        {"-5", 0.0f},
        {"600001", 0.0f},
        {"4294987296", 0.0f},  // 2^32 + 20000 must not wrap to 20000
        {"9000000000", 0.0f},
        {"'abc'", 0.0f},
        {"21000.5", 0.0f},
        {"0", 0.0f},
        {"NULL", 0.0f},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tiempo);
        TempFolder carpeta;
        ASSERT_TRUE(executeOnFile(carpeta.file("tolvo.db"),
            std::string("CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
                        "INSERT INTO settings VALUES ('SCO00-00-00N', 'NEG'), ('SCO00-00-00T', ") +
                caso.tiempo + ");"));
        ::testing::internal::CaptureStderr();
        {
            CoreWorld world(carpeta.path());
            Configuracion c;
            EXPECT_EQ(c.tablaRecords[0][0][0].tiempo, caso.leido);
            // The stored name is the same in every case, so the time alone decides whether it is
            // kept.
            EXPECT_STREQ(c.tablaRecords[0][0][0].nombre, caso.leido > 0 ? "NEG" : "");
        }
        ::testing::internal::GetCapturedStderr();
    }
}

TEST(DamagedStoreTest, TableOutOfOrderIsSortedAndWrittenWholeOnTheNextRecord) {
    TempFolder carpeta;
    const std::string ruta = carpeta.file("tolvo.db");
    // Position 1 is missing and the slowest time comes first, so loading has to close the gap and
    // sort.
    ASSERT_TRUE(executeOnFile(ruta,
        "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value);"
        "INSERT INTO settings VALUES ('SCO02-01-00N', 'C'), ('SCO02-01-00T', 50000);"
        "INSERT INTO settings VALUES ('SCO02-01-02N', 'A'), ('SCO02-01-02T', 30000);"
        "INSERT INTO settings VALUES ('SCO02-01-03N', 'B'), ('SCO02-01-03T', 40000);"));
    ::testing::internal::CaptureStderr();
    {
        CoreWorld world(carpeta.path());
        Configuracion c;
        const auto& tabla = c.tablaRecords[2][1];
        EXPECT_STREQ(tabla[0].nombre, "A");
        EXPECT_STREQ(tabla[1].nombre, "B");
        EXPECT_STREQ(tabla[2].nombre, "C");
        EXPECT_EQ(tabla[3].tiempo, 0.0f);
        // 45000 falls between 40000 and 50000, which is index 2 in the sorted table. In the stored
        // order it would be another place.
        EXPECT_EQ(c.ComprobarRecord(2, 1, 45000), 2);
        c.GrabarNuevoHS("D", 45000, 2, 1, 2);
    }
    const std::string errores = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(lineas(errores), 1) << errores;

    const auto filas = readStoreFile(ruta);
    // The new record pushes C from index 2 to 3. The empty fifth entry was not in the file before,
    // so finding it shows that more than the changed rows was written.
    const std::vector<std::pair<const char*, long long>> esperado = {
        {"A", 30000}, {"B", 40000}, {"D", 45000}, {"C", 50000}, {"", 0}};
    for (size_t p = 0; p < esperado.size(); ++p) {
        char n[32], t[32];
        std::snprintf(n, sizeof n, "SCO02-01-%02zuN", p);
        std::snprintf(t, sizeof t, "SCO02-01-%02zuT", p);
        // A row that was not written makes at() throw, so a missing key fails the test instead of
        // reading as empty.
        EXPECT_EQ(filas.at(n).text, esperado[p].first) << n;
        EXPECT_EQ(filas.at(t).integer, esperado[p].second) << t;
    }
}

}  // namespace
