/*
 * Builds, combines and inverts 2-D transforms held as six floats, where (a, b) is the image of the
 * x axis, (c, d) that of the y axis and (tx, ty) that of the origin.
 */
#include "Affine.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979323846f;
}

Affine Affine::translation(float x, float y) {
    Affine t;
    t.tx = x;
    t.ty = y;
    return t;
}

Affine Affine::scaling(float s) {
    Affine t;
    t.a = s;
    t.d = s;
    return t;
}

Affine Affine::rotationClockwise(float degrees) {
    // Clockwise with y up: (1, 0) turns towards (0, -1).
    const float radians = degrees * kPi / 180.0f;
    const float cs = std::cos(radians);
    const float sn = std::sin(radians);
    Affine t;
    t.a = cs;
    t.b = -sn;
    t.c = sn;
    t.d = cs;
    return t;
}

// Order matters: translation(10, 0) * scaling(2) takes (1, 0) to (12, 0), the reverse to (22, 0).
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + c * o.b;
    r.b = b * o.a + d * o.b;
    r.c = a * o.c + c * o.d;
    r.d = b * o.c + d * o.d;
    r.tx = a * o.tx + c * o.ty + tx;
    r.ty = b * o.tx + d * o.ty + ty;
    return r;
}

Point Affine::apply(const Point& p) const {
    return Point(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty);
}

Affine Affine::inverse() const {
    const float det = a * d - b * c;
    // A zero scale has no inverse; callers get the identity, with no error signal.
    if (det == 0.0f) {
        return identity();
    }
    Affine r;
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    // Uses the inverted axes just computed, so they must be set first.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}

float Affine::uniformScale() const {
    return std::sqrt(a * a + b * b);
}

// Scale cancels in the ratio; 270 degrees comes back as -90.
float Affine::clockwiseDegrees() const {
    return std::atan2(-b, a) * 180.0f / kPi;
}
