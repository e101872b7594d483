#pragma once

#include <jni.h>

#include <string>

// A new local Java string with the text of a UTF-8 string. It goes through
// UTF-16, not JNI's modified UTF-8, so characters outside the Basic
// Multilingual Plane (emoji in a folder name) arrive intact; bytes that
// are not UTF-8 become U+FFFD. nullptr (with the exception cleared) when
// Java has no memory for it.
jstring newJavaString(JNIEnv* env, const std::string& utf8);
