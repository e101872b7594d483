// Test-only JNI entry that reaches the game's host bridge directly, so the
// JVM test can send an event with any value.
#include <jni.h>

#include <string>

#include "core/AndUtil.h"
#include "tests/jvm/ProbeText.h"

extern "C" JNIEXPORT void JNICALL Java_org_tolvo_test_Probe_enviarEvento(
    JNIEnv* env, jclass, jstring category, jstring action, jstring label, jint value) {
    const std::string c = utf8(env, category), a = utf8(env, action), l = utf8(env, label);
    AndUtil().enviarEvento(c.c_str(), a.c_str(), l.c_str(), value);
}
