#include "app/QuickRace.h"

#include "core/Configuracion.h"
#include "core/GameApplication.h"
#include "engine/SceneManager.h"
#include "race/TolvoScene.h"
#include "screens/Intro.h"

void startQuickRace(GameApplication& game, int course, int difficulty, bool kids, int coin) {
    Configuracion* configuracion = game.getConfiguracion();
    configuracion->escenario = course;
    configuracion->dificultad = difficulty;
    configuracion->modoKids = kids;
    configuracion->moneda = coin;
    // The level selection notes itself before it hands over to the race.
    configuracion->pantallaAnterior = Configuracion::PANTALLA_SELECCION;
    // The race finds the effects loaded, as it would after the intro: none
    // is decoded in the middle of a race.
    Intro::precargarEfectos();
    SceneManager* scenes = SceneManager::instance();
    scenes->replaceScene(TolvoScene::scene(configuracion));
    scenes->applyPendingScene();
}

ReplayStart runStart(const LaunchOptions& options, const ReplayStart* replay) {
    if (replay != nullptr) {
        return *replay;
    }
    ReplayStart start;
    start.race = options.race;
    start.course = options.raceCourse;
    start.difficulty = options.raceDifficulty;
    start.kids = options.raceKids;
    return start;
}
