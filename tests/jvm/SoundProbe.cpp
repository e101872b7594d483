// Test-only JNI entries that drive one JavaSoundBackend of the game
// library directly, so the JVM test sees what reaches the Java sound class.
#include <jni.h>

#include <string>

#include "platform/jni/JavaSoundBackend.h"
#include "tests/jvm/ProbeText.h"

namespace {

// Made and destroyed by the driver while the VM is up: never by a static
// destructor at exit, when the VM is going away.
JavaSoundBackend* g_backend = nullptr;


}  // namespace

#define SOUND_PROBE(name) Java_org_tolvo_test_SoundProbe_##name

extern "C" {

JNIEXPORT void JNICALL SOUND_PROBE(reset)(JNIEnv*, jclass) {
    delete g_backend;
    g_backend = new JavaSoundBackend();
}

JNIEXPORT void JNICALL SOUND_PROBE(release)(JNIEnv*, jclass) {
    delete g_backend;
    g_backend = nullptr;
}

JNIEXPORT jboolean JNICALL SOUND_PROBE(preload)(JNIEnv* env, jclass, jstring path) {
    return g_backend->preload(utf8(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL SOUND_PROBE(play)(JNIEnv* env, jclass, jint id, jstring path, jboolean loop) {
    g_backend->play(static_cast<unsigned>(id), utf8(env, path), loop == JNI_TRUE);
}

JNIEXPORT void JNICALL SOUND_PROBE(stop)(JNIEnv*, jclass, jint id) {
    g_backend->stop(static_cast<unsigned>(id));
}

JNIEXPORT void JNICALL SOUND_PROBE(stopAll)(JNIEnv*, jclass) { g_backend->stopAll(); }

JNIEXPORT jboolean JNICALL SOUND_PROBE(loadMusic)(JNIEnv* env, jclass, jstring path) {
    return g_backend->loadMusic(utf8(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL SOUND_PROBE(playMusic)(JNIEnv* env, jclass, jstring path, jboolean loop) {
    g_backend->playMusic(utf8(env, path), loop == JNI_TRUE);
}

JNIEXPORT void JNICALL SOUND_PROBE(pauseMusic)(JNIEnv*, jclass) { g_backend->pauseMusic(); }

JNIEXPORT void JNICALL SOUND_PROBE(resumeMusic)(JNIEnv*, jclass) { g_backend->resumeMusic(); }

JNIEXPORT jboolean JNICALL SOUND_PROBE(hostFound)(JNIEnv*, jclass) {
    return g_backend->hostFound() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
