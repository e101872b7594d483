/*
 * Shares one game harness among the benchmarks and brings it to the state they measure. The
 * harness is built on the first call of game(), which the other helpers go through. After
 * shutdown, references and race pointers taken earlier are dead, and the next call of game()
 * builds a new harness.
 */
#include "bench/BenchGame.h"

#include <memory>

#include "bench/RaceRecording.h"
#include "core/Configuracion.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"
#include "screens/SelEscenario.h"
#include "tests/support/GameHarness.h"

namespace BenchGame {
namespace {

std::unique_ptr<GameHarness>& instance() {
    static std::unique_ptr<GameHarness> harness;
    return harness;
}

}  // namespace

GameHarness& game() {
    std::unique_ptr<GameHarness>& harness = instance();
    if (!harness) {
        HarnessOptions options;
        options.width = WIDTH;
        options.height = HEIGHT;
        harness = std::make_unique<GameHarness>(options);
        // The intro fits the screen for every later screen.
        harness->advance(1);
    }
    return *harness;
}

Configuracion& config() { return *game().config(); }

Renderer& renderer() { return game().engine().renderer(); }

void shutdown() { instance().reset(); }

TolvoScene* startRace(int course) {
    game().startRace(course, 0, false, 0);
    return race();
}

TolvoScene* raceAtFrame(int course, std::size_t frame) {
    const RaceRecording& recording = RaceRecording::of(course);
    TolvoScene* running = startRace(course);
    // For frame 3 the commands 0, 1 and 2 are played, each before its step, and command 3 is still
    // to be delivered. A frame beyond the recording stops at its end.
    for (std::size_t i = 0; i < frame && i < recording.frames.size(); ++i) {
        deliverInput(*running, recording.frames[i].command);
        game().engine().stepFrame();
    }
    game().clearLog();
    return running;
}

TolvoScene* race() { return game().runningLayer<TolvoScene>(); }

void showLevelSelection() {
    Configuracion& c = config();
    c.modoKids = false;
    SceneManager& scenes = game().scenes();
    scenes.replaceScene(SelEscenario::scene(&c));
    // Applied here so that the new screen is in place without stepping a frame.
    scenes.applyPendingScene();
}

int courseWithMostFixtures() {
    int best = 0;
    for (int course = 1; course < TablasCursos::NUM_CURSOS; ++course) {
        // A tie keeps the lower course: counts of 5, 9 and 9 give course 1.
        if (TablasCursos::numeroPlataformas(course) > TablasCursos::numeroPlataformas(best)) {
            best = course;
        }
    }
    return best;
}

}  // namespace BenchGame
