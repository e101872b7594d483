#pragma once

#include <functional>
#include <string>

// The persisted key/value store. One instance, owned by the Engine; the
// SQLite implementation lives in platform/.
class SettingsStore {
public:
    static SettingsStore* instance();

    virtual ~SettingsStore() = default;

    virtual std::string getStringForKey(const std::string& key,
                                        const std::string& defaultValue = "") = 0;
    virtual void setStringForKey(const std::string& key, const std::string& value) = 0;
    virtual int getIntegerForKey(const std::string& key, int defaultValue = 0) = 0;
    virtual void setIntegerForKey(const std::string& key, int value) = 0;
    // Makes every set so far durable. Returns false when it could not.
    virtual bool flush() = 0;

    // Groups the sets and flushes between begin and commit into one atomic
    // write: after a crash either all of them are stored or none.
    virtual void beginBatch() {}
    virtual bool commitBatch() { return flush(); }

    // Loader hook for damaged or hand-edited saves: the game notes each
    // stored value it did not trust (or had to repair) while it loads, and
    // the store reports them all in one line on stderr at reportIgnored().
    // The game itself never prints.
    virtual void noteIgnored(const std::string& key, const std::string& reason) {
        (void)key;
        (void)reason;
    }
    virtual void reportIgnored() {}

    // Another copy of the game may share the file and store values between
    // our writes. The hook runs inside every write transaction, before the
    // values set so far go to the file, while no other writer can come in:
    // it may call refresh() and the setters, never flush(). A hook that
    // returns false abandons that write (the values are retried later).
    using WriteHook = std::function<bool()>;
    virtual void setWriteHook(WriteHook hook) { (void)hook; }
    // Runs once a write the hook took part in is in the file.
    using StoredHook = std::function<void()>;
    virtual void setStoredHook(StoredHook hook) { (void)hook; }
    // Replaces the value of the key in memory by the one the file holds now
    // (or by none when the file has none). Only meaningful inside the write
    // hook; false when the file could not be read.
    virtual bool refresh(const std::string& key) {
        (void)key;
        return true;
    }

    // Recorded runs, kept beside the values in a table of their own: one row
    // a key, each with the format number of its bytes. A run set here goes
    // to the file with the values, in the same write transaction.
    struct Run {
        int format = 0;  // -1 when the row's format is not a whole number
        std::string bytes;
    };
    enum class RunRead { Found, None, Unreadable };
    // The run the file holds now (or the one set and not written yet).
    virtual RunRead getRun(const std::string& key, Run& run) {
        (void)key;
        (void)run;
        return RunRead::None;
    }
    virtual void setRun(const std::string& key, const Run& run) {
        (void)key;
        (void)run;
    }
    // Forgets a run set since the last write; the write hook may call it.
    virtual void dropRun(const std::string& key) { (void)key; }

protected:
    static void registerInstance(SettingsStore* store);
    static void unregisterInstance(SettingsStore* store);
};
