#include "platform/SqliteSettingsStore.h"

#include "engine/Fatal.h"
#include "platform/SaveFileIdentity.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

const char* const kFileName = "tolvo.db";
const size_t kListedIgnored = 8;
const char* const kLeftAsItIs = " and the file is left as it is";
// How long one statement waits for another copy of the game, and how often
// launch tries again before it gives up on the file.
const int kBusyMillis = 1000;
const int kLaunchAttempts = 3;

// Enough to tell whether opening changed the file.
struct FileStamp {
    bool exists = false;
    long long size = 0;
    long long modified = 0;
    bool operator==(const FileStamp& o) const {
        return exists == o.exists && size == o.size && modified == o.modified;
    }
};

FileStamp stampOf(const std::string& path) {
    FileStamp stamp;
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return stamp;
    stamp.exists = true;
    stamp.size = static_cast<long long>(info.st_size);
    stamp.modified = static_cast<long long>(info.st_mtim.tv_sec) * 1000000000LL + info.st_mtim.tv_nsec;
    return stamp;
}

// Runs a statement without results; returns the SQLite status.
int execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// SQLite's messages can run over several lines and quote names read from a
// damaged file; what the store prints stays one line of plain text.
std::string oneLine(std::string text) {
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = ' ';
    return text;
}

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    int status = SQLITE_OK;
    Statement(sqlite3* db, const char* sql) { status = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr); }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
};

}  // namespace

SqliteSettingsStore::SqliteSettingsStore(const std::string& dataDir) : dataDir_(dataDir) {
    registerInstance(this);
    open();
}

SqliteSettingsStore::~SqliteSettingsStore() {
    writePending();
    closeDb();
    unregisterInstance(this);
}

void SqliteSettingsStore::open() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path dir(dataDir_.empty() ? std::string(".") : dataDir_);
    fs::create_directories(dir, ec);
    if (!fs::is_directory(dir)) {
        usable_ = false;
        error_ = "cannot create the data folder " + dir.string() + ": " +
                 (ec ? ec.message() : std::string("not a folder"));
        return;
    }
    path_ = (dir / kFileName).string();
    if (!pathIsUsable()) return;

    // Opening never writes; the file is only written once it has been read
    // back whole.
    const FileStamp before = stampOf(path_);
    if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        const std::string problem = db_ ? sqlite3_errmsg(db_) : "out of memory";
        closeDb();
        refuse("cannot open the save file " + path_ + " (" + oneLine(problem) + ")",
               kLeftAsItIs);
        return;
    }
    sqlite3_busy_timeout(db_, kBusyMillis);

    // Another copy of the game may be writing the file right now: wait for
    // it a few times before giving up on the file for this session.
    std::string problem;
    Load result = Load::Busy;
    for (int attempt = 0; attempt < kLaunchAttempts && result == Load::Busy; ++attempt) {
        values_.clear();
        problem.clear();
        result = load(problem);
    }
    if (result == Load::Loaded) {
        execute(db_, "PRAGMA journal_mode=DELETE");
        execute(db_, "PRAGMA synchronous=FULL");
        if (runsRefused_)
            printError("the save file " + path_ +
                       " keeps its ghosts in a table without one row a record; records are "
                       "saved, ghosts are neither shown nor saved, and that table is left as it "
                       "is");
        return;
    }
    closeDb();
    values_.clear();
    problem = oneLine(problem);
    switch (result) {
        case Load::Busy:
            refuse("the save file " + path_ + " is in use by another program (" + problem + ")",
                   kLeftAsItIs);
            break;
        case Load::Foreign:
            refuse(path_ + " is not a Tolvo save file (" + problem + ")", kLeftAsItIs);
            break;
        case Load::Newer:
            refuse("the save file " + path_ + " is from a newer version of Tolvo (" + problem + ")",
                   kLeftAsItIs);
            break;
        default:
            // SQLite undoes a write a crash left unfinished as it opens the
            // file, even when it then fails to remove the journal.
            refuse("cannot read the save file " + path_ + " (" + problem + ")",
                   stampOf(path_) == before ? kLeftAsItIs
                                            : "; an unfinished earlier write was undone in the "
                                              "file from its journal, and the file is left so");
            break;
    }
}

bool SqliteSettingsStore::pathIsUsable() {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path_, ec);
    if (fs::is_symlink(link) && !fs::exists(path_, ec)) {
        // Opening would create the file the link points to, wherever that is.
        refuse("the save file " + path_ + " is a link to a missing file", "; no file is created");
        return false;
    }
    if (fs::exists(path_, ec) && !fs::is_regular_file(path_, ec)) {
        refuse("the save file " + path_ + " is not a regular file", kLeftAsItIs);
        return false;
    }
    return true;
}

void SqliteSettingsStore::refuse(const std::string& why, const char* fileOutcome) {
    error_ = why;
    printError(error_ + "; records start empty and nothing is saved this session" + fileOutcome);
}

SqliteSettingsStore::Load SqliteSettingsStore::load(std::string& problem) {
    if (!verify(problem)) return failure(problem);
    std::string why;
    switch (SaveFileIdentity::classify(db_, why)) {
        case SaveFileIdentity::Unknown:
            return failure(problem);
        case SaveFileIdentity::Foreign:
            problem = why;
            return Load::Foreign;
        case SaveFileIdentity::Newer:
            problem = why;
            return Load::Newer;
        case SaveFileIdentity::Empty:
            createTable();
            return Load::Loaded;  // nothing to read
        case SaveFileIdentity::Unmarked:
            tableReady_ = true;
            marked_ = false;  // taken over at its next write
            break;
        case SaveFileIdentity::Ours:
            tableReady_ = true;
            marked_ = true;
            break;
    }
    if (!loadAll(problem)) return failure(problem);
    switch (SaveFileIdentity::runsTable(db_)) {
        case SaveFileIdentity::UnknownRuns:
            return failure(problem);
        case SaveFileIdentity::UnsafeRuns:
            runsRefused_ = true;
            break;
        default:
            runsRefused_ = false;
            break;
    }
    return Load::Loaded;
}

SqliteSettingsStore::Load SqliteSettingsStore::failure(std::string& problem) {
    const int code = sqlite3_errcode(db_) & 0xff;
    if (problem.empty()) problem = sqlite3_errmsg(db_);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED ? Load::Busy : Load::Unreadable;
}

void SqliteSettingsStore::createTable() {
    // A folder we may not write to, or another copy of the game creating the
    // file at the same moment: the table is then made at the first write.
    const bool made = execute(db_, "BEGIN IMMEDIATE") == SQLITE_OK &&
                      SaveFileIdentity::createTable(db_) && SaveFileIdentity::mark(db_) &&
                      execute(db_, "COMMIT") == SQLITE_OK;
    if (!made && !sqlite3_get_autocommit(db_)) execute(db_, "ROLLBACK");
    tableReady_ = marked_ = made;
}

bool SqliteSettingsStore::verify(std::string& problem) {
    // integrity_check, not quick_check: an index that disagrees with its
    // table makes INSERT OR REPLACE overwrite the wrong rows.
    Statement check(db_, "PRAGMA integrity_check");
    if (check.status != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    int status = sqlite3_step(check.stmt);
    if (status != SQLITE_ROW) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    const unsigned char* verdict = sqlite3_column_text(check.stmt, 0);
    if (verdict == nullptr || std::string(reinterpret_cast<const char*>(verdict)) != "ok") {
        problem = "damaged: ";
        problem += verdict ? reinterpret_cast<const char*>(verdict) : "unknown";
        return false;
    }
    // SQLite reads missing bytes at the end as zeros; a file cut short
    // must not pass for a good one (after the check, which has already
    // rolled back any transaction a crash left open).
    const long long pageSize = pragmaInteger("PRAGMA page_size");
    const long long pageCount = pragmaInteger("PRAGMA page_count");
    std::error_code ec;
    const auto size = static_cast<long long>(std::filesystem::file_size(path_, ec));
    if (!ec && size > 0 &&
        (pageSize <= 0 || size % pageSize != 0 || size < pageSize * pageCount)) {
        problem = "truncated";
        return false;
    }
    return true;
}

long long SqliteSettingsStore::pragmaInteger(const char* sql) {
    Statement pragma(db_, sql);
    if (pragma.status != SQLITE_OK || sqlite3_step(pragma.stmt) != SQLITE_ROW) return -1;
    return sqlite3_column_int64(pragma.stmt, 0);
}

bool SqliteSettingsStore::loadAll(std::string& problem) {
    // Read whatever the table holds, also when the schema names it in an
    // unusual way ("Settings", a hand-edited type) and creating it above
    // found it there: writing into a table that was never read would lose
    // its records at the next launch.
    Statement select(db_, "SELECT key, value FROM settings");
    if (select.status != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    int status;
    while ((status = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const unsigned char* keyText = sqlite3_column_text(select.stmt, 0);
        if (keyText == nullptr) continue;
        const std::string key(reinterpret_cast<const char*>(keyText),
                              static_cast<size_t>(sqlite3_column_bytes(select.stmt, 0)));
        values_[key] = columnValue(select.stmt, 1);
    }
    if (status != SQLITE_DONE) {
        problem = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

SqliteSettingsStore::Value SqliteSettingsStore::columnValue(sqlite3_stmt* stmt, int column) {
    Value value;
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER:
            value.kind = Value::Integer;
            value.integer = sqlite3_column_int64(stmt, column);
            break;
        case SQLITE_TEXT: {
            value.kind = Value::Text;
            const unsigned char* text = sqlite3_column_text(stmt, column);
            const int bytes = sqlite3_column_bytes(stmt, column);
            if (text != nullptr)
                value.text.assign(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes));
            break;
        }
        default:
            value.kind = Value::Other;
            break;
    }
    return value;
}

bool SqliteSettingsStore::refresh(const std::string& key) {
    if (db_ == nullptr) return true;  // memory only: nobody else's values to see
    Statement select(db_, "SELECT value FROM settings WHERE key = ?1");
    if (select.status != SQLITE_OK) return false;
    sqlite3_bind_text(select.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int status = sqlite3_step(select.stmt);
    if (status == SQLITE_ROW)
        values_[key] = columnValue(select.stmt, 0);
    else if (status == SQLITE_DONE)
        values_.erase(key);
    else
        return false;
    return true;
}

std::string SqliteSettingsStore::getStringForKey(const std::string& key,
                                                 const std::string& defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (it->second.kind != Value::Text) {
        note(key, "not a text");
        return defaultValue;
    }
    return it->second.text;
}

void SqliteSettingsStore::setStringForKey(const std::string& key, const std::string& value) {
    Value stored;
    stored.kind = Value::Text;
    stored.text = value;
    values_[key] = stored;
    pending_[key] = stored;
}

int SqliteSettingsStore::getIntegerForKey(const std::string& key, int defaultValue) {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const Value& value = it->second;
    if (value.kind != Value::Integer) {
        note(key, "not an integer");
        return defaultValue;
    }
    if (value.integer < INT_MIN || value.integer > INT_MAX) {
        note(key, "integer out of range");
        return defaultValue;
    }
    return static_cast<int>(value.integer);
}

void SqliteSettingsStore::setIntegerForKey(const std::string& key, int value) {
    Value stored;
    stored.kind = Value::Integer;
    stored.integer = value;
    values_[key] = stored;
    pending_[key] = stored;
}

bool SqliteSettingsStore::flush() {
    if (batchDepth_ > 0) return true;  // written at commitBatch
    return writePending();
}

void SqliteSettingsStore::beginBatch() {
    ++batchDepth_;
}

bool SqliteSettingsStore::commitBatch() {
    if (batchDepth_ > 0) --batchDepth_;
    if (batchDepth_ > 0) return true;
    return writePending();
}

bool SqliteSettingsStore::writePending() {
    if (pending_.empty() && pendingRuns_.empty()) return true;
    if (db_ == nullptr) return false;  // memory only: said so when opening

    bool ok = execute(db_, "BEGIN IMMEDIATE") == SQLITE_OK;
    // A table launch could not create, and the mark of a file from before it.
    if (ok && !tableReady_) ok = SaveFileIdentity::createTable(db_);
    if (ok && !marked_) ok = SaveFileIdentity::mark(db_);
    // The hook sees the file as it is now and may add values to write.
    if (ok && hook_) ok = hook_();
    if (ok) {
        Statement insert(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)");
        ok = insert.status == SQLITE_OK;
        for (auto it = pending_.begin(); ok && it != pending_.end(); ++it) {
            sqlite3_reset(insert.stmt);
            sqlite3_clear_bindings(insert.stmt);
            sqlite3_bind_text(insert.stmt, 1, it->first.data(), static_cast<int>(it->first.size()),
                              SQLITE_TRANSIENT);
            if (it->second.kind == Value::Integer)
                sqlite3_bind_int64(insert.stmt, 2, it->second.integer);
            else
                sqlite3_bind_text(insert.stmt, 2, it->second.text.data(),
                                  static_cast<int>(it->second.text.size()), SQLITE_TRANSIENT);
            ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
        }
    }
    std::string ghostProblem;
    if (ok) ok = writeRuns(ghostProblem);
    if (ok) ok = execute(db_, "COMMIT") == SQLITE_OK;
    if (!ok) {
        const std::string problem = oneLine(sqlite3_errmsg(db_));
        if (!sqlite3_get_autocommit(db_)) execute(db_, "ROLLBACK");
        if (!writeFailureReported_) {
            writeFailureReported_ = true;
            printError("cannot write the save file " + path_ + " (" + problem +
                       "); new records are kept for this session only");
        }
        return false;
    }
    pending_.clear();
    pendingRuns_.clear();
    tableReady_ = marked_ = true;
    if (storedHook_) storedHook_();
    if (!ghostProblem.empty() && !ghostFailureReported_) {
        ghostFailureReported_ = true;
        printError("cannot write a ghost to the save file " + path_ + " (" + ghostProblem +
                   "); the record is saved without it");
    }
    return true;
}

bool SqliteSettingsStore::writeRuns(std::string& ghostProblem) {
    if (pendingRuns_.empty() || runsRefused_) return true;
    // In a savepoint of its own: a runs table this version cannot write
    // into (changed by hand, a view, a trigger that refuses rows) costs the
    // ghost, never the record written beside it. A full disk or a failing
    // device fails the whole write, as for the values.
    if (execute(db_, "SAVEPOINT runs") != SQLITE_OK) return false;
    std::string problem;
    const int code = insertRuns(problem);
    if (code == SQLITE_OK) return execute(db_, "RELEASE runs") == SQLITE_OK;
    const bool tablesFault = code == SQLITE_ERROR || code == SQLITE_CONSTRAINT ||
                             code == SQLITE_MISMATCH || code == SQLITE_TOOBIG;
    if (!tablesFault) return false;  // the caller rolls the whole write back
    ghostProblem = problem;
    return execute(db_, "ROLLBACK TO runs") == SQLITE_OK && execute(db_, "RELEASE runs") == SQLITE_OK;
}

int SqliteSettingsStore::insertRuns(std::string& problem) {
    if (execute(db_, "CREATE TABLE IF NOT EXISTS runs (key TEXT PRIMARY KEY NOT NULL, "
                     "format INTEGER NOT NULL, run BLOB NOT NULL)") != SQLITE_OK) {
        problem = oneLine(sqlite3_errmsg(db_));
        return sqlite3_errcode(db_) & 0xff;
    }
    Statement insert(db_, "INSERT OR REPLACE INTO runs (key, format, run) VALUES (?1, ?2, ?3)");
    bool ok = insert.status == SQLITE_OK;
    for (auto it = pendingRuns_.begin(); ok && it != pendingRuns_.end(); ++it) {
        sqlite3_reset(insert.stmt);
        sqlite3_bind_text(insert.stmt, 1, it->first.data(), static_cast<int>(it->first.size()),
                          SQLITE_TRANSIENT);
        sqlite3_bind_int(insert.stmt, 2, it->second.format);
        sqlite3_bind_blob(insert.stmt, 3, it->second.bytes.data(),
                          static_cast<int>(it->second.bytes.size()), SQLITE_TRANSIENT);
        ok = sqlite3_step(insert.stmt) == SQLITE_DONE;
    }
    if (ok) return SQLITE_OK;
    problem = oneLine(sqlite3_errmsg(db_));
    return sqlite3_errcode(db_) & 0xff;
}

SettingsStore::RunRead SqliteSettingsStore::getRun(const std::string& key, Run& run) {
    auto pending = pendingRuns_.find(key);
    if (pending != pendingRuns_.end()) {
        run = pending->second;
        return RunRead::Found;
    }
    if (db_ == nullptr || runsRefused_) return RunRead::None;
    // A store from before runs were kept has no table for them: no run.
    switch (SaveFileIdentity::runsTable(db_)) {
        case SaveFileIdentity::NoRuns:
            return RunRead::None;
        case SaveFileIdentity::UsableRuns:
            break;
        default:
            return RunRead::Unreadable;
    }
    Statement select(db_, "SELECT format, run FROM runs WHERE key = ?1");
    if (select.status != SQLITE_OK) return RunRead::Unreadable;
    sqlite3_bind_text(select.stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int status = sqlite3_step(select.stmt);
    if (status == SQLITE_DONE) return RunRead::None;
    if (status != SQLITE_ROW) return RunRead::Unreadable;
    const long long format = sqlite3_column_type(select.stmt, 0) == SQLITE_INTEGER
                                 ? sqlite3_column_int64(select.stmt, 0)
                                 : -1;
    run.format = format >= 0 && format <= INT_MAX ? static_cast<int>(format) : -1;
    const void* bytes = sqlite3_column_blob(select.stmt, 1);
    const int size = sqlite3_column_bytes(select.stmt, 1);
    run.bytes.assign(bytes ? static_cast<const char*>(bytes) : "", bytes ? static_cast<size_t>(size) : 0);
    return RunRead::Found;
}

void SqliteSettingsStore::setRun(const std::string& key, const Run& run) {
    pendingRuns_[key] = run;
}

void SqliteSettingsStore::dropRun(const std::string& key) {
    pendingRuns_.erase(key);
}

void SqliteSettingsStore::closeDb() {
    if (db_ != nullptr) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void SqliteSettingsStore::note(const std::string& key, const std::string& reason) {
    const std::string entry = key + " (" + reason + ")";
    if (noted_.insert(entry).second) ignored_.push_back(entry);
}

void SqliteSettingsStore::noteIgnored(const std::string& key, const std::string& reason) {
    note(key, reason);
}

void SqliteSettingsStore::reportIgnored() {
    if (ignored_.empty()) return;
    std::string list;
    for (size_t i = 0; i < ignored_.size() && i < kListedIgnored; ++i) {
        if (i > 0) list += ", ";
        list += ignored_[i];
    }
    if (ignored_.size() > kListedIgnored) {
        char more[48];
        std::snprintf(more, sizeof more, " and %zu more", ignored_.size() - kListedIgnored);
        list += more;
    }
    printError("save file " + path_ + ": ignored or repaired " + std::to_string(ignored_.size()) +
               " stored values it could not trust: " + list);
    ignored_.clear();
}
