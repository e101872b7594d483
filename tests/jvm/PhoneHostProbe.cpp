// Test-only JNI entries for the phone-host test: a GL ES context with no
// display (as a phone's surface view makes current on its render thread),
// the buttons of the running screen, the autoplay controller's answer to
// the running race, and pictures read back and compared.
#include <SDL.h>
#include <SDL_image.h>
#include <jni.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/Configuracion.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "popups/PopupPause.h"
#include "race/TolvoScene.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"
#include "tests/support/OffscreenGl.h"
#include "tools/autoplay/AutoplayController.h"
#include "tools/autoplay/Observation.h"
#include "tests/jvm/ProbeText.h"

namespace {


// The controller of the race that runs, and its last answer, updated at
// every update of the game through the engine's frame hook.
struct Pilot {
    std::unique_ptr<AutoplayController> controller;
    const TolvoScene* race = nullptr;
    double tilt = 0.0;
    Command::Push push = Command::None;  // asked for and not yet handed over
};
Pilot gPilot;

void steer() {
    Engine* engine = Engine::instance();
    TolvoScene* race = engine ? dynamic_cast<TolvoScene*>(engine->scenes().getRunningLayer())
                              : nullptr;
    if (race == nullptr || race->cuerpoMoneda == nullptr ||
        race->modoVista != TolvoScene::VISTA_JUEGO) {
        return;
    }
    if (race != gPilot.race) {
        Configuracion* c = race->configuracion;
        gPilot.controller =
            std::make_unique<AutoplayController>(c->escenario, c->dificultad, c->modoKids);
        gPilot.race = race;
    }
    const Command command = gPilot.controller->step(
        Observation::fromBody(*race->cuerpoMoneda, race->xExtra, race->yExtra));
    gPilot.tilt = command.tiltX;
    if (command.push != Command::None) gPilot.push = command.push;
}

Rect buttonRect(const std::string& name, bool& found) {
    found = true;
    Layer* layer = SceneManager::instance()->getRunningLayer();
    if (auto* menu = dynamic_cast<MenuPrincipal*>(layer); menu && name == "menu.play") {
        return menu->rectJugar;
    }
    if (auto* sel = dynamic_cast<SelEscenario*>(layer); sel && name == "selection.play") {
        return sel->rectJugar;
    }
    if (auto* race = dynamic_cast<TolvoScene*>(layer)) {
        if (name == "race.pause") return race->rectPausa;
        if (name == "race.left") return race->rectBotonIzquierdo;
        if (name == "race.right") return race->rectBotonDerecho;
        if (name == "pause.play") return race->popupPause->rectPlay;
    }
    found = false;
    return Rect();
}

SDL_Surface* loadRgb(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) return nullptr;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    return rgb;
}

}  // namespace

extern "C" JNIEXPORT jlong JNICALL Java_org_tolvo_test_PhoneProbe_glCreate(JNIEnv*, jclass,
                                                                          jint w, jint h) {
    char error[256] = "";
    OffscreenGl* gl = offscreenGlCreate(w, h, error, sizeof error);
    if (gl == nullptr) std::fprintf(stderr, "%s\n", error);
    return reinterpret_cast<jlong>(gl);
}

extern "C" JNIEXPORT void JNICALL Java_org_tolvo_test_PhoneProbe_glDestroy(JNIEnv*, jclass,
                                                                          jlong gl) {
    offscreenGlDestroy(reinterpret_cast<OffscreenGl*>(gl));
}

// The view point at the centre of a named button of the running screen, or
// null when the screen has no such button.
extern "C" JNIEXPORT jfloatArray JNICALL Java_org_tolvo_test_PhoneProbe_buttonCentre(
    JNIEnv* env, jclass, jstring name) {
    bool found = false;
    const Rect r = buttonRect(utf8(env, name), found);
    if (!found) return nullptr;
    const Point view = SceneManager::instance()->convertToView(Point(r.getMidX(), r.getMidY()));
    jfloatArray out = env->NewFloatArray(2);
    const jfloat xy[2] = {view.x, view.y};
    env->SetFloatArrayRegion(out, 0, 2, xy);
    return out;
}

extern "C" JNIEXPORT jstring JNICALL Java_org_tolvo_test_PhoneProbe_screen(JNIEnv* env, jclass) {
    Layer* layer = SceneManager::instance() ? SceneManager::instance()->getRunningLayer() : nullptr;
    std::string name = "none";
    if (dynamic_cast<MenuPrincipal*>(layer)) name = "MenuPrincipal";
    else if (dynamic_cast<SelEscenario*>(layer)) name = "SelEscenario";
    else if (auto* race = dynamic_cast<TolvoScene*>(layer))
        name = "TolvoScene:" + std::to_string(race->modoVista);
    else if (layer != nullptr) name = "other";
    return env->NewStringUTF(name.c_str());
}

// Starts steering: from now on each update of the game asks the
// controller what it would do.
extern "C" JNIEXPORT void JNICALL Java_org_tolvo_test_PhoneProbe_startPilot(JNIEnv*, jclass) {
    gPilot = Pilot();
    Engine::instance()->setFrameHook([](std::int64_t) { steer(); });
}

// The controller's answer: { its last tilt x in g, a push it asked for since
// the last call: 0 none, 1 left, 2 right }.
extern "C" JNIEXPORT jfloatArray JNICALL Java_org_tolvo_test_PhoneProbe_pilot(JNIEnv* env,
                                                                             jclass) {
    const jfloat answer[2] = {static_cast<jfloat>(gPilot.tilt),
                              static_cast<jfloat>(static_cast<int>(gPilot.push))};
    gPilot.push = Command::None;
    jfloatArray out = env->NewFloatArray(2);
    env->SetFloatArrayRegion(out, 0, 2, answer);
    return out;
}

extern "C" JNIEXPORT void JNICALL Java_org_tolvo_test_PhoneProbe_stopPilot(JNIEnv*, jclass) {
    if (Engine* engine = Engine::instance()) engine->setFrameHook(nullptr);
    gPilot = Pilot();
}

// Saves the frame as the engine draws it now (read back from the GL ES
// surface on the phone path).
extern "C" JNIEXPORT jboolean JNICALL Java_org_tolvo_test_PhoneProbe_screenshot(JNIEnv* env,
                                                                               jclass,
                                                                               jstring path) {
    Engine* engine = Engine::instance();
    return engine != nullptr && engine->saveScreenshot(utf8(env, path));
}

// Mean absolute difference per channel of two PNGs of one size, 0 to 255;
// -1 when they cannot be read or differ in size.
extern "C" JNIEXPORT jdouble JNICALL Java_org_tolvo_test_PhoneProbe_meanDifference(
    JNIEnv* env, jclass, jstring a, jstring b) {
    SDL_Surface* x = loadRgb(utf8(env, a));
    SDL_Surface* y = loadRgb(utf8(env, b));
    double result = -1;
    if (x != nullptr && y != nullptr && x->w == y->w && x->h == y->h) {
        double sum = 0;
        for (int row = 0; row < x->h; ++row) {
            const Uint8* p = static_cast<const Uint8*>(x->pixels) + row * x->pitch;
            const Uint8* q = static_cast<const Uint8*>(y->pixels) + row * y->pitch;
            for (int i = 0; i < x->w * 3; ++i) sum += std::abs(p[i] - q[i]);
        }
        result = sum / (static_cast<double>(x->w) * x->h * 3);
    }
    SDL_FreeSurface(x);
    SDL_FreeSurface(y);
    return result;
}
