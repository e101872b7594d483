/*
 * Turns each game request into a static Java call on the host class, looked up by name and
 * signature every time. Requests without arguments share one helper; the event call marshals its
 * own strings.
 */
#include "core/AndUtil.h"

#include "engine/JniGlue.h"

namespace {

const char* const kClaseHost = "com/zembagames/tolvorace/Tolvo";
const char* const kFirmaSinArgumentos = "()V";
// Three strings and a long (J), returning void; the arguments passed must match this order and
// width.
const char* const kFirmaEvento = "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V";

// A Java exception thrown by the host method must not stay pending in the
// game's thread; the call is silent either way.
void descartarExcepcion(JNIEnv* env) {
    if (env->ExceptionCheck()) env->ExceptionClear();
}

}  // namespace

void AndUtil::showAd() {
    llamarSinArgumentos("showBanner");
}

void AndUtil::hideAd() {
    llamarSinArgumentos("hideBanner");
}

void AndUtil::salirJuego() {
    llamarSinArgumentos("salirJuego");
}

void AndUtil::enviarEvento(const char* categoria, const char* accion, const char* etiqueta,
                           int valor) {
    JniMethodInfo info;
    if (!JniGlue::getStaticMethodInfo(info, kClaseHost, "enviarEvento", kFirmaEvento)) return;

    // A null text reaches Java as an empty string.
    jstring jCategoria = info.env->NewStringUTF(categoria ? categoria : "");
    jstring jAccion = info.env->NewStringUTF(accion ? accion : "");
    jstring jEtiqueta = info.env->NewStringUTF(etiqueta ? etiqueta : "");

    // Variadic arguments are not converted to the signature's types, so the int must be widened to
    // 64 bits here.
    info.env->CallStaticVoidMethod(info.classID, info.methodID, jCategoria, jAccion, jEtiqueta,
                                   static_cast<jlong>(valor));
    descartarExcepcion(info.env);

    // Local references otherwise last until control returns to Java, so repeated calls could fill
    // their table.
    info.env->DeleteLocalRef(jCategoria);
    info.env->DeleteLocalRef(jAccion);
    info.env->DeleteLocalRef(jEtiqueta);
    info.env->DeleteLocalRef(info.classID);
}

// metodo must name a static void method without parameters, or the lookup fails.
void AndUtil::llamarSinArgumentos(const char* metodo) {
    JniMethodInfo info;
    if (!JniGlue::getStaticMethodInfo(info, kClaseHost, metodo, kFirmaSinArgumentos)) return;

    info.env->CallStaticVoidMethod(info.classID, info.methodID);
    descartarExcepcion(info.env);

    info.env->DeleteLocalRef(info.classID);
}
