#pragma once

#include <jni.h>

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <utility>

#include "engine/AudioBackend.h"

// Sound through the phone host: every request becomes a call of a static
// method of the Java class org.tolvo.engine.TolvoSound (the engine's host
// glue, which hands it to the platform's sound pool and media player):
//   static void preload(String path)
//   static int  playEffect(String path, boolean loop)   the host's id, 0: none
//   static void stopEffect(int id)
//   static void stopAll()
//   static void playMusic(String path, boolean loop)
//   static void pauseMusic()
//   static void resumeMusic()
// A missing class or method makes that request silent: no crash and no
// Java exception left pending, as with the host bridge. An exception thrown
// by the Java side is cleared the same way.
//
// The class and its methods are looked up once, at the first request (the
// Java VM comes from JNI_OnLoad through JniGlue). That first request must
// come on a thread Java made (the host's render thread), so that the
// lookup sees the app's classes. Every request runs on the thread it is
// made on; the backend is not thread-safe (the engine calls it from its one
// render thread). Destroy it while the Java VM is up (not from a static
// destructor at exit): it lets go of its reference to the class.
//
// The engine's effect ids are its own; each is mapped to the id the host
// returned. A looping effect stays mapped until stopped; of the effects
// played once (they end by themselves), only the last ONE_SHOTS_KEPT can
// still be stopped.
//
// pauseMusic and resumeMusic reach the host only once music was given to
// it (playing or paused), never before the first playMusic.
//
// Files are checked here before the host is asked: preload and loadMusic
// fail for a file that cannot be read, so a missing sound is found on
// every machine, with or without the Java class.
class JavaSoundBackend : public AudioBackend {
public:
    static constexpr std::size_t ONE_SHOTS_KEPT = 64;

    JavaSoundBackend() = default;
    ~JavaSoundBackend() override;
    JavaSoundBackend(const JavaSoundBackend&) = delete;
    JavaSoundBackend& operator=(const JavaSoundBackend&) = delete;

    bool preload(const std::string& path) override;
    void play(unsigned id, const std::string& path, bool loop) override;
    void stop(unsigned id) override;
    void stopAll() override;
    bool loadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    std::string lastError() const override { return "no such file or not readable"; }

    // Whether the Java class was found (false until the first request).
    bool hostFound() const { return class_ != nullptr; }

private:
    struct Methods {
        jmethodID preload = nullptr;
        jmethodID playEffect = nullptr;
        jmethodID stopEffect = nullptr;
        jmethodID stopAll = nullptr;
        jmethodID playMusic = nullptr;
        jmethodID pauseMusic = nullptr;
        jmethodID resumeMusic = nullptr;
    };
    // The calling thread's JNIEnv once the class is found, else nullptr.
    JNIEnv* host();
    void callVoid(jmethodID Methods::*which);
    void callWithPath(jmethodID Methods::*which, const std::string& path, bool withLoop, bool loop);
    // The host's id of an engine effect, taken out of the map; 0 if none.
    jint forget(unsigned id);

    bool lookedUp_ = false;
    jclass class_ = nullptr;  // global reference
    Methods methods_;
    std::map<unsigned, jint> loops_;
    std::deque<std::pair<unsigned, jint>> oneShots_;
    bool musicGiven_ = false;  // playMusic was called: music plays or is paused
};
