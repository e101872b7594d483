#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/AudioBackend.h"

class AssetArrival;

// The page's sound while the game's files stream in; a sound not there yet
// never stops the game:
// - an effect preloaded before its file is written is asked for first and
//   loaded once it is;
// - an effect played before then plays nothing (and is asked for);
// - music asked for before its file is written starts when it is, if it is
//   still the music asked for and not paused by then (a resume starts it).
// Everything else goes to the backend it wraps.
//
// Thread and lifetime: those of the wrapped backend; the arrival outlives it.
class StreamedAudio : public AudioBackend {
public:
    StreamedAudio(std::unique_ptr<AudioBackend> inner, AssetArrival& arrival);

    // Once per display frame: loads what arrived since and starts the music
    // that waited for its file. A file that could not be fetched, or came
    // and cannot be loaded, ends the game (fatalError, one line naming it).
    void settle();

    bool preload(const std::string& path) override;
    void play(unsigned id, const std::string& path, bool loop) override;
    void stop(unsigned id) override { inner_->stop(id); }
    void stopAll() override { inner_->stopAll(); }
    bool loadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    std::string lastError() const override;

private:
    // Whether the file is written; one on its way is asked for.
    bool written(const std::string& path);
    [[noreturn]] void failed(const std::string& path, const std::string& why);
    void loadDeferred(const std::string& path);

    std::unique_ptr<AudioBackend> inner_;
    AssetArrival& arrival_;
    std::set<std::string> deferred_;  // preloads to do on arrival
    struct Music {
        std::string path;
        bool loop = false;
        bool paused = false;
    };
    std::unique_ptr<Music> music_;  // asked for, its file on its way
    std::string error_;
};
