#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/SettingsStore.h"

struct sqlite3;
struct sqlite3_stmt;

// The persisted key/value store on SQLite: one table in <dataDir>/tolvo.db,
// and the recorded runs in a second one (made at the first run written).
//
// Every value lives in memory as well; gets are answered from memory and
// sets are written to the file when flush() (or commitBatch()) runs, in one
// transaction with a rollback journal and synchronous=FULL, so a flush that
// returns true is on disk and a crash leaves either all or none of it.
//
// Failures never take data away:
//  - a data folder that cannot be created: usable() is false and error()
//    holds one line naming the folder; the store prints nothing and works in
//    memory only. The caller decides whether to go on.
//  - a store file that cannot be opened or read (not a database, damaged,
//    unreadable, another program's database, a link to nothing, or held
//    locked by another program all through launch): the file is left as it
//    is, the store starts empty in memory, saves nothing this session and
//    says so in one line on stderr. usable() stays true.
//  - a file written by a newer version of the game: treated like another
//    program's database.
//  - a write that fails (read-only or full folder): the values stay in
//    memory for the session and are retried at the next flush; stderr says
//    so once.
//  - a run the runs table does not take: the values written beside it are
//    stored all the same, the run is dropped and stderr says so once. A runs
//    table without one row a key is never read or written (said at launch).
//  - stored values the game cannot trust: the game notes them with
//    noteIgnored() while it loads and the store reports them together in
//    one line on stderr at reportIgnored().
class SqliteSettingsStore : public SettingsStore {
public:
    explicit SqliteSettingsStore(const std::string& dataDir);
    ~SqliteSettingsStore() override;
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    std::string getStringForKey(const std::string& key,
                                const std::string& defaultValue = "") override;
    void setStringForKey(const std::string& key, const std::string& value) override;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) override;
    void setIntegerForKey(const std::string& key, int value) override;
    bool flush() override;
    void beginBatch() override;
    bool commitBatch() override;
    void noteIgnored(const std::string& key, const std::string& reason) override;
    void reportIgnored() override;
    void setWriteHook(WriteHook hook) override { hook_ = std::move(hook); }
    void setStoredHook(StoredHook hook) override { storedHook_ = std::move(hook); }
    bool refresh(const std::string& key) override;
    RunRead getRun(const std::string& key, Run& run) override;
    void setRun(const std::string& key, const Run& run) override;
    void dropRun(const std::string& key) override;

    // False only when the data folder could not be created.
    bool usable() const { return usable_; }
    // One line describing why the store is not backed by its file ("" when it is).
    const std::string& error() const { return error_; }
    // True when values are read from and written to the file.
    bool persistent() const { return db_ != nullptr; }
    const std::string& path() const { return path_; }

private:
    struct Value {
        enum Kind { Integer, Text, Other } kind = Other;
        long long integer = 0;
        std::string text;
    };

    enum class Load { Loaded, Busy, Foreign, Newer, Unreadable };

    static Value columnValue(sqlite3_stmt* stmt, int column);
    void open();
    bool pathIsUsable();
    void refuse(const std::string& why, const char* fileOutcome);
    Load load(std::string& problem);
    Load failure(std::string& problem);
    void createTable();
    bool verify(std::string& problem);
    long long pragmaInteger(const char* sql);
    bool loadAll(std::string& problem);
    bool writePending();
    // False when the whole write must fail; ghostProblem says why the runs
    // alone were left out.
    bool writeRuns(std::string& ghostProblem);
    // SQLITE_OK, or the code of the failure with problem saying it.
    int insertRuns(std::string& problem);
    void closeDb();
    void note(const std::string& key, const std::string& reason);

    sqlite3* db_ = nullptr;
    std::string dataDir_;
    std::string path_;
    std::string error_;
    bool usable_ = true;
    bool writeFailureReported_ = false;
    bool ghostFailureReported_ = false;
    bool runsRefused_ = false;  // the runs table holds no key constraint: left alone
    bool tableReady_ = false;  // the settings table exists in the file
    bool marked_ = false;      // the file carries our mark
    int batchDepth_ = 0;
    std::map<std::string, Value> values_;
    std::map<std::string, Value> pending_;
    std::map<std::string, Run> pendingRuns_;
    std::vector<std::string> ignored_;
    std::set<std::string> noted_;
    WriteHook hook_;
    StoredHook storedHook_;
};
