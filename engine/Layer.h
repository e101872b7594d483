#pragma once

#include <cstdint>
#include <vector>

#include "Acceleration.h"
#include "Node.h"
#include "Touch.h"

// A screen layer: a node the size of the window that can take touches and
// accelerometer readings and run a per-frame update.
//
// Handlers are called by the SceneManager on the frame-loop thread. A handler
// may ask for a scene replacement; it takes effect after the handler returns.
class Layer : public Node {
public:
    Layer();
    ~Layer() override;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    // The per-frame update: update(dt) is called once per frame while scheduled.
    void scheduleUpdate() { updateScheduled_ = true; }
    void unscheduleUpdate() { updateScheduled_ = false; }
    bool isUpdateScheduled() const { return updateScheduled_; }

    // Engine callbacks; the defaults do nothing.
    virtual void touchesBegan(const std::vector<Touch>& touches);
    virtual void touchesEnded(const std::vector<Touch>& touches);
    virtual void accelerated(const Acceleration& reading);
    virtual void update(float dt);

    // Every layer gets a serial number at construction. isAlive tells whether
    // the layer with that serial still exists; the dispatcher checks it before
    // each call, so a layer destroyed by an earlier handler is skipped.
    std::uint64_t serial() const { return serial_; }
    static bool isAlive(const Layer* layer, std::uint64_t serial);

private:
    std::uint64_t serial_ = 0;
    bool touchEnabled_ = false;
    bool accelerometerEnabled_ = false;
    bool updateScheduled_ = false;
};
