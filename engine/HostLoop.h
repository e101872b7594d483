#pragma once

class Engine;

// A host that runs the engine's frames itself until quit is requested (the
// desktop window, a headless run). Phone hosts have none: their render entry
// calls Engine::advance once per display frame.
class HostLoop {
public:
    virtual ~HostLoop() = default;
    // Returns the exit status.
    virtual int run(Engine& engine) = 0;
};
