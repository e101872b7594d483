#pragma once

// A position or offset in points. World coordinates have their origin at the
// bottom-left of the window with y growing upwards; view coordinates (raw
// touches) have their origin at the top-left with y growing downwards.
struct Point {
    float x = 0.0f;
    float y = 0.0f;

    Point() = default;
    Point(float px, float py) : x(px), y(py) {}
};
