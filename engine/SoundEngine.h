#pragma once

#include <memory>
#include <set>
#include <string>

class AudioBackend;
class EventLog;

// Sound effects and background music. One instance, owned by the Engine.
// Every request is recorded in the EventLog; with no audio device the
// requests are accepted silently.
class SoundEngine {
public:
    static SoundEngine* instance();

    SoundEngine(std::unique_ptr<AudioBackend> backend, EventLog& log, std::string assetDir);
    ~SoundEngine();

    void preloadEffect(const std::string& file);
    // Plays an effect once or looping; returns its id (never 0).
    unsigned playEffect(const std::string& file, bool loop = false);
    void stopEffect(unsigned id);
    void stopAllEffects();

    void playBackgroundMusic(const std::string& file, bool loop = true);
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPlaying() const { return musicPlaying_; }

private:
    std::string resolve(const std::string& file) const;
    // Loads an effect into the backend once; a file it cannot load ends the
    // program with one line naming it.
    void ensureLoaded(const std::string& path);

    std::unique_ptr<AudioBackend> backend_;
    EventLog& log_;
    std::string assetDir_;
    unsigned nextId_ = 1;
    bool musicPlaying_ = false;
    bool musicStarted_ = false;
    std::set<std::string> loaded_;
};
