// Prints, for every course, the places where the coin comes to rest that no
// lean gets out of, and the newcomer's share of won races per difficulty.
//   course_survey [seeds]
#include <cstdio>
#include <cstdlib>

#include "race/TablasCursos.h"
#include "tools/autoplay/DeadEndChecker.h"
#include "tools/autoplay/NewcomerController.h"

int main(int argc, char** argv) {
    // The first argument sets the races per table cell, 60 by default.
    const int seeds = argc > 1 ? std::atoi(argv[1]) : 60;
    std::printf("Newcomer wins out of %d seeds (timed races)\n", seeds);
    std::printf("| Course | Easy | Medium | Tolvo |\n|---|---|---|---|\n");
    for (int course = 0; course < TablasCursos::NUM_CURSOS; ++course) {
        std::printf("| %d |", course);
        for (int difficulty = 0; difficulty < 3; ++difficulty) {
            int won = 0;
            // The same seeds play every course and difficulty, so the cells compare the same
            // players.
            for (int s = 1; s <= seeds; ++s) {
                if (NewcomerController::wins(course, difficulty, false, static_cast<unsigned>(s))) ++won;
            }
            // Adding half the divisor rounds to the nearest percent: 40 wins of 60 give 4030 / 60
            // = 67, where plain division gives 66.
            std::printf(" %d %% |", (100 * won + seeds / 2) / seeds);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    // A second argument, whatever its value, stops after the table and skips the dead-end search.
    if (argc > 2) return 0;
    for (int course = 0; course < TablasCursos::NUM_CURSOS; ++course) {
        for (int mode = 0; mode < 4; ++mode) {
            // Modes 0 to 2 are the timed difficulties; mode 3 is practice, run at difficulty 0.
            const bool kids = mode == 3;
            const int difficulty = kids ? 0 : mode;
            DeadEndChecker checker(course, difficulty, kids);
            // Forty random sequences of up to 60 seconds each, with a new checker so places of
            // different modes never mix.
            const DeadEndChecker::Report report = checker.check(40, 60);
            std::printf("course %d %s: %zu rest places, %zu dead ends\n", course,
                        kids ? "practice" : difficulty == 0 ? "easy" : difficulty == 1 ? "medium" : "tolvo",
                        report.places.size(), report.deadEnds.size());
            for (const DeadEndChecker::Place& p : report.deadEnds) {
                std::printf("  dead end at (%.0f, %.0f)\n", p.x, p.y);
            }
            std::fflush(stdout);
        }
    }
    return 0;
}
