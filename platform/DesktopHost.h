#pragma once

#include <functional>

class EventLog;

// The desktop stand-in for the phone's host application: a small native
// JavaVM/JNIEnv pair, built from jni.h's function tables, that knows the one
// host class "com/zembagames/tolvorace/Tolvo" and its four static methods.
// install() hands it to the JNI glue; every call is recorded in the log.
// salirJuego runs onExit; the banner calls show nothing and enviarEvento
// sends nothing anywhere. Any other class or method is not found, as with a
// real JVM.
class DesktopHost {
public:
    static void install(EventLog& log, std::function<void()> onExit);
    static void uninstall();

    // While a real JavaVM is held by the glue (the phone library, after
    // JNI_OnLoad) install() leaves it in place and does nothing.
    static bool installed();
    // Local references handed out and not yet deleted (for tests).
    static int liveLocalRefs();
};
