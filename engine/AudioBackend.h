#pragma once

#include <string>

// What the SoundEngine needs from an audio device. Implemented by SdlAudio
// (platform/sdl: SDL_mixer), LazyAudio (platform: opens one at the first
// sound), SilentAudio (platform: no device; it still checks the files) and
// JavaSoundBackend (platform/jni: the phone's players through JNI). Paths
// are already resolved.
//
// Thread: every call on the host's frame thread (a backend may mix on a
// thread of its own). Lifetime: owned by the SoundEngine, which the Engine
// owns; destroyed before the platform session.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Returns false when the file cannot be loaded.
    virtual bool preload(const std::string& path) = 0;
    virtual void play(unsigned id, const std::string& path, bool loop) = 0;
    virtual void stop(unsigned id) = 0;
    virtual void stopAll() = 0;
    virtual void playMusic(const std::string& path, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    // Why the last preload or playMusic failed.
    virtual std::string lastError() const { return "cannot be read"; }
    // Returns false when the music file cannot be loaded (then nothing plays).
    virtual bool loadMusic(const std::string& path) {
        (void)path;
        return true;
    }
};
