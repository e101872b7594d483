#pragma once

class b2Body;

// What the autoplay controller sees of a race after a frame: the coin body's
// state as Box2D reports it and the ship of courses 6 and 7.
struct Observation {
    float x = 0.0f, y = 0.0f;   // coin centre, metres
    float vx = 0.0f, vy = 0.0f; // coin velocity, metres per second
    float angle = 0.0f;         // radians, counter-clockwise
    float angularVelocity = 0.0f;
    bool touching = false;      // the coin touches the ground body
    float shipX = 0.0f, shipY = 0.0f; // ship's logical point, design pixels

    // Fills every field from the coin body and the scene's xExtra / yExtra.
    static Observation fromBody(const b2Body& coin, float shipX, float shipY);
};
