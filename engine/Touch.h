#pragma once

#include "Point.h"

// One touch of a touch set, with its location in view coordinates
// (top-left origin, y down, points). Convert with SceneManager::convertToWorld.
class Touch {
public:
    Touch(int id, Point locationInView) : id_(id), location_(locationInView) {}

    int id() const { return id_; }
    Point locationInView() const { return location_; }

private:
    int id_;
    Point location_;
};
