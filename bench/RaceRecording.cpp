/*
 * Plays a course through once with the autoplay controller and keeps each frame's command, gravity
 * and resulting coin position. Recording and replay both go through deliverInput, so they share
 * one input path. The first request for a course plays a race in the shared game, so a caller
 * starts its own race after it.
 */
#include "bench/RaceRecording.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "bench/BenchGame.h"
#include "engine/Engine.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"
#include "tools/autoplay/AutoplayController.h"
#include "tools/autoplay/Observation.h"

namespace {

const int MAX_FRAMES = 20000;

RaceRecording record(int course) {
    RaceRecording recording;
    recording.course = course;
    GameHarness& game = BenchGame::game();
    TolvoScene* race = BenchGame::startRace(course);
    AutoplayController controller(course, 0, false);
    for (int i = 0; i < MAX_FRAMES && race->modoVista == TolvoScene::VISTA_JUEGO; ++i) {
        RaceRecording::Frame frame;
        frame.command = controller.step(
            Observation::fromBody(*race->cuerpoMoneda, race->xExtra, race->yExtra));
        deliverInput(*race, frame.command);
        // Read between the input and the step: this is the gravity the step is about to use, which
        // a bare world can set directly.
        frame.gravity = race->mundo->GetGravity();
        game.advance(1);
        frame.coinAfter = race->cuerpoMoneda->GetPosition();
        if (race->modoVista != TolvoScene::VISTA_JUEGO || !race->isAccelerometerEnabled()) {
            break;  // the finish (or a fall): not a frame of a running race
        }
        recording.frames.push_back(frame);
    }
    game.clearLog();
    // A recording of zero frames would leave the replay loops calling back() on an empty vector,
    // so a race this short ends the program.
    if (recording.frames.size() < 60) {
        std::fprintf(stderr, "tolvo_bench: the autoplay race of course %d ran only %zu frames\n",
                     course, recording.frames.size());
        std::exit(1);
    }
    return recording;
}

}  // namespace

const RaceRecording& RaceRecording::of(int course) {
    static std::map<int, RaceRecording> recordings;
    auto it = recordings.find(course);
    if (it == recordings.end()) {
        // Inserting into a std::map moves no element, so references handed out earlier stay valid
        // when another course is recorded.
        it = recordings.emplace(course, record(course)).first;
    }
    return it->second;
}

void deliverInput(TolvoScene& race, const Command& command) {
    GameHarness& game = BenchGame::game();
    Acceleration reading;
    reading.x = command.tiltX;
    game.engine().tilt(reading);
    if (command.push == Command::Left) {
        game.tap(race.rectBotonIzquierdo.getMidX(), race.rectBotonIzquierdo.getMidY());
    } else if (command.push == Command::Right) {
        game.tap(race.rectBotonDerecho.getMidX(), race.rectBotonDerecho.getMidY());
    }
}
