/*
 * Turns late observations of the coin into held keys, and those into tilt readings. Each step
 * queues what it is given, picks a key from the observation 15 frames back, may replace that key
 * with a slip, and lets the keyboard model produce the lean. The route leg only moves forward and
 * the delay counts calls, so an object serves one race and is stepped once per frame.
 */
#include "tools/autoplay/NewcomerController.h"

#include <algorithm>
#include <cmath>

#include "platform/sdl/KeyboardTilt.h"
#include "race/MundoCurso.h"
#include "tools/autoplay/CourseSim.h"

namespace {
const float kCourseUnitsPerMetre = 64.0f;
const float kPositionGain = 2.0f; // 1/s at Easy: wanted speed per metre off target
const float kDeadBand = 0.6f;     // m/s at Easy of speed error the player lets pass
const double kSlipsPerSecond = 0.4;
const int kLongestRace = 60 * 300; // five minutes of frames
}

// The random generator is declared before the two members that draw from it; changing the order of
// the draws would change every seed's player. Speeds scale with the square root of gravity: 20
// gives 1, 80 gives 2.
NewcomerController::NewcomerController(int course, int difficulty, std::uint32_t seed)
    : route_(CourseRoute::forCourse(course)),
      gravity_(-MundoCurso::gravedad(difficulty)),
      scale_(std::sqrt(gravity_ / 20.0f)),
      random_(seed),
      keys_(std::make_unique<KeyboardTilt>()),
      caution_(static_cast<float>(random_.between(0.6, 1.1))),
      aimError_(static_cast<float>(random_.between(-60.0, 60.0))) {}

NewcomerController::~NewcomerController() = default;

int NewcomerController::decide(const Observation& seen) {
    if (route_.legs.empty()) return 0;
    // A leg is left once the coin drops below its height, several in one call if need be; the last
    // one is kept.
    const float y = seen.y * kCourseUnitsPerMetre;
    while (leg_ + 1 < route_.legs.size() && y < route_.legs[leg_].below) ++leg_;
    const bool last = leg_ + 1 >= route_.legs.size();
    // The ship's position is in design pixels, and two course units make one.
    const float target = (last && route_.followShip ? seen.shipX * 2.0f : route_.legs[leg_].x) + aimError_;
    const float error = (target - seen.x * kCourseUnitsPerMetre) / kCourseUnitsPerMetre;
    const float top = route_.legs[leg_].speed * scale_ * caution_;
    // At scale 1, a target 1.5 m to the right asks for 3 m/s. With a top speed of 2 it becomes 2,
    // and a coin doing 1 m/s is 1 short, beyond the 0.6 band, so Right is held.
    const float wanted = std::clamp(kPositionGain * scale_ * error, -top, top);
    const float speedError = wanted - seen.vx;
    if (speedError > kDeadBand * scale_) return 1;
    if (speedError < -kDeadBand * scale_) return -1;
    return 0;
}

Command NewcomerController::step(const Observation& seen) {
    seen_.push_back(seen);
    int key = 0;
    // No key is meant until 16 observations are queued; from then on the front one is 15 frames
    // old.
    if (seen_.size() > static_cast<std::size_t>(kReactionFrames)) {
        key = decide(seen_.front());
        seen_.pop_front();
    }
    // A slip: the wrong key, or none, for a fifth to half a second.
    if (slipFrames_ <= 0 && random_.unit() < kSlipsPerSecond / 60.0) {
        slipFrames_ = static_cast<int>(random_.between(12, 30));
        // The slip key is fixed when the slip starts, and is none if no key was meant then.
        slipKey_ = random_.below(2) == 0 ? 0 : -key;
    }
    if (slipFrames_ > 0) {
        --slipFrames_;
        key = slipKey_;
    }
    keys_->setLeft(key < 0);
    keys_->setRight(key > 0);
    Command command;
    command.tiltX = keys_->step(1.0 / 60.0);
    return command;
}

bool NewcomerController::wins(int course, int difficulty, bool kids, std::uint32_t seed) {
    CourseSim sim(course, difficulty, kids);
    NewcomerController player(course, difficulty, seed);
    // Losing control ends the play as not won, even though the simulation could still let a
    // dropping coin finish.
    while (!sim.over() && !sim.lostControl() && sim.frames() < kLongestRace) {
        sim.step(player.step(sim.observe()));
    }
    return sim.state() == CourseSim::Finished;
}
