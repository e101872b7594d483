#pragma once

#include <memory>
#include <string>

#include <box2d/box2d.h>

class TolvoScene;

// The Box2D world of a timed race built straight from the course tables,
// as the race builds its own: one static ground body with a polygon fixture
// per platform, and the coin's dynamic circle at the start point. Nothing
// of the game is involved.
struct BareWorld {
    std::unique_ptr<b2World> world;
    b2Body* coin = nullptr;

    // escalaCurso: course units to design pixels; coinRadius in metres;
    // gravity: the (negative) strength straight down.
    static BareWorld build(int course, float escalaCurso, float coinRadius, float gravity);
    // Built with the values the race uses.
    static BareWorld like(const TolvoScene& race);
};

// Compares the bodies and fixtures of two worlds. Returns "" when they are
// the same, else what differs.
std::string compareWorlds(const b2World& a, const b2World& b);
