#pragma once

#include <vector>

// The way down one course as the autoplay controller follows it: a list of
// legs in course units. The coin heads for a leg's x until its centre drops
// below the leg's `below` height, then the next leg begins. The last leg
// never ends; on the ship courses it follows the ship.
struct RouteLeg {
    float x;     // course units
    float below; // course units
    float speed; // top speed on this leg at Easy, metres per second
};

class CourseRoute {
public:
    // The route of a course (0 to 7), or an empty one.
    static const CourseRoute& forCourse(int course);

    std::vector<RouteLeg> legs;
    bool followShip = false;
};
