// Test-only JNI entries that drive one JavaSoundBackend of the game
// library directly, so the JVM test sees what reaches the Java sound class.
#include <jni.h>

#include <string>

#include "platform/jni/JavaSoundBackend.h"

namespace {

// Made and destroyed by the driver while the VM is up: never by a static
// destructor at exit, when the VM is going away.
JavaSoundBackend* g_backend = nullptr;

// The text as real UTF-8 (not JNI's modified UTF-8), as the engine holds paths.
std::string utf8(JNIEnv* env, jstring text) {
    std::string out;
    const jsize length = env->GetStringLength(text);
    const jchar* units = env->GetStringChars(text, nullptr);
    for (jsize i = 0; units != nullptr && i < length; ++i) {
        char32_t point = units[i];
        if (point >= 0xD800 && point < 0xDC00 && i + 1 < length) {
            point = 0x10000 + ((point - 0xD800) << 10) + (units[++i] - 0xDC00);
        }
        if (point < 0x80) {
            out += static_cast<char>(point);
        } else if (point < 0x800) {
            out += static_cast<char>(0xC0 | (point >> 6));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            out += static_cast<char>(0xE0 | (point >> 12));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (point >> 18));
            out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (point & 0x3F));
        }
    }
    if (units != nullptr) env->ReleaseStringChars(text, units);
    return out;
}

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
