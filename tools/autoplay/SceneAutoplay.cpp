/*
 * Drives the real race scene through the engine's own input calls. On each hooked frame it first
 * looks for the end of the race, and otherwise reads the coin, asks the controller for a command
 * and sends it as a tilt reading and, if asked, a button tap. The first popup view seen fixes the
 * result, prints the line and may ask the engine to quit. The run function wraps this in a loop
 * with a frame limit and turns the result into an exit status.
 */
#include "tools/autoplay/SceneAutoplay.h"

#include <ostream>
#include <sstream>

#include "core/Configuracion.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "race/TolvoScene.h"
#include "tools/autoplay/AutoplayController.h"
#include "tools/autoplay/Observation.h"

SceneAutoplay::SceneAutoplay(Engine& engine, int course, int difficulty, bool kids, std::ostream* out)
    : engine_(engine),
      course_(course),
      difficulty_(difficulty),
      kids_(kids),
      out_(out),
      controller_(std::make_unique<AutoplayController>(course, difficulty, kids)) {}

SceneAutoplay::~SceneAutoplay() {
    if (attached_) {
        // The hook holds a pointer to this object, so it must be gone before the object is.
        engine_.setFrameHook(nullptr);
    }
}

void SceneAutoplay::attach() {
    attached_ = true;
    engine_.setFrameHook([this](std::int64_t frame) { onFrame(frame); });
}

TolvoScene* SceneAutoplay::runningRace() const {
    // The cast gives null when another kind of layer is running, and a race without its coin body
    // yet is treated the same way.
    TolvoScene* race = dynamic_cast<TolvoScene*>(engine_.scenes().getRunningLayer());
    return race != nullptr && race->cuerpoMoneda != nullptr ? race : nullptr;
}

bool SceneAutoplay::lookForEnd() {
    // Once a result is set the race is not read again, so the result line is written once however
    // often this is called.
    if (result_ == Running) {
        TolvoScene* race = runningRace();
        if (race != nullptr && race->modoVista != TolvoScene::VISTA_JUEGO) {
            finish(*race);
        }
    }
    return result_ != Running;
}

void SceneAutoplay::onFrame(std::int64_t) {
    // Comes before any input, so no tilt or tap reaches a race whose popup is open.
    if (lookForEnd()) {
        return;
    }
    TolvoScene* race = runningRace();
    if (race == nullptr) {
        return;
    }
    // In a running race only the off-course handling or the trap zone turn
    // the tilt input off.
    if (!kids_ && !race->isAccelerometerEnabled()) {
        // Never cleared again: it records that control was lost at some point, whatever the
        // result.
        dropped_ = true;
    }
    ++framesPlayed_;

    const Observation seen = Observation::fromBody(*race->cuerpoMoneda, race->xExtra, race->yExtra);
    const Command command = controller_->step(seen);
    Acceleration reading;
    reading.x = command.tiltX;
    engine_.tilt(reading);
    if (command.push == Command::Left) {
        tap(race->rectBotonIzquierdo.getMidX(), race->rectBotonIzquierdo.getMidY());
    } else if (command.push == Command::Right) {
        tap(race->rectBotonDerecho.getMidX(), race->rectBotonDerecho.getMidY());
    }
}

void SceneAutoplay::tap(float worldX, float worldY) {
    // The button centres are world coordinates while the touch calls take view coordinates. Press
    // and release follow at once, so no touch is left held into the next frame.
    const Point view = engine_.scenes().convertToView(Point(worldX, worldY));
    engine_.touchBegan(view);
    engine_.touchEnded(view);
}

void SceneAutoplay::finish(TolvoScene& race) {
    endView_ = race.modoVista;
    // Any view other than play or game over counts as finished.
    result_ = race.modoVista == TolvoScene::VISTA_GAMEOVER ? Lost : Finished;
    timeText_ = race.configuracion->actualizarCrono(race.relojInicio, race.relojActual, 0).texto;
    if (out_ != nullptr) {
        *out_ << resultLine() << std::endl;
    }
    if (quitOnEnd_) {
        // The quit status agrees with the return value of runSceneAutoplay: 0 finished, 1 lost.
        engine_.requestQuit(result_ == Finished ? 0 : 1);
    }
}

std::string SceneAutoplay::resultLine() const {
    std::ostringstream line;
    line << (result_ == Finished ? "finished" : result_ == Lost ? "lost" : "running")
         << " course=" << course_ << " difficulty=" << difficulty_
         << " mode=" << (kids_ ? "kids" : "timed") << " time=" << timeText_;
    return line.str();
}

int runSceneAutoplay(Engine& engine, int course, int difficulty, bool kids, std::ostream& out,
                     std::int64_t maxFrames) {
    SceneAutoplay player(engine, course, difficulty, kids, &out);
    player.attach();
    // Stops at the frame limit or on any quit request, not just the one made at the end of the
    // race.
    for (std::int64_t i = 0; i < maxFrames && !engine.quitRequested(); ++i) {
        engine.stepFrame();
    }
    // The last update allowed may be the one the race ended in.
    player.lookForEnd();
    // Still running here means the frames ran out or something else asked to quit; both count as
    // lost, with no race time to print.
    if (player.result() == SceneAutoplay::Running) {
        out << "lost course=" << course << " difficulty=" << difficulty
            << " mode=" << (kids ? "kids" : "timed") << " time=unfinished" << std::endl;
        return 1;
    }
    return player.result() == SceneAutoplay::Finished ? 0 : 1;
}
