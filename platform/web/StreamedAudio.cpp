/*
 * Holds back sound work whose file is still on its way and hands the rest straight to the wrapped
 * backend. Effects wait as paths in a set, music as a single pending request. settle() goes
 * through both and does the work whose file has come, so it has to be called regularly or a
 * waiting sound stays silent. Loads put off this way were already reported as successes, so a
 * later failure ends the game instead of returning an error.
 */
#include "platform/web/StreamedAudio.h"

#include <vector>

#include "engine/Fatal.h"
#include "platform/web/AssetArrival.h"

StreamedAudio::StreamedAudio(std::unique_ptr<AudioBackend> inner, AssetArrival& arrival)
    : inner_(std::move(inner)), arrival_(arrival) {}

bool StreamedAudio::written(const std::string& path) {
    const AssetArrival::State state = arrival_.state(path);
    if (state == AssetArrival::State::OnItsWay) {
        arrival_.want(path);
    }
    // A failed file gives true as well, so preload, play and loadMusic test for Failed before they
    // ask here.
    return state != AssetArrival::State::OnItsWay;
}

void StreamedAudio::failed(const std::string& path, const std::string& why) {
    fatalError("cannot load asset " + path + ": " + why);
}

bool StreamedAudio::preload(const std::string& path) {
    error_.clear();
    if (arrival_.state(path) == AssetArrival::State::Failed) {
        error_ = arrival_.failure(path);
        return false;
    }
    if (!written(path)) {
        // A set, so asking again for the same effect leaves one load to do.
        deferred_.insert(path);
        return true;
    }
    // This call does the load itself; an entry left behind would make settle() load it a second
    // time.
    deferred_.erase(path);
    return inner_->preload(path);
}

void StreamedAudio::loadDeferred(const std::string& path) {
    // erase returns how many entries it removed, so a path that was never put off, or is already
    // loaded, is not loaded here.
    if (deferred_.erase(path) != 0 && !inner_->preload(path)) {
        failed(path, inner_->lastError());
    }
}

void StreamedAudio::play(unsigned id, const std::string& path, bool loop) {
    if (arrival_.state(path) == AssetArrival::State::Failed) {
        failed(path, arrival_.failure(path));
    }
    if (!written(path)) {
        deferred_.insert(path);
        return;
    }
    // The file may have arrived after the last settle(), with its load still to do.
    loadDeferred(path);
    inner_->play(id, path, loop);
}

bool StreamedAudio::loadMusic(const std::string& path) {
    error_.clear();
    if (arrival_.state(path) == AssetArrival::State::Failed) {
        error_ = arrival_.failure(path);
        return false;
    }
    return !written(path) || inner_->loadMusic(path);
}

void StreamedAudio::playMusic(const std::string& path, bool loop) {
    if (!written(path)) {
        // What played before stops, as it would for the new music.
        inner_->pauseMusic();
        // Replaces any music that was waiting, so only the latest request can start.
        music_ = std::make_unique<Music>(Music{path, loop, false});
        return;
    }
    // Music still waiting from an earlier call must not start later over this one.
    music_.reset();
    inner_->playMusic(path, loop);
}

void StreamedAudio::pauseMusic() {
    if (music_) {
        music_->paused = true;
    }
    inner_->pauseMusic();
}

void StreamedAudio::resumeMusic() {
    if (music_) {
        music_->paused = false;
        // The file may have come during the pause, when settle() passes the music over, so it can
        // start right now.
        settle();
        return;
    }
    inner_->resumeMusic();
}

void StreamedAudio::settle() {
    // A copy, because loadDeferred erases from deferred_ while the loop runs.
    const std::vector<std::string> waiting(deferred_.begin(), deferred_.end());
    for (const std::string& path : waiting) {
        switch (arrival_.state(path)) {
            case AssetArrival::State::OnItsWay:
                break;
            case AssetArrival::State::Failed:
                // failed does not return, so control never falls into the next case.
                failed(path, arrival_.failure(path));
            case AssetArrival::State::Written:
                loadDeferred(path);
                break;
        }
    }
    if (!music_ || music_->paused) {
        return;
    }
    switch (arrival_.state(music_->path)) {
        case AssetArrival::State::OnItsWay:
            return;
        case AssetArrival::State::Failed:
            failed(music_->path, arrival_.failure(music_->path));
        case AssetArrival::State::Written:
            break;
    }
    // Copied first, since the reset frees the path and loop flag used below.
    const Music music = *music_;
    music_.reset();
    if (!inner_->loadMusic(music.path)) {
        failed(music.path, inner_->lastError());
    }
    inner_->playMusic(music.path, music.loop);
}

std::string StreamedAudio::lastError() const {
    return error_.empty() ? inner_->lastError() : error_;
}
