#include "platform/web/KeptStore.h"

KeptStore::KeptStore(std::unique_ptr<SettingsStore> store, void (*keep)())
    : store_(std::move(store)), keep_(keep) {
    // The game reaches the store through SettingsStore::instance(): this one.
    registerInstance(this);
}

KeptStore::~KeptStore() { unregisterInstance(this); }
