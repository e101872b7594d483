/*
 * Logs each request before acting on it, resolves asset names to paths and hands the work to the
 * backend. Effects load on first use and are remembered by path, so a preload only moves that cost
 * earlier; music goes through loadMusic at every start. A file that fails to load goes to
 * fatalError.
 */
#include "SoundEngine.h"

#include "AssetPath.h"
#include "AudioBackend.h"
#include "EventLog.h"
#include "Fatal.h"

namespace {
SoundEngine* gSound = nullptr;
}

SoundEngine* SoundEngine::instance() { return gSound; }

SoundEngine::SoundEngine(std::unique_ptr<AudioBackend> backend, EventLog& log,
                         std::string assetDir)
    : backend_(std::move(backend)), log_(log), assetDir_(std::move(assetDir)) {
    gSound = this;
}

SoundEngine::~SoundEngine() {
    // A newer engine may have taken the pointer; its registration must survive this one's end.
    if (gSound == this) {
        gSound = nullptr;
    }
}

std::string SoundEngine::resolve(const std::string& file) const { return assetPath(assetDir_, file); }

void SoundEngine::ensureLoaded(const std::string& path) {
    if (loaded_.count(path) != 0) {
        return;
    }
    if (!backend_->preload(path)) {
        fatalError("cannot load asset " + path + ": " + backend_->lastError());
    }
    loaded_.insert(path);
}

void SoundEngine::preloadEffect(const std::string& file) {
    log_.sound({"preload", file, false, 0});
    ensureLoaded(resolve(file));
}

unsigned SoundEngine::playEffect(const std::string& file, bool loop) {
    const unsigned id = nextId_++;
    // Unsigned arithmetic wraps to 0 after the largest id; skipping it keeps 0 for log entries
    // that concern no single effect.
    if (nextId_ == 0) {
        nextId_ = 1;
    }
    log_.sound({"play", file, loop, id});
    const std::string path = resolve(file);
    ensureLoaded(path);
    backend_->play(id, path, loop);
    return id;
}

void SoundEngine::stopEffect(unsigned id) {
    log_.sound({"stop", "", false, id});
    backend_->stop(id);
}

void SoundEngine::stopAllEffects() {
    log_.sound({"stopAll", "", false, 0});
    backend_->stopAll();
}

void SoundEngine::playBackgroundMusic(const std::string& file, bool loop) {
    log_.sound({"music", file, loop, 0});
    const std::string path = resolve(file);
    if (!backend_->loadMusic(path)) {
        fatalError("cannot load asset " + path + ": " + backend_->lastError());
    }
    backend_->playMusic(path, loop);
    // Stays true through a pause, which is what lets a later resume reach the backend.
    musicStarted_ = true;
    musicPlaying_ = true;
}

void SoundEngine::pauseBackgroundMusic() {
    log_.sound({"pauseMusic", "", false, 0});
    backend_->pauseMusic();
    musicPlaying_ = false;
}

void SoundEngine::resumeBackgroundMusic() {
    log_.sound({"resumeMusic", "", false, 0});
    // Before any music has started, the request is logged but musicPlaying_ stays false.
    if (musicStarted_) {
        backend_->resumeMusic();
        musicPlaying_ = true;
    }
}
