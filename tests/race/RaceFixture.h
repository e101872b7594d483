#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "core/Configuracion.h"
#include "engine/EventLog.h"
#include "popups/PopupCongrat.h"
#include "popups/PopupGameover.h"
#include "popups/PopupPause.h"
#include "popups/PopupRecord.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"

// A headless game with one race in it. The window is 1024 x 768 unless a
// test boots another size before starting its race.
class RaceTest : public ::testing::Test {
protected:
    void boot(int width, int height) {
        HarnessOptions options;
        options.width = width;
        options.height = height;
        game_ = std::make_unique<GameHarness>(options);
    }

    GameHarness& game() {
        if (!game_) {
            boot(1024, 768);
        }
        return *game_;
    }

    Configuracion& config() { return *game().config(); }

    TolvoScene* start(int course, int difficulty = 0, bool kids = false, int coin = 0) {
        game().startRace(course, difficulty, kids, coin);
        game().clearLog();
        return race();
    }

    TolvoScene* race() { return game().runningLayer<TolvoScene>(); }

    // Puts the coin (body and tracked position) at a point in design pixels,
    // at rest.
    void placeCoin(float x, float y) {
        TolvoScene* r = race();
        r->cuerpoMoneda->SetTransform(b2Vec2(x / 32.0f, y / 32.0f), 0.0f);
        r->cuerpoMoneda->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        r->cuerpoMoneda->SetAngularVelocity(0.0f);
        r->cuerpoMoneda->SetAwake(true);
        r->xMoneda = x;
        r->yMoneda = y;
    }

    // One call of the race rules with the coin at (x, y).
    bool judge(float x, float y) {
        placeCoin(x, y);
        return race()->controlarCoordenadasMoneda();
    }

    // Drops the coin at (x, y) and lets one frame of the race run.
    void frameAt(float x, float y) {
        placeCoin(x, y);
        game().advance(1);
    }

    int timesPlayed(const std::string& file) {
        const std::vector<std::string> files = game().playedSounds();
        return static_cast<int>(std::count(files.begin(), files.end(), file));
    }

    int timesSent(const std::string& event) {
        const std::vector<std::string> events = game().events();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }

    int hostCalls(const std::string& method) {
        int n = 0;
        for (const EventLog::HostCall& call : game().hostCalls()) {
            n += call.method == method ? 1 : 0;
        }
        return n;
    }

    b2Vec2 gravity() { return race()->mundo->GetGravity(); }

    // The centre of a rectangle, for tapping buttons the scene hit-tests.
    static Point centre(const Rect& r) { return Point(r.getMidX(), r.getMidY()); }

    // The finish box centre of courses 0 to 5, design pixels.
    static Point finishOf(int course) {
        static const float boxes[6][4] = {{387, 496, 452, 672},   {1452, 1520, 151, 268},
                                          {650, 750, 127, 236},   {1612, 1766, 178, 356},
                                          {312, 500, 146, 314},   {1660, 1850, 110, 363}};
        const float* b = boxes[course];
        return Point((b[0] + b[1]) / 4.0f, (b[2] + b[3]) / 4.0f);
    }

    // Brings the coin into the finish (the ship on courses 6 and 7) and runs
    // the frame in which the race rules see it.
    void reachFinish() {
        TolvoScene* r = race();
        const int course = config().escenario;
        if (course >= 6) {
            frameAt(r->xExtra, r->yExtra + 10.0f);
        } else {
            const Point p = finishOf(course);
            frameAt(p.x, p.y);
        }
    }

    // Drops the coin below the screen and runs the frame that loses the race.
    void loseRace() { frameAt(500.0f, -80.0f); }

    static const char* const kStart;
    static const char* const kMeta;
    static const char* const kCaida;
    static const char* const kTecla;
    static const char* const kMotor;

private:
    std::unique_ptr<GameHarness> game_;
};

inline const char* const RaceTest::kStart = "PX-KT-SStart.ogg";
inline const char* const RaceTest::kMeta = "PX-KT-SMeta.ogg";
inline const char* const RaceTest::kCaida = "PX-KT-SCaida.ogg";
inline const char* const RaceTest::kTecla = "PX-KT-STecla.ogg";
inline const char* const RaceTest::kMotor = "PX-KT-SMotor.ogg";
