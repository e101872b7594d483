#pragma once

#include <jni.h>

#include <string>

// A Java string as real UTF-8 (not JNI's modified UTF-8), as the engine
// holds texts and paths; "" for null. For the test probes.
std::string utf8(JNIEnv* env, jstring text);
