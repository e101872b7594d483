#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>

#include "engine/Point.h"

class GameHarness;
class MonkeyChecks;

// Where a monkey session went: screens, race view modes and the record
// keyboard it reached.
struct MonkeyCoverage {
    std::set<std::string> screens;
    std::set<int> raceModes;
    long keyboardTouches = 0;
    long swipes = 0;
    long stalls = 0;
    long backgrounds = 0;
    long restarts = 0;
    int recordsStored = 0;
    int timedFinishes = 0;
};

// A seeded random player. Each event is one of: a tap anywhere, a tap on a
// button of the screen shown (any visible sprite, the race and popup
// rectangles, keys of the record keyboard and its accept corner), a swipe,
// a touch that only begins or only ends (so that one touch can begin on one
// screen and end on another), a tilt, going to the background or coming back,
// a run of frames, a stall (the clock jumps seconds or minutes within one
// frame), or a restart of the whole game. Two helpers put the coin into the
// finish or below the screen of a running race, because random tilting
// hardly ever ends a race. After every event the MonkeyChecks must hold.
//
// A session is fixed by its seed: the same seed and event count replay the
// same events against the same game.
class Monkey {
public:
    explicit Monkey(std::uint64_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    // Runs events until the count is reached or a check fails; returns false
    // on a failure, described by failure() together with the last events.
    bool run(long events);
    const std::string& failure() const { return failure_; }
    long eventsRun() const { return eventsRun_; }
    MonkeyCoverage coverage() const;

private:
    void fillTables();
    void step();
    void note(const std::string& event);
    void fail(const std::string& problem);

    void advance(int frames);
    void stall();
    void tapButton();
    void tapAnywhere();
    void swipe();
    void touchDown();
    void touchUp();
    void tilt();
    void background();
    void foreground();
    void finishRace();
    void dropCoin();
    void restartGame();

    Point anywhere();
    Point buttonPoint();
    Point racePoint();
    void tapAt(const Point& p, const char* what);
    void markScreen();
    float uniform(float low, float high);
    int between(int low, int high);
    bool chance(double p);

    std::uint64_t seed_;
    std::mt19937_64 random_;
    std::unique_ptr<GameHarness> game_;
    std::unique_ptr<MonkeyChecks> checks_;
    std::deque<std::string> recent_;
    std::string failure_;
    long eventsRun_ = 0;
    long baselineNodes_ = 0;
    MonkeyCoverage coverage_;
};
