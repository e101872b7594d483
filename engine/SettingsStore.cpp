/*
 * Holds the pointer instance() returns; unregistering a store that another has since replaced
 * changes nothing.
 */
#include "SettingsStore.h"

namespace {
SettingsStore* gStore = nullptr;
}

SettingsStore* SettingsStore::instance() { return gStore; }

void SettingsStore::registerInstance(SettingsStore* store) { gStore = store; }

void SettingsStore::unregisterInstance(SettingsStore* store) {
    if (gStore == store) {
        gStore = nullptr;
    }
}
