#pragma once

#include "Node.h"

// A node the engine draws over the running scene, after it, in the same
// world points: help a host shows on top of whatever screen runs. It takes
// no touches and cannot stop the loop; it is stepped once every update,
// after the scene's, whether the scene's loop runs or not, and shows
// whatever the running screen does only by looking at it.
//
// Ownership: the Engine (see Engine::setOverlay).
class Overlay : public Node {
public:
    // Once every update, after the scene's, with the update's dt.
    virtual void step(double dt) { (void)dt; }
};
