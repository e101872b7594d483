#pragma once

#include <jni.h>

// The engine's JNI glue: keeps the Java VM handle and looks up static
// methods. On the phone the VM is the host's, handed over by JNI_OnLoad; on
// the desktop it is the engine's own native host, which resolves the same
// class and method names to native handlers (platform/DesktopHost).
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniGlue {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();
    // Finds the class and the static method. On failure returns false, leaves
    // no pending Java exception and no local reference behind.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                    const char* methodName, const char* signature);
    // JNIEnv of the calling thread, or nullptr.
    static JNIEnv* getEnv();
};
