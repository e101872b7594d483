/*
 * Watches the running scene frame by frame and prints a result when play gives way to an ending
 * view, with running_ remembering that play was seen so that a lingering ending prints once.
 */
#include "app/RaceResults.h"

#include <ostream>

#include "core/Configuracion.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "race/TolvoScene.h"

void RaceResults::onFrame(Engine& engine) {
    auto* race = dynamic_cast<TolvoScene*>(engine.scenes().getRunningLayer());
    if (race == nullptr) {
        running_ = false;
        return;
    }
    const TolvoScene::Modos_vista view = race->modoVista;
    if (view == TolvoScene::VISTA_JUEGO) {
        running_ = true;
        return;
    }
    // A pause keeps running_ set, so the race can still end after resuming.
    if (view == TolvoScene::VISTA_PAUSA || !running_) {
        return;
    }
    running_ = false;
    Configuracion& c = *race->configuracion;
    out_ << (view == TolvoScene::VISTA_GAMEOVER ? "lost" : "finished") << " course=" << c.escenario
         << " difficulty=" << c.dificultad << " mode=" << (c.modoKids ? "kids" : "timed")
         << " time=" << c.actualizarCrono(race->relojInicio, race->relojActual, 0).texto
         << std::endl;
}
