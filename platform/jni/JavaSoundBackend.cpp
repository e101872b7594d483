/*
 * Turns the engine's sound requests into calls of static Java methods. A request bound for Java
 * passes through host(), which finds the calling thread's JNIEnv and, on its first success, looks
 * up the class and its methods. Paths then become Java strings, the call is made, and an exception
 * it left is cleared before control returns. play files the host's id under the engine's id, in
 * loops_ or oneShots_, and stop takes it out again through forget.
 */
#include "platform/jni/JavaSoundBackend.h"

#include "engine/JniGlue.h"
#include "platform/RegularFile.h"
#include "platform/jni/JavaString.h"

namespace {

const char* const SOUND_CLASS = "org/tolvo/engine/TolvoSound";

// The Java side opens the file by name; check first, without blocking, that
// it is a plain file: a FIFO in the asset folder would hang fopen forever.
bool readable(const std::string& path) {
    std::string why;
    return RegularFile::readable(path, why);
}

// A Java exception must not stay pending in the engine's thread.
bool threw(JNIEnv* env) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    return true;
}

// A failed lookup leaves an exception pending, and host() goes straight on to the next lookup,
// which JNI does not allow in that state. So it is cleared here, and the null method stays in
// methods_ for the callers to test.
jmethodID staticMethod(JNIEnv* env, jclass type, const char* name, const char* signature) {
    jmethodID method = env->GetStaticMethodID(type, name, signature);
    if (method == nullptr) {
        threw(env);
    }
    return method;
}

}  // namespace

JavaSoundBackend::~JavaSoundBackend() {
    if (class_ == nullptr) {
        return;
    }
    if (JNIEnv* env = JniGlue::getEnv()) {
        env->DeleteGlobalRef(class_);
    }
}

JNIEnv* JavaSoundBackend::host() {
    JNIEnv* env = JniGlue::getEnv();
    if (env == nullptr) {
        return nullptr;  // no Java VM yet: looked up at a later request
    }
    if (!lookedUp_) {
        // Set before the search, so a class that is not found is searched for just once; later
        // requests fall through to the test of class_ at the end.
        lookedUp_ = true;
        jclass local = env->FindClass(SOUND_CLASS);
        if (local == nullptr) {
            threw(env);
            return nullptr;
        }
        // The local reference dies with the current native call. The global one keeps the class
        // loaded, and with it the method ids, between requests.
        class_ = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        if (class_ == nullptr) {
            threw(env);
            return nullptr;
        }
        const char* const pathOnly = "(Ljava/lang/String;)V";
        methods_.preload = staticMethod(env, class_, "preload", pathOnly);
        methods_.playEffect = staticMethod(env, class_, "playEffect", "(Ljava/lang/String;Z)I");
        methods_.stopEffect = staticMethod(env, class_, "stopEffect", "(I)V");
        methods_.stopAll = staticMethod(env, class_, "stopAll", "()V");
        methods_.playMusic = staticMethod(env, class_, "playMusic", "(Ljava/lang/String;Z)V");
        methods_.pauseMusic = staticMethod(env, class_, "pauseMusic", "()V");
        methods_.resumeMusic = staticMethod(env, class_, "resumeMusic", "()V");
    }
    return class_ != nullptr ? env : nullptr;
}

void JavaSoundBackend::callVoid(jmethodID Methods::*which) {
    JNIEnv* env = host();
    // Read after host(), because the first successful call of host() is what fills methods_.
    const jmethodID method = methods_.*which;
    if (env == nullptr || method == nullptr) {
        return;
    }
    env->CallStaticVoidMethod(class_, method);
    threw(env);
}

void JavaSoundBackend::callWithPath(jmethodID Methods::*which, const std::string& path,
                                    bool withLoop, bool loop) {
    JNIEnv* env = host();
    const jmethodID method = methods_.*which;
    if (env == nullptr || method == nullptr) {
        return;
    }
    jstring text = newJavaString(env, path);
    if (text == nullptr) {
        return;
    }
    // The arguments are variadic and go unchecked, so withLoop must agree with the signature the
    // method was looked up with: true for (String, boolean), false for (String).
    if (withLoop) {
        env->CallStaticVoidMethod(class_, method, text, static_cast<jboolean>(loop));
    } else {
        env->CallStaticVoidMethod(class_, method, text);
    }
    threw(env);
    env->DeleteLocalRef(text);
}

// The result speaks of the file alone: true is returned even when no Java class took the request.
bool JavaSoundBackend::preload(const std::string& path) {
    if (!readable(path)) {
        return false;
    }
    callWithPath(&Methods::preload, path, false, false);
    return true;
}

void JavaSoundBackend::play(unsigned id, const std::string& path, bool loop) {
    JNIEnv* env = host();
    if (env == nullptr || methods_.playEffect == nullptr) {
        return;
    }
    jstring text = newJavaString(env, path);
    if (text == nullptr) {
        return;
    }
    jint hostId = env->CallStaticIntMethod(class_, methods_.playEffect, text,
                                           static_cast<jboolean>(loop));
    if (threw(env)) {
        // After an exception the returned number means nothing, so it counts as "none".
        hostId = 0;
    }
    env->DeleteLocalRef(text);
    if (hostId == 0) {
        return;  // nothing plays: nothing to stop later
    }
    if (loop) {
        loops_[id] = hostId;
        return;
    }
    // With 64 kept, the 65th entry pushes out the oldest.
    oneShots_.emplace_back(id, hostId);
    if (oneShots_.size() > ONE_SHOTS_KEPT) {
        oneShots_.pop_front();
    }
}

// Loops are searched first, then the one-shots from the oldest on; one entry at most is removed. 0
// is free to mean "none" because play never files it.
jint JavaSoundBackend::forget(unsigned id) {
    auto loop = loops_.find(id);
    if (loop != loops_.end()) {
        const jint hostId = loop->second;
        loops_.erase(loop);
        return hostId;
    }
    for (auto it = oneShots_.begin(); it != oneShots_.end(); ++it) {
        if (it->first == id) {
            const jint hostId = it->second;
            oneShots_.erase(it);
            return hostId;
        }
    }
    return 0;
}

void JavaSoundBackend::stop(unsigned id) {
    // Done before the host is tested, so the entry goes even when Java cannot be called.
    const jint hostId = forget(id);
    JNIEnv* env = host();
    if (hostId == 0 || env == nullptr || methods_.stopEffect == nullptr) {
        return;
    }
    env->CallStaticVoidMethod(class_, methods_.stopEffect, hostId);
    threw(env);
}

void JavaSoundBackend::stopAll() {
    loops_.clear();
    oneShots_.clear();
    callVoid(&Methods::stopAll);
}

bool JavaSoundBackend::loadMusic(const std::string& path) { return readable(path); }

void JavaSoundBackend::playMusic(const std::string& path, bool loop) {
    callWithPath(&Methods::playMusic, path, true, loop);
    // Set whether or not the call got through; a later pause or resume meets the same tests in
    // callVoid.
    musicGiven_ = true;
}

// Before any music was given the host's player has nothing to pause or
// resume (a media player in its idle state may even refuse the call).
void JavaSoundBackend::pauseMusic() {
    if (musicGiven_) callVoid(&Methods::pauseMusic);
}

void JavaSoundBackend::resumeMusic() {
    if (musicGiven_) callVoid(&Methods::resumeMusic);
}
