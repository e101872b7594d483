/*
 * Holds one process-wide VM pointer and resolves static Java methods through it. setJavaVM() has
 * to run first; until then getEnv() returns null and every lookup fails.
 */
#include "engine/JniGlue.h"

namespace {

JavaVM* g_javaVM = nullptr;

// Most JNI functions must not be called while an exception is pending, and a failed lookup raises
// one.
void clearPendingException(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

void JniGlue::setJavaVM(JavaVM* vm) {
    g_javaVM = vm;
}

JavaVM* JniGlue::getJavaVM() {
    return g_javaVM;
}

JNIEnv* JniGlue::getEnv() {
    if (g_javaVM == nullptr) return nullptr;
    void* env = nullptr;
    const jint status = g_javaVM->GetEnv(&env, JNI_VERSION_1_4);
    if (status == JNI_OK) return static_cast<JNIEnv*>(env);
    if (status != JNI_EDETACHED) return nullptr;
    JNIEnv* attached = nullptr;
    // A detached native thread is attached here and stays so, which lets its later calls take the
    // JNI_OK path.
    if (g_javaVM->AttachCurrentThread(reinterpret_cast<void**>(&attached), nullptr) != JNI_OK)
        return nullptr;
    return attached;
}

bool JniGlue::getStaticMethodInfo(JniMethodInfo& info, const char* className,
                                  const char* methodName, const char* signature) {
    // Reset first, so a failed lookup leaves null handles and not those of an earlier one.
    info = JniMethodInfo();
    JNIEnv* env = getEnv();
    if (env == nullptr) return false;

    jclass classID = env->FindClass(className);
    if (classID == nullptr) {
        clearPendingException(env);
        return false;
    }
    jmethodID methodID = env->GetStaticMethodID(classID, methodName, signature);
    if (methodID == nullptr) {
        clearPendingException(env);
        env->DeleteLocalRef(classID);
        return false;
    }
    info.env = env;
    // A local reference that passes to the caller, valid only on this thread.
    info.classID = classID;
    info.methodID = methodID;
    return true;
}
