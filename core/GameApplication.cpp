#include "core/GameApplication.h"

#include "core/Configuracion.h"
#include "engine/Clock.h"
#include "engine/SceneManager.h"
#include "engine/SoundEngine.h"
#include "engine/View.h"
#include "race/TolvoScene.h"
#include "screens/Intro.h"

GameApplication::GameApplication() = default;

GameApplication::~GameApplication() {
    delete configuracion;
    configuracion = nullptr;
}

std::vector<std::string> GameApplication::imagenesIniciales() { return Intro::imagenes(); }

bool GameApplication::applicationDidFinishLaunching() {
    SceneManager* escenas = SceneManager::instance();
    escenas->setView(View::shared());
    escenas->setFrameInterval(1.0 / 60);
    configuracion = new Configuracion();
    escenas->runWithScene(Intro::scene(configuracion));
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    // Only a running race is paused. A race whose popup is already open is
    // stopped anyway: its pause keeps the moment it began, and a game-over,
    // congratulations or record popup stays as it is (pausing over it would
    // let the player resume a race that has already ended).
    TolvoScene* carrera = configuracion ? configuracion->escenaCarrera : nullptr;
    if (carrera != nullptr && carrera->modoVista == TolvoScene::VISTA_JUEGO) {
        carrera->relojPausa = static_cast<double>(Clock::now());
        carrera->abrirPopup(TolvoScene::VISTA_PAUSA, true);
    }
    SceneManager::instance()->stopAnimation();
    SoundEngine::instance()->pauseBackgroundMusic();
}

void GameApplication::applicationWillEnterForeground() {
    SceneManager::instance()->startAnimation();
    if (configuracion != nullptr && configuracion->musicaActiva)
        SoundEngine::instance()->resumeBackgroundMusic();
}
