#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tools/autoplay/CourseSim.h"

// Finds the places of a course where the coin can come to rest with the
// player still in control, and the dead ends among them: places from which
// no way of leaning ever ends the race.
//
// The places come from the start, from seeded random lean sequences, then
// from every move tried at every place found. A move is a lean held for up
// to two seconds, within which the coin must get off the place (or the race
// must end), then a lean held until the coin rests again, at another
// place, or the race ends.
// A place is live when such moves lead from it to a finish or to a loss
// (the coin off course, trapped, or out of the screen); the others are the
// dead ends, where a player can only wait for the five-minute loss.
class DeadEndChecker {
public:
    struct Place {
        float x, y, angle; // coin centre, course units; its turn, radians
    };
    struct Report {
        std::vector<Place> places;
        std::vector<Place> deadEnds;
    };

    // The leans tried, as accelerometer readings.
    static const std::vector<double>& leans();
    // A lean for some frames, then another until the coin rests.
    struct Move {
        double first;
        int frames;
        double then;
    };
    // Every lean for half a second, a second and two, then every lean.
    static const std::vector<Move>& moves();
    // Frames a lean has to get the coin moving (2 s).
    static constexpr int kMoveFrames = 120;
    // How far the coin must get from its place to have moved, course units.
    static constexpr float kMoved = 48.0f;

    DeadEndChecker(int course, int difficulty, bool kids,
                   CourseSim::Platforms platforms = nullptr);

    // Explores with `sequences` random lean sequences of up to `seconds`
    // each, then judges every place found.
    Report check(int sequences, int seconds);

private:
    enum Outcome { Ends, Rests, Stays };
    using Cell = std::pair<int, int>;

    std::unique_ptr<CourseSim> newSim() const;
    void explore(std::uint32_t seed, int frames);
    Outcome tryMove(const Place& from, const Move& move, Place& restedAt) const;
    // Adds a place unless one in the same cell is known; returns its index.
    int add(const Place& place);

    int course_;
    int difficulty_;
    bool kids_;
    CourseSim::Platforms platforms_;
    std::vector<Place> places_;
    std::map<Cell, int> byCell_;
};
