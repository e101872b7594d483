/*
 * Searches a graph whose nodes are resting places and whose edges are moves between them. The
 * check begins with the start and the places random play reaches, then tries every move from every
 * place in a new simulation; a new resting place joins the same list and gets its own turn. A
 * place with a move that ends the race is live, and that mark spreads back along the edges.
 * Whatever stays unmarked is reported as a dead end.
 */
#include "tools/autoplay/DeadEndChecker.h"

#include <box2d/box2d.h>

#include <cmath>
#include <memory>

#include "race/TablasCursos.h"
#include "tools/autoplay/RestDetector.h"
#include "tools/autoplay/SeededRandom.h"

namespace {
// Places closer than this (course units) count as one.
const float kCell = 32.0f;
// Frames a held lean may take to bring the coin to rest again (20 s).
const int kSettleFrames = 1200;
// More places than any course has: a runaway search stops here.
const int kMostPlaces = 4000;

DeadEndChecker::Place placeOf(const CourseSim& sim, const Observation& seen) {
    return {sim.courseX(), sim.courseY(), seen.angle};
}
} // namespace

const std::vector<double>& DeadEndChecker::leans() {
    static const std::vector<double> all = {-0.5, -0.25, 0.0, 0.25, 0.5};
    return all;
}

// Built once, on first use: 5 first leans, 3 hold times and 5 second leans make 75 moves, each a
// separate simulation for every place.
const std::vector<DeadEndChecker::Move>& DeadEndChecker::moves() {
    static const std::vector<Move> all = [] {
        std::vector<Move> m;
        for (double first : leans()) {
            for (int frames : {30, 60, kMoveFrames}) {
                for (double then : leans()) m.push_back({first, frames, then});
            }
        }
        return m;
    }();
    return all;
}

DeadEndChecker::DeadEndChecker(int course, int difficulty, bool kids, CourseSim::Platforms platforms)
    : course_(course), difficulty_(difficulty), kids_(kids),
      platforms_(platforms != nullptr ? platforms : TablasCursos::plataformas[course]) {}

std::unique_ptr<CourseSim> DeadEndChecker::newSim() const {
    return std::make_unique<CourseSim>(course_, difficulty_, kids_, platforms_);
}

int DeadEndChecker::add(const Place& place) {
    // Floor keeps cells equal in size on both sides of zero; a plain cast would put -10 and 10
    // together. Cells have fixed borders: x = 95 falls in cell 2 and x = 97 in cell 3.
    const Cell cell(static_cast<int>(std::floor(place.x / kCell)),
                    static_cast<int>(std::floor(place.y / kCell)));
    const auto found = byCell_.find(cell);
    // The first place found stands for its whole cell, its angle included.
    if (found != byCell_.end()) return found->second;
    // With the list full there is no index to give, and the caller must check for -1.
    if (static_cast<int>(places_.size()) >= kMostPlaces) return -1;
    places_.push_back(place);
    byCell_[cell] = static_cast<int>(places_.size()) - 1;
    return byCell_[cell];
}

// A player who leans one way or the other for a while, at random, and
// never taps the push buttons.
void DeadEndChecker::explore(std::uint32_t seed, int frames) {
    SeededRandom random(seed);
    std::unique_ptr<CourseSim> sim = newSim();
    RestDetector rest;
    Command command;
    int holdFor = 0;
    bool noted = false;
    while (!sim->over() && !sim->lostControl() && sim->frames() < frames) {
        // The counter starts at zero, so the first pass already picks a lean.
        if (holdFor-- <= 0) {
            command.tiltX = leans()[random.below(static_cast<int>(leans().size()))];
            holdFor = static_cast<int>(random.between(15, 150));
        }
        sim->step(command);
        const Observation seen = sim->observe();
        if (!rest.step(seen)) {
            // Once the coin stirs, its next rest counts as a new one; until then a long rest is
            // added only once.
            noted = false;
        } else if (!noted && !sim->lostControl() && !sim->over()) {
            add(placeOf(*sim, seen));
            noted = true;
        }
    }
}

DeadEndChecker::Outcome DeadEndChecker::tryMove(const Place& from, const Move& move,
                                                Place& restedAt) const {
    std::unique_ptr<CourseSim> sim = newSim();
    sim->placeCoin(from.x, from.y, from.angle);
    Command command;
    RestDetector rest;
    bool moved = false;
    for (int frame = 0; frame < move.frames + kSettleFrames; ++frame) {
        command.tiltX = frame < move.frames ? move.first : move.then;
        sim->step(command);
        if (sim->over() || sim->lostControl()) return Ends;
        // Once set, this stays set, so a coin that rolls away and comes back still counts as
        // moved.
        moved = moved || std::hypot(sim->courseX() - from.x, sim->courseY() - from.y) > kMoved;
        // The limit is 120 frames whatever the hold time: a 30-frame move has its second lean for
        // the remaining 90 to get the coin going.
        if (!moved && frame >= kMoveFrames) return Stays;
        // The detector comes first in the condition because it must see every frame; behind the
        // other tests it would be skipped and its count would be wrong.
        if (rest.step(sim->observe()) && moved && frame >= move.frames) {
            restedAt = placeOf(*sim, sim->observe());
            return Rests;
        }
    }
    // A coin that moved but never settled in time also ends here, and gives no edge.
    return Stays;
}

DeadEndChecker::Report DeadEndChecker::check(int sequences, int seconds) {
    // The start, where every race begins at rest.
    add({TablasCursos::xInicial[course_], TablasCursos::Y_INICIAL, 0.0f});
    for (int s = 0; s < sequences; ++s) explore(static_cast<std::uint32_t>(s + 1), seconds * 60);

    // Every place leads somewhere under every lean; places found on the way
    // are judged too.
    std::vector<std::vector<int>> next;
    std::vector<bool> live;
    // The size is read again on each pass because add appends to the list being walked. The search
    // ends when no new place turns up or the list is full.
    for (std::size_t i = 0; i < places_.size(); ++i) {
        next.emplace_back();
        live.push_back(false);
        for (const Move& move : moves()) {
            Place restedAt{};
            const Outcome outcome = tryMove(places_[i], move, restedAt);
            // No break here: the remaining moves may still lead to places not yet known.
            if (outcome == Ends) live[i] = true;
            if (outcome != Rests) continue;
            const int j = add(restedAt);
            // A full list gives no edge, and an edge back to the same place could never make it
            // live.
            if (j >= 0 && j != static_cast<int>(i)) next[i].push_back(j);
        }
    }
    // Live spreads back along the moves until nothing changes.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < places_.size(); ++i) {
            if (live[i]) continue;
            for (int j : next[i]) {
                if (live[j]) {
                    live[i] = true;
                    changed = true;
                    break;
                }
            }
        }
    }
    Report report;
    report.places = places_;
    for (std::size_t i = 0; i < places_.size(); ++i) {
        if (!live[i]) report.deadEnds.push_back(places_[i]);
    }
    return report;
}
