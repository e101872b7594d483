#include "tools/autoplay/CourseRoute.h"

#include <iterator>

#include "race/TablasCursos.h"

namespace {

const float kNever = -1.0e9f;

CourseRoute makeRoute(std::vector<RouteLeg> legs, bool followShip = false) {
    CourseRoute r;
    r.legs = std::move(legs);
    r.followShip = followShip;
    return r;
}

const CourseRoute kRoutes[] = {
    // 0: left off the top floor, right off the middle one, left to the finish.
    makeRoute({{900, 1100, 5}, {1300, 760, 5}, {440, kNever, 4}}),
    // 1: right, left, right, left, then right along the bottom to the finish.
    makeRoute({{1150, 1150, 2}, {900, 940, 5}, {1320, 650, 5}, {560, 420, 5}, {1486, kNever, 5}}),
    // 2: left off the top ramp and off the first shelf, right off the
    // second, then left over the hump.
    makeRoute({{940, 1150, 5}, {470, 900, 5}, {1560, 600, 5}, {700, kNever, 5}}),
    // 3: right off the ledge, down the left flank, back under the pyramid.
    makeRoute({{960, 1120, 4}, {380, 400, 4}, {1690, kNever, 4}}),
    // 4: left, right, left, right, each time into the shaft, away from the
    // tombs, then left along the bottom.
    makeRoute({{960, 1150, 4}, {1460, 800, 4}, {620, 560, 4}, {1440, 300, 4}, {400, kNever, 4}}),
    // 5: right, left, left again off the fork, then right along the river
    // under the swamp.
    makeRoute({{830, 1160, 5}, {500, 940, 5}, {340, 760, 5}, {1720, kNever, 5}}),
    // 6: right along the top stretch, left along the second, right along the
    // third, then after the ship.
    makeRoute({{1700, 1120, 5}, {560, 800, 5}, {1560, 460, 5}, {1400, kNever, 5}}, true),
    // 7: right off the start module, then left, right, left and right along
    // the rows, then after the ship.
    makeRoute({{1260, 1200, 5}, {520, 980, 5}, {1360, 740, 5}, {640, 500, 5}, {1600, 300, 5},
               {1400, kNever, 5}}, true),
};
static_assert(std::size(kRoutes) == TablasCursos::NUM_CURSOS, "one route per course");

} // namespace

const CourseRoute& CourseRoute::forCourse(int course) {
    static const CourseRoute empty;
    if (course < 0 || course >= 8) return empty;
    return kRoutes[course];
}
