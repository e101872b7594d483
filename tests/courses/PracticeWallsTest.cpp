// Practice mode lines every course with barriers so the coin cannot leave
// it sideways. A careless player is simulated by tilting hard one way, or
// at random with random push-button taps; whatever the coin does, its centre
// stays between the course's side limits until the race is over (a coin
// may still drop out at the bottom of an open course).

#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>

#include "race/TablasCursos.h"
#include "tools/autoplay/CourseSim.h"

namespace T = TablasCursos;

namespace {

// The horizontal band the coin must stay in, course units.
void sideLimits(int course, float& left, float& right) {
    const T::ReglasCurso& r = T::reglas[course];
    if (r.reglaFuera == T::FUERA_CIRCULO) {
        left = 1024.0f - T::RADIO_CIRCULO;
        right = 1024.0f + T::RADIO_CIRCULO;
    } else {
        left = r.limiteIzquierdo - T::MARGEN_LATERAL;
        right = r.limiteDerecho + T::MARGEN_LATERAL;
    }
}

// A careless player: policy 0 tilts fully left, 1 fully right, others pick a
// new random tilt every second and tap a push button now and then.
class CarelessPlayer {
public:
    explicit CarelessPlayer(int policy) : policy_(policy), seed_(2654435761u * (policy + 1)) {}

    Command next(int frame) {
        Command c;
        if (policy_ == 0) {
            c.tiltX = -0.5;
        } else if (policy_ == 1) {
            c.tiltX = 0.5;
        } else {
            if (frame % 60 == 0) tilt_ = (random() % 1001) / 1000.0 - 0.5;
            c.tiltX = tilt_;
            const std::uint32_t r = random() % 20;
            c.push = r == 0 ? Command::Left : r == 1 ? Command::Right : Command::None;
        }
        return c;
    }

private:
    std::uint32_t random() {
        seed_ = seed_ * 1664525u + 1013904223u;
        return seed_ >> 8;
    }

    int policy_;
    std::uint32_t seed_;
    double tilt_ = 0.0;
};

using Combination = std::tuple<int, int>; // course, difficulty

class PracticeWallsTest : public ::testing::TestWithParam<Combination> {};

TEST_P(PracticeWallsTest, CoinNeverLeavesSideways) {
    const int course = std::get<0>(GetParam());
    const int difficulty = std::get<1>(GetParam());
    float left, right;
    sideLimits(course, left, right);

    for (int policy = 0; policy < 12; ++policy) {
        CourseSim sim(course, difficulty, true);
        CarelessPlayer player(policy);
        // A minute of play is plenty to bring the coin to every wall.
        while (!sim.over() && sim.frames() < 60 * 60) {
            sim.step(player.next(sim.frames()));
            const float x = sim.courseX();
            if (x < left || x > right) {
                ADD_FAILURE() << "policy " << policy << ": the coin left at (" << x << ", "
                              << sim.courseY() << ") after " << sim.frames() << " frames";
                break;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllCourses, PracticeWallsTest,
                         ::testing::Combine(::testing::Range(0, 8), ::testing::Range(0, 3)),
                         [](const ::testing::TestParamInfo<Combination>& info) {
                             return "course" + std::to_string(std::get<0>(info.param)) +
                                    "_difficulty" + std::to_string(std::get<1>(info.param));
                         });

} // namespace
