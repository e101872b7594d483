#pragma once

#include "Point.h"

// A 2-D affine transform  [a c tx; b d ty]  mapping local to parent/world
// coordinates. The scene graph only ever composes translations, clockwise
// rotations and uniform scales, so every world transform is a similarity.
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine identity() { return Affine(); }
    static Affine translation(float x, float y);
    static Affine scaling(float s);
    // Clockwise rotation by the given degrees (y up).
    static Affine rotationClockwise(float degrees);

    // this * other: apply other first, then this.
    Affine operator*(const Affine& other) const;
    Point apply(const Point& p) const;
    Affine inverse() const;

    // Uniform scale factor and clockwise rotation in degrees of a similarity.
    float uniformScale() const;
    float clockwiseDegrees() const;
};
