/*
 * Answers JNI calls on the desktop with plain C++ functions placed in the JNIEnv and JavaVM
 * function tables. One static HostState holds those tables, the log, the exit callback, the
 * pending-exception flag and the references handed out. A caller finds the class, gets a method ID
 * and calls it; the three static call variants all end in dispatch, which logs the call and runs
 * the exit callback for salirJuego. install() fills the tables before the glue gets the VM, and
 * uninstall() takes it back and frees leftover references.
 */
#include "platform/DesktopHost.h"

#include <jni.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "engine/EventLog.h"
#include "engine/JniGlue.h"

namespace {

const char* const kHostClass = "com/zembagames/tolvorace/Tolvo";

struct HostMethod {
    const char* name;
    const char* signature;
};
// A jmethodID is the address of an entry in this table. The order is tied to kEnviarEvento and
// kSalirJuego, and the length to the loop in methodIndex.
const HostMethod kMethods[] = {
    {"showBanner", "()V"},
    {"hideBanner", "()V"},
    {"salirJuego", "()V"},
    {"enviarEvento", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"},
};
const int kEnviarEvento = 3;
const int kSalirJuego = 2;

// The objects this host hands out as local references.
struct HostClass : _jclass {};
// Derives from _jstring so that its address can travel as a jstring; these JNI types have no
// virtual destructor, so deletion needs the exact type.
struct HostString : _jstring {
    std::string utf8;
};

struct HostState {
    JNINativeInterface_ functions{};
    JNIInvokeInterface_ invoke{};
    JNIEnv env{};
    JavaVM vm{};
    EventLog* log = nullptr;
    std::function<void()> onExit;
    bool exceptionPending = false;
    _jthrowable pendingThrowable;
    // Keys are references not yet deleted, and this map owns the objects behind them.
    std::map<_jobject*, bool> liveRefs;  // value: is a string
    bool installed = false;
};

HostState& host() {
    static HostState state;
    return state;
}

// Compares addresses without reading through the ID, so null or a foreign value gives -1.
int methodIndex(jmethodID id) {
    for (int i = 0; i < 4; ++i)
        if (reinterpret_cast<jmethodID>(const_cast<HostMethod*>(&kMethods[i])) == id) return i;
    return -1;
}

// The reference is looked up before the cast, so a null, deleted or non-string one reads as empty
// text.
std::string stringValue(jstring str) {
    auto it = host().liveRefs.find(str);
    if (str == nullptr || it == host().liveRefs.end() || !it->second) return std::string();
    return static_cast<HostString*>(str)->utf8;
}

void dispatch(jmethodID id, jstring category, jstring action, jstring label, jlong value) {
    const int index = methodIndex(id);
    if (index < 0) return;
    EventLog::HostCall call;
    call.method = kMethods[index].name;
    if (index == kEnviarEvento) {
        call.category = stringValue(category);
        call.action = stringValue(action);
        call.label = stringValue(label);
        call.value = value;
    }
    // Logged before the exit callback, so salirJuego is on record by the time onExit runs.
    if (host().log) host().log->host(call);
    if (index == kSalirJuego && host().onExit) host().onExit();
}

// --- JNIEnv functions --------------------------------------------------------

jint JNICALL getVersion(JNIEnv*) {
    return JNI_VERSION_1_6;
}

jclass JNICALL findClass(JNIEnv*, const char* name) {
    if (name == nullptr || std::strcmp(name, kHostClass) != 0) {
        host().exceptionPending = true;  // NoClassDefFoundError
        return nullptr;
    }
    // Each lookup makes a new reference, which the caller gives up through DeleteLocalRef.
    HostClass* cls = new HostClass();
    host().liveRefs[cls] = false;
    return cls;
}

jmethodID JNICALL getStaticMethodID(JNIEnv*, jclass cls, const char* name, const char* sig) {
    if (cls != nullptr && name != nullptr && sig != nullptr) {
        for (const HostMethod& method : kMethods)
            if (std::strcmp(method.name, name) == 0 && std::strcmp(method.signature, sig) == 0)
                return reinterpret_cast<jmethodID>(const_cast<HostMethod*>(&method));
    }
    host().exceptionPending = true;  // NoSuchMethodError
    return nullptr;
}

void JNICALL callStaticVoidMethodV(JNIEnv*, jclass, jmethodID id, va_list args) {
    // Only enviarEvento passes arguments; reading them for another method would be undefined. The
    // order and types follow its signature: three strings, then a 64-bit value.
    if (methodIndex(id) == kEnviarEvento) {
        jstring category = va_arg(args, jstring);
        jstring action = va_arg(args, jstring);
        jstring label = va_arg(args, jstring);
        jlong value = va_arg(args, jlong);
        dispatch(id, category, action, label, value);
    } else {
        dispatch(id, nullptr, nullptr, nullptr, 0);
    }
}

void JNICALL callStaticVoidMethod(JNIEnv* env, jclass cls, jmethodID id, ...) {
    va_list args;
    va_start(args, id);
    callStaticVoidMethodV(env, cls, id, args);
    va_end(args);
}

void JNICALL callStaticVoidMethodA(JNIEnv*, jclass, jmethodID id, const jvalue* args) {
    // Without an argument array the event is still logged, with empty texts and value 0.
    if (methodIndex(id) == kEnviarEvento && args != nullptr) {
        dispatch(id, static_cast<jstring>(args[0].l), static_cast<jstring>(args[1].l),
                 static_cast<jstring>(args[2].l), args[3].j);
    } else {
        dispatch(id, nullptr, nullptr, nullptr, 0);
    }
}

jstring JNICALL newStringUTF(JNIEnv*, const char* utf) {
    if (utf == nullptr) return nullptr;
    HostString* str = new HostString();
    str->utf8 = utf;
    host().liveRefs[str] = true;
    return str;
}

jsize JNICALL getStringUTFLength(JNIEnv*, jstring str) {
    return static_cast<jsize>(stringValue(str).size());
}

const char* JNICALL getStringUTFChars(JNIEnv*, jstring str, jboolean* isCopy) {
    // The pointer leads into the HostString itself, so it holds until the reference is deleted and
    // releaseStringUTFChars has nothing to free.
    if (isCopy) *isCopy = JNI_FALSE;
    auto it = host().liveRefs.find(str);
    if (str == nullptr || it == host().liveRefs.end() || !it->second) return nullptr;
    return static_cast<HostString*>(str)->utf8.c_str();
}

void JNICALL releaseStringUTFChars(JNIEnv*, jstring, const char*) {}

void JNICALL deleteLocalRef(JNIEnv*, jobject obj) {
    auto it = host().liveRefs.find(obj);
    if (it == host().liveRefs.end()) return;
    // The flag picks the type to delete and must be read before erase ends the iterator.
    const bool isString = it->second;
    host().liveRefs.erase(it);
    if (isString)
        delete static_cast<HostString*>(static_cast<_jstring*>(obj));
    else
        delete static_cast<HostClass*>(static_cast<_jclass*>(obj));
}

jboolean JNICALL exceptionCheck(JNIEnv*) {
    return host().exceptionPending ? JNI_TRUE : JNI_FALSE;
}

jthrowable JNICALL exceptionOccurred(JNIEnv*) {
    // The throwable is not in liveRefs, so a caller's DeleteLocalRef on it does nothing.
    return host().exceptionPending ? &host().pendingThrowable : nullptr;
}

void JNICALL exceptionClear(JNIEnv*) {
    host().exceptionPending = false;
}

void JNICALL exceptionDescribe(JNIEnv*) {}

// --- JavaVM functions ----------------------------------------------------------

jint JNICALL getEnv(JavaVM*, void** penv, jint) {
    *penv = &host().env;
    return JNI_OK;
}

jint JNICALL attachCurrentThread(JavaVM*, void** penv, void*) {
    *penv = &host().env;
    return JNI_OK;
}

jint JNICALL detachCurrentThread(JavaVM*) {
    return JNI_OK;
}

jint JNICALL destroyJavaVM(JavaVM*) {
    return JNI_ERR;
}

// Entries not assigned here stay null, so code that starts using another JNI function needs its
// entry added first.
void buildTables(HostState& state) {
    JNINativeInterface_& f = state.functions;
    f.GetVersion = getVersion;
    f.FindClass = findClass;
    f.GetStaticMethodID = getStaticMethodID;
    f.CallStaticVoidMethod = callStaticVoidMethod;
    f.CallStaticVoidMethodV = callStaticVoidMethodV;
    f.CallStaticVoidMethodA = callStaticVoidMethodA;
    f.NewStringUTF = newStringUTF;
    f.GetStringUTFLength = getStringUTFLength;
    f.GetStringUTFChars = getStringUTFChars;
    f.ReleaseStringUTFChars = releaseStringUTFChars;
    f.DeleteLocalRef = deleteLocalRef;
    f.ExceptionCheck = exceptionCheck;
    f.ExceptionOccurred = exceptionOccurred;
    f.ExceptionClear = exceptionClear;
    f.ExceptionDescribe = exceptionDescribe;
    state.env.functions = &state.functions;

    JNIInvokeInterface_& i = state.invoke;
    i.GetEnv = getEnv;
    i.AttachCurrentThread = attachCurrentThread;
    i.AttachCurrentThreadAsDaemon = attachCurrentThread;
    i.DetachCurrentThread = detachCurrentThread;
    i.DestroyJavaVM = destroyJavaVM;
    state.vm.functions = &state.invoke;
}

}  // namespace

void DesktopHost::install(EventLog& log, std::function<void()> onExit) {
    HostState& state = host();
    JavaVM* current = JniGlue::getJavaVM();
    // The host's own VM passes this test, so a second install rebinds the log and callback.
    if (current != nullptr && current != &state.vm) return;
    buildTables(state);
    state.log = &log;
    state.onExit = std::move(onExit);
    state.exceptionPending = false;
    state.installed = true;
    JniGlue::setJavaVM(&state.vm);
}

void DesktopHost::uninstall() {
    HostState& state = host();
    if (!state.installed) return;
    // The glue is cleared only when it still points at this VM; another one set since stays.
    if (JniGlue::getJavaVM() == &state.vm) JniGlue::setJavaVM(nullptr);
    state.log = nullptr;
    state.onExit = nullptr;
    state.exceptionPending = false;
    state.installed = false;
    while (!state.liveRefs.empty()) deleteLocalRef(&state.env, state.liveRefs.begin()->first);
}

bool DesktopHost::installed() {
    return host().installed;
}

int DesktopHost::liveLocalRefs() {
    return static_cast<int>(host().liveRefs.size());
}
