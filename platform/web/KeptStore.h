#pragma once

#include <memory>

#include "engine/SettingsStore.h"

// The record store of the page: the SQLite store in the folder kept in
// IndexedDB, whose every successful write (a flush, a committed batch) is
// written back to IndexedDB at once, so a record whose popup closed is there
// after a reload or a killed tab. Everything else is the SQLite store's.
class KeptStore : public SettingsStore {
public:
    // keep: writes the folder back (WebPage::keepData in the page).
    KeptStore(std::unique_ptr<SettingsStore> store, void (*keep)());
    ~KeptStore() override;
    KeptStore(const KeptStore&) = delete;
    KeptStore& operator=(const KeptStore&) = delete;

    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") override {
        return store_->getStringForKey(key, defaultValue);
    }
    void setStringForKey(const std::string& key, const std::string& value) override {
        store_->setStringForKey(key, value);
    }
    int getIntegerForKey(const std::string& key, int defaultValue = 0) override {
        return store_->getIntegerForKey(key, defaultValue);
    }
    void setIntegerForKey(const std::string& key, int value) override {
        store_->setIntegerForKey(key, value);
    }
    bool flush() override { return kept(store_->flush()); }
    void beginBatch() override { store_->beginBatch(); }
    bool commitBatch() override { return kept(store_->commitBatch()); }
    void noteIgnored(const std::string& key, const std::string& reason) override {
        store_->noteIgnored(key, reason);
    }
    void reportIgnored() override { store_->reportIgnored(); }
    void setWriteHook(WriteHook hook) override { store_->setWriteHook(std::move(hook)); }
    bool refresh(const std::string& key) override { return store_->refresh(key); }
    RunRead getRun(const std::string& key, Run& run) override { return store_->getRun(key, run); }
    void setRun(const std::string& key, const Run& run) override { store_->setRun(key, run); }
    void dropRun(const std::string& key) override { store_->dropRun(key); }

private:
    bool kept(bool written) {
        if (written) keep_();
        return written;
    }

    std::unique_ptr<SettingsStore> store_;
    void (*keep_)();
};
