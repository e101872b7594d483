#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/Configuracion.h"

class GameHarness;

// What must hold after every event the monkey gives the game:
//  - every high-score table is sorted, filled entries first, names whole;
//  - a table changes only by one insertion, of the time of a timed race that
//    finished (its "Ganadas" event) and has not been stored yet;
//  - in a race, the popup shown is exactly the one of the view mode, and the
//    race runs (update, tilt) only while no popup is open;
//  - every Node alive is in the running scene: a scene change, a restart or a
//    next course leaves nothing of the old tree behind;
//  - across a restart of the game the tables read back are the ones it had.
class MonkeyChecks {
public:
    explicit MonkeyChecks(GameHarness& game);

    // After the game has been booted again on the same data folder.
    std::string afterRestart();
    // "" when everything holds, else what does not.
    std::string afterEvent();

    int timedFinishes() const { return timedFinishes_; }
    int recordsStored() const { return recordsStored_; }
    int sceneChanges() const { return sceneChanges_; }

private:
    struct Finish {
        int course;
        int difficulty;
        int milliseconds;
    };
    using Table = Configuracion::Highscore[Configuracion::NUM_POSICIONES];

    std::string checkSorted() const;
    std::string checkTableChanges();
    std::string checkInsertion(int course, int difficulty, const Table& before, const Table& after);
    std::string checkRace() const;
    std::string checkNodes() const;
    void readLog();
    void snapshot();

    GameHarness& game_;
    Configuracion::Highscore tables_[Configuracion::NUM_ESCENARIOS][Configuracion::NUM_DIFICULTADES]
                                    [Configuracion::NUM_POSICIONES];
    std::vector<Finish> unstored_;
    std::size_t hostCallsSeen_ = 0;
    std::size_t scenesSeen_ = 0;
    bool sceneChanged_ = false;
    int timedFinishes_ = 0;
    int recordsStored_ = 0;
    int sceneChanges_ = 0;
};
