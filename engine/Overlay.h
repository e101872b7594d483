#pragma once

#include "Node.h"

// A node the engine draws over the running scene, after it, in the same
// world points: help a host shows on top of whatever screen runs. It cannot
// stop the loop; it is stepped once every update, after the scene's,
// whether the scene's loop runs or not, and shows whatever the running
// screen does only by looking at it. Touches go past it to the game, except
// while it holds the input: then the first touch, key or button press goes
// to dismiss() instead, and never reaches the game.
//
// Ownership: the Engine (see Engine::setOverlay).
class Overlay : public Node {
public:
    // Once every update, after the scene's, with the update's dt.
    virtual void step(double dt) { (void)dt; }
    // While true, a touch (its start and its end), a key or a button press
    // calls dismiss() and goes no further.
    virtual bool holdsInput() const { return false; }
    virtual void dismiss() {}
};
