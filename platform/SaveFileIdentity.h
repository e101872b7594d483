#pragma once

#include <string>

struct sqlite3;

// Tells a Tolvo save file from any other SQLite database before the store
// reads or writes it. Our files carry the game's application_id and the
// format number in user_version; files made before the mark existed hold
// nothing but a settings table keyed by name, and are taken over (marked at
// their next write). Anything else belongs to somebody else, and a file of
// a later format to a newer version of the game: neither is ever changed.
class SaveFileIdentity {
public:
    enum Kind {
        Empty,     // no schema yet: a new file
        Ours,      // marked as ours
        Unmarked,  // an older save file of ours, not marked yet
        Foreign,   // another program's database, or a settings table we cannot use safely
        Newer,     // ours, in a format a newer version of the game writes
        Unknown    // the schema could not be read (busy or damaged): see the connection's error
    };

    enum RunsTable {
        NoRuns,      // none yet: made at the first run written
        UsableRuns,  // one row a key
        UnsafeRuns,  // a write would add a row beside the one read
        UnknownRuns  // the schema could not be read
    };

    // Looks at the schema and the header fields; reads only. why gets a
    // short reason for Foreign and Newer.
    static Kind classify(sqlite3* db, std::string& why);
    // Whether the recorded runs' table can take writes; reads only.
    static RunsTable runsTable(sqlite3* db);
    // Writes the mark; call inside a write transaction.
    static bool mark(sqlite3* db);
    // Creates the settings table unless the file has it.
    static bool createTable(sqlite3* db);

private:
    static bool keyIsUnique(sqlite3* db, const char* table, bool& readFailed);
};
