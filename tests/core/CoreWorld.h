#pragma once

// The engine services the shared game state needs, without a window, a
// frame loop or the screens: a scene manager with a window size, a sound
// engine that records requests, the SQLite store in a folder of its own, and
// the desktop host for the bridge.

#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioBackend.h"
#include "engine/EventLog.h"
#include "engine/SceneManager.h"
#include "engine/SoundEngine.h"
#include "platform/DesktopHost.h"
#include "platform/SqliteSettingsStore.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFolder.h"

class AcceptingAudio : public AudioBackend {
public:
    bool preload(const std::string&) override { return true; }
    void play(unsigned, const std::string&, bool) override {}
    void stop(unsigned) override {}
    void stopAll() override {}
    void playMusic(const std::string&, bool) override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
};

class CoreWorld {
public:
    explicit CoreWorld(const std::string& dataDir, Size window = Size(1024, 768))
        : sound(std::make_unique<AcceptingAudio>(), log, "") {
        scenes.setWinSize(window);
        store = std::make_unique<SqliteSettingsStore>(dataDir);
        DesktopHost::install(log, [this] { ++exitRequests; });
    }
    ~CoreWorld() { DesktopHost::uninstall(); }

    std::vector<std::string> playedFiles() const {
        std::vector<std::string> files;
        for (const auto& request : log.sounds())
            if (request.action == "play") files.push_back(request.file);
        return files;
    }

    SceneManager scenes;
    EventLog log;
    SoundEngine sound;
    std::unique_ptr<SqliteSettingsStore> store;
    int exitRequests = 0;
};

// One stored value as the SQLite file holds it.
struct StoredValue {
    int type = 0;  // SQLITE_INTEGER, SQLITE_TEXT, ...
    long long integer = 0;
    std::string text;
    bool operator==(const StoredValue& o) const {
        return type == o.type && integer == o.integer && text == o.text;
    }
};

// Every row of the store file, read with a connection of its own.
inline std::map<std::string, StoredValue> readStoreFile(const std::string& path) {
    std::map<std::string, StoredValue> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, value FROM settings", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(stmt) == SQLITE_ROW) {
                StoredValue value;
                value.type = sqlite3_column_type(stmt, 1);
                if (value.type == SQLITE_INTEGER) value.integer = sqlite3_column_int64(stmt, 1);
                if (value.type == SQLITE_TEXT)
                    value.text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1));
                rows[reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))] = value;
            }
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return rows;
}

// Runs statements on the store file with a connection of its own.
inline bool executeOnFile(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}
