#pragma once

#include <vector>

#include "engine/Overlay.h"

class DesktopControls;
class Engine;
class Sprite;
class TextLabel;

// The desktop's card of controls: the steer keys, the push buttons, pause,
// steering with the mouse, the red "(!)" badge and the dashed ring at the
// start. It shows by itself for the first seconds of the first race played
// with this data folder (remembered in the store, under a key no game key
// can take), fading as soon as the player leans the device, so that nobody
// steers blind; F1 shows or hides it on any screen. It lies over the
// running screen: touches go past it to the game, and nothing waits for it.
class ControlsCard : public Overlay {
public:
    // The store key that remembers the first race was seen.
    static constexpr const char* kSeenKey = "desktop.controls-card-seen";
    // Seconds it shows at the start of the first race, the last fading.
    static constexpr double kFirstRaceSeconds = 6.0;
    static constexpr double kFadeSeconds = 0.5;
    // A held lean beyond this, in g, is the player steering.
    static constexpr double kSteering = 0.05;

    ControlsCard(Engine& engine, const DesktopControls& controls);

    // F1: shows it until F1 again, or hides it.
    void toggle();
    bool showing() const { return isVisible(); }
    void step(double dt) override;

private:
    void build();
    void show(bool timed);
    void hide();
    void setAlpha(double alpha);
    // Centre of the card for a point of its art (top-left origin, y down).
    float worldX(float artX) const;
    float worldY(float artY) const;

    Engine& engine_;
    const DesktopControls& controls_;
    std::vector<Node*> parts_;
    float scale_ = 1.0f;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    bool checked_ = false;
    bool seen_ = false;
    bool timed_ = false;
    double left_ = 0.0;
};
