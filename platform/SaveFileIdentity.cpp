/*
 * Decides from an open SQLite connection whether the file is a save file the game may use, and
 * writes the marks that decision rests on. classify() goes from cheap to costly: the two header
 * numbers first, then the list of schema objects, then the indexes of the settings table.
 * runsTable() asks the same index question of the ghosts' table through keyIsUnique(). A failed
 * read gives Unknown or UnknownRuns rather than a verdict, so the caller can try again.
 * createTable() and mark() write what classify() later accepts as Ours.
 */
#include "platform/SaveFileIdentity.h"

#include <sqlite3.h>

#include <strings.h>

#include <string>
#include <vector>

namespace {

// "Tolv" in the header's application_id field, and the format of the
// tables in user_version (both written by mark()).
const long long kApplicationId = 0x546F6C76;
const long long kFormat = 1;

// Owns one prepared statement for its scope. When preparing fails stmt stays null, so status must
// be checked before the first step; finalizing null does nothing.
struct Query {
    sqlite3_stmt* stmt = nullptr;
    int status = SQLITE_OK;
    Query(sqlite3* db, const char* sql) { status = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Query() { sqlite3_finalize(stmt); }
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;
    std::string text(int column) const {
        const unsigned char* t = sqlite3_column_text(stmt, column);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
};

// SQLite matches table and column names without regard to ASCII case, so "Settings" counts as
// "settings" here too.
bool sameName(const std::string& a, const char* b) { return strcasecmp(a.c_str(), b) == 0; }

}  // namespace

SaveFileIdentity::Kind SaveFileIdentity::classify(sqlite3* db, std::string& why) {
    long long applicationId = 0;
    long long format = 0;
    {
        Query pragma(db, "SELECT * FROM pragma_application_id, pragma_user_version");
        if (pragma.status != SQLITE_OK || sqlite3_step(pragma.stmt) != SQLITE_ROW) return Unknown;
        applicationId = sqlite3_column_int64(pragma.stmt, 0);
        format = sqlite3_column_int64(pragma.stmt, 1);
    }
    // Files from before the mark carry neither number.
    if ((applicationId != 0 && applicationId != kApplicationId) ||
        (applicationId == 0 && format != 0)) {
        why = "another program's database";
        return Foreign;
    }
    // Our id with format 0 passes as well and ends as Ours if its tables fit; format 2 stops here
    // as Newer.
    if (applicationId == kApplicationId && format != kFormat && format != 0) {
        why = "format " + std::to_string(format) + "; this version reads format " +
              std::to_string(kFormat);
        return Newer;
    }

    // Every object of the schema: an unmarked file of ours holds only the
    // settings table and its key index.
    bool settingsTable = false;
    bool otherObjects = false;
    {
        Query schema(db, "SELECT type, name, tbl_name FROM sqlite_master");
        if (schema.status != SQLITE_OK) return Unknown;
        int status;
        while ((status = sqlite3_step(schema.stmt)) == SQLITE_ROW) {
            const std::string type = schema.text(0);
            const std::string table = schema.text(2);
            // The index SQLite makes for the primary key is listed too, with settings as its
            // tbl_name, so it doesn't count as another object. A trigger or a view does.
            if (type == "table" && sameName(schema.text(1), "settings"))
                settingsTable = true;
            else if (!(type == "index" && sameName(table, "settings")))
                otherObjects = true;
            if (sameName(schema.text(1), "settings") && type != "table") {
                why = "its settings are not a table";
                return Foreign;
            }
        }
        if (status != SQLITE_DONE) return Unknown;
    }
    if (!settingsTable) {
        if (!otherObjects) return Empty;
        why = applicationId == 0 ? "another program's database" : "its settings table is missing";
        return Foreign;
    }
    // Extra objects are accepted only beside our id; runs, for one, is added by the store.
    if (applicationId == 0 && otherObjects) {
        why = "another program's database";
        return Foreign;
    }
    bool readFailed = false;
    if (!keyIsUnique(db, "settings", readFailed)) {
        if (readFailed) return Unknown;
        why = "its settings table does not keep one value per key";
        return Foreign;
    }
    return applicationId == kApplicationId ? Ours : Unmarked;
}

SaveFileIdentity::RunsTable SaveFileIdentity::runsTable(sqlite3* db) {
    {
        Query table(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'runs'");
        if (table.status != SQLITE_OK) return UnknownRuns;
        const int status = sqlite3_step(table.stmt);
        if (status == SQLITE_DONE) return NoRuns;
        if (status != SQLITE_ROW) return UnknownRuns;
    }
    bool readFailed = false;
    if (keyIsUnique(db, "runs", readFailed)) return UsableRuns;
    return readFailed ? UnknownRuns : UnsafeRuns;
}

bool SaveFileIdentity::keyIsUnique(sqlite3* db, const char* table, bool& readFailed) {
    // Writes replace the row of a key only when a unique index holds that
    // key alone; without one every write would add a duplicate row.
    std::vector<std::string> indexes;
    {
        // A partial index covers only some rows, so it can't promise one row for each key.
        Query list(db, "SELECT name FROM pragma_index_list(?1) "
                       "WHERE \"unique\" = 1 AND partial = 0");
        // Sets the flag and returns false in one step; callers must look at readFailed before they
        // take false as an answer.
        if (list.status != SQLITE_OK) return !(readFailed = true);
        sqlite3_bind_text(list.stmt, 1, table, -1, SQLITE_TRANSIENT);
        while (sqlite3_step(list.stmt) == SQLITE_ROW) indexes.push_back(list.text(0));
    }
    for (const std::string& index : indexes) {
        Query info(db, "SELECT name FROM pragma_index_info(?1)");
        if (info.status != SQLITE_OK) return !(readFailed = true);
        sqlite3_bind_text(info.stmt, 1, index.c_str(), -1, SQLITE_TRANSIENT);
        int columns = 0;
        bool onKey = false;
        while (sqlite3_step(info.stmt) == SQLITE_ROW) {
            ++columns;
            onKey = sameName(info.text(0), "key");
        }
        // UNIQUE(key, value) gives two columns and is passed over, since it still allows two rows
        // with one key.
        if (columns == 1 && onKey) return true;
    }
    return false;
}

// 1416588406 is kApplicationId in decimal and 1 is kFormat; change them together, or classify()
// turns away files marked here.
bool SaveFileIdentity::mark(sqlite3* db) {
    return sqlite3_exec(db, "PRAGMA application_id = 1416588406; PRAGMA user_version = 1",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SaveFileIdentity::createTable(sqlite3* db) {
    // TEXT PRIMARY KEY creates the unique index that keyIsUnique() looks for.
    return sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)",
                        nullptr, nullptr, nullptr) == SQLITE_OK;
}
