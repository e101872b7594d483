// The library's entry points for the phone host: JNI_OnLoad, the renderer's
// native-init entry, and the calls through which the host renderer drives
// frames, input and the lifecycle.

#include <jni.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/GameApplication.h"
#include "engine/Engine.h"
#include "engine/EngineBackends.h"
#include "engine/Fatal.h"
#include "engine/FatalError.h"
#include "engine/JniGlue.h"
#include "engine/SceneManager.h"
#include "engine/SurfaceSize.h"
#include "engine/View.h"
#include "platform/phone/PhonePlatform.h"
#include "platform/phone/PhoneTilt.h"
#include "platform/phone/RenderThread.h"

namespace {

// A point in view points a touch can be at: a finite number near the
// surface (a host may report a finger a little beyond its edges).
bool usablePoint(float x, float y) {
    const float limit = 4.0f * static_cast<float>(SurfaceSize::kMaxSide);
    return std::fabs(x) <= limit && std::fabs(y) <= limit;  // false for NaN
}

// Built on the first native-init (unless the process already has an
// engine) and kept until the process ends, or until the game fails.
Engine* g_motor = nullptr;
GameApplication* g_aplicacion = nullptr;
// The picture's turn on the device, as the host last reported it.
int g_rotacion = 90;

Engine* motor() {
    return Engine::instance();
}

// The process is the host's: whatever the game cannot go on without (a
// missing asset, a surface it cannot draw) must not end it. The failure is
// logged in one line, what was built of the game goes, and the library
// stays inert until the next native-init tries again.
void desmontar() {
    if (g_motor == nullptr || g_motor != motor()) return;  // not ours to take down
    g_motor->scenes().purge();
    delete g_aplicacion;
    g_aplicacion = nullptr;
    delete g_motor;
    g_motor = nullptr;
}

template <typename Llamada>
void protegido(Llamada llamada) {
    const bool antes = setFatalErrorsThrow(true);
    try {
        llamada();
    } catch (const FatalError& fallo) {
        printError(std::string(fallo.what()) + "; the game waits for the next start");
        desmontar();
    }
    setFatalErrorsThrow(antes);
}

// A Java system property, or "" when it is not set (or Java says no).
std::string propiedadJava(JNIEnv* env, const char* nombre) {
    if (env == nullptr) return std::string();
    std::string valor;
    jclass sistema = env->FindClass("java/lang/System");
    jmethodID leer = sistema ? env->GetStaticMethodID(sistema, "getProperty",
                                                      "(Ljava/lang/String;)Ljava/lang/String;")
                             : nullptr;
    if (leer != nullptr) {
        jstring clave = env->NewStringUTF(nombre);
        jstring resultado = static_cast<jstring>(env->CallStaticObjectMethod(sistema, leer, clave));
        if (!env->ExceptionCheck() && resultado != nullptr) {
            if (const char* texto = env->GetStringUTFChars(resultado, nullptr)) {
                valor = texto;
                env->ReleaseStringUTFChars(resultado, texto);
            }
        }
        if (resultado) env->DeleteLocalRef(resultado);
        if (clave) env->DeleteLocalRef(clave);
    }
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (sistema) env->DeleteLocalRef(sistema);
    return valor;
}

// A folder from the property, else the environment variable, else the default.
std::string carpeta(JNIEnv* env, const char* propiedad, const char* variable,
                    const char* porDefecto) {
    std::string valor = propiedadJava(env, propiedad);
    if (valor.empty()) {
        const char* entorno = std::getenv(variable);
        if (entorno != nullptr) valor = entorno;
    }
    return valor.empty() ? std::string(porDefecto) : valor;
}

void crearMotor(JNIEnv* env, int ancho, int alto) {
    if (motor() != nullptr) return;
    EngineOptions opciones;
    opciones.windowWidth = ancho;
    opciones.windowHeight = alto;
    opciones.assetDir = carpeta(env, "tolvo.assets", "TOLVO_ASSETS", "assets");
    opciones.dataDir = carpeta(env, "tolvo.data", "TOLVO_DATA", "");
    g_motor = new Engine(opciones, PhonePlatform::make(opciones));
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    JniGlue::setJavaVM(vm);
    return JNI_VERSION_1_4;
}

extern "C" JNIEXPORT void JNICALL Java_org_tolvo_engine_TolvoRenderer_nativeInit(JNIEnv* env,
                                                                                 jobject /*thiz*/,
                                                                                 jint w, jint h) {
    // A native-init with a context current is the host's render thread,
    // even a new one (the app made its view again).
    const bool contexto = PhonePlatform::hasContext();
    RenderThread::Call llamada("nativeInit", contexto);
    if (!llamada) return;
    if (!contexto) {
        std::fprintf(stderr, "tolvo: nativeInit with no GL context current, nothing to draw "
                     "into; the game waits for the next start\n");
        std::fflush(stderr);
        return;
    }
    if (motor() == nullptr && !SurfaceSize::fits(w, h)) {
        std::fprintf(stderr, "tolvo: cannot draw on a surface of %dx%d (%s); the game waits "
                     "for the next start\n", static_cast<int>(w), static_cast<int>(h),
                     SurfaceSize::kRule);
        std::fflush(stderr);
        return;
    }
    protegido([&] {
        crearMotor(env, w, h);
        SceneManager* escenas = SceneManager::instance();
        if (!escenas->hasView()) {
            View::shared()->setFrameSize(static_cast<float>(w), static_cast<float>(h));
            g_aplicacion = new GameApplication();
            g_aplicacion->run();
        } else {
            // The surface was re-created: give the engine its drawing state
            // back, fitted to the new size, and touch nothing of the game's.
            PhonePlatform::surfaceRecreated(*motor(), w, h);
        }
    });
}

// Draws a frame every time: the host swaps after every call, and a frame
// not drawn would show an undefined buffer.
extern "C" JNIEXPORT void JNICALL Java_org_tolvo_engine_TolvoRenderer_nativeRender(JNIEnv*,
                                                                                   jobject) {
    RenderThread::Call llamada("nativeRender");
    if (!llamada) return;
    // The host's display frame: the updates of 1/60 s that the monotonic
    // time since the last frame asks for, then the frame.
    protegido([] {
        if (Engine* m = motor()) {
            const auto ahora = std::chrono::steady_clock::now().time_since_epoch();
            m->advance(std::chrono::duration_cast<std::chrono::nanoseconds>(ahora).count());
        }
    });
    // No game (it failed, or no start yet): a black frame rather than none.
    if (motor() == nullptr) PhonePlatform::clearSurface();
}

// Touches carry the host's pointer id, so that several fingers (both push
// buttons and the pause button) are held and let go each on its own. A
// touch at no usable point is not a touch: it does not begin, and it ends
// off the surface (the finger is let go and no button takes it).
extern "C" JNIEXPORT void JNICALL Java_org_tolvo_engine_TolvoRenderer_nativeTouchesBegin(
    JNIEnv*, jobject, jint puntero, jfloat x, jfloat y) {
    RenderThread::Call llamada("nativeTouchesBegin");
    if (!llamada || !usablePoint(x, y)) return;
    protegido([=] {
        if (Engine* m = motor()) m->touchBegan(Point(x, y), puntero);
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_tolvo_engine_TolvoRenderer_nativeTouchesEnd(
    JNIEnv*, jobject, jint puntero, jfloat x, jfloat y) {
    RenderThread::Call llamada("nativeTouchesEnd");
    if (!llamada) return;
    const Point donde = usablePoint(x, y) ? Point(x, y) : Point(-1.0f, -1.0f);
    protegido([=] {
        if (Engine* m = motor()) m->touchEnded(donde, puntero);
    });
}

// The picture's turn on the device (0, 90, 180, 270 degrees), for the
// accelerometer's axes; any other value is ignored.
extern "C" JNIEXPORT void JNICALL Java_org_tolvo_engine_TolvoRenderer_nativeDisplayRotation(
    JNIEnv*, jobject, jint grados) {
    RenderThread::Call llamada("nativeDisplayRotation");
    if (!llamada) return;
    if (grados == 0 || grados == 90 || grados == 180 || grados == 270) g_rotacion = grados;
}

// A reading as the phone's sensor gives it: m/s^2 along the device's axes.
// One that cannot be a tilt (PhoneTilt::plausible) is dropped.
extern "C" JNIEXPORT void JNICALL Java_org_tolvo_engine_TolvoRenderer_nativeAccelerometer(
    JNIEnv*, jobject, jfloat x, jfloat y, jfloat z) {
    RenderThread::Call llamada("nativeAccelerometer");
    if (!llamada || !PhoneTilt::plausible(x, y, z)) return;
    protegido([=] {
        if (Engine* m = motor()) m->tilt(PhoneTilt::toGame(x, y, z, g_rotacion));
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_tolvo_engine_TolvoRenderer_nativeOnPause(JNIEnv*,
                                                                                    jobject) {
    RenderThread::Call llamada("nativeOnPause");
    if (!llamada) return;
    protegido([] {
        if (Engine* m = motor()) m->enterBackground();
    });
}

extern "C" JNIEXPORT void JNICALL Java_org_tolvo_engine_TolvoRenderer_nativeOnResume(JNIEnv*,
                                                                                     jobject) {
    RenderThread::Call llamada("nativeOnResume");
    if (!llamada) return;
    protegido([] {
        if (Engine* m = motor()) m->enterForeground();
    });
}
