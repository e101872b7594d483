#pragma once

#include <functional>
#include <vector>

#include "app/ControlsPage.h"
#include "engine/Overlay.h"

class DesktopControls;
class Engine;

// The desktop's card of controls: the keys of the screen it shows over (the
// race's beside pictures of the push button, pause, the mouse, the red "(!)"
// badge and the dashed ring at the start). It never lies over a running
// race: F1 in a race pauses it first, and a race that runs again takes the
// card away at once.
//
// While it is up it holds the input: the first key, click or gamepad button
// only closes it (F1 too, so F1 shows and hides it), and the card fades out.
// With a data folder that never saw it (remembered in the store, under a key
// no game key can take) it shows by itself, with the race's keys, over the
// level selection before the first race; a race started from the command
// line waits for it to close instead (showBeforeRace).
class ControlsCard : public Overlay {
public:
    // The store key that remembers the race's keys were shown.
    static constexpr const char* kSeenKey = "desktop.controls-card-seen";
    static constexpr double kFadeSeconds = 0.5;

    ControlsCard(Engine& engine, DesktopControls& controls);

    // F1: the running screen's keys, or (while up) closes the card.
    void toggle();
    // If this data folder never saw the race's keys: shows them and calls
    // start once the card is closed, and true. Else false, and nothing.
    bool showBeforeRace(std::function<void()> start);
    // Off: it never shows by itself, over the selection or before a race
    // (runs of a fixed number of frames, which measure or test).
    void setShowsByItself(bool shows) { byItself_ = shows; }

    // Up or fading out.
    bool showing() const { return isVisible(); }
    // The page it shows (or last showed).
    ControlsPage::Screen page() const { return page_; }
    bool holdsInput() const override { return isVisible() && holding_; }
    void dismiss() override;
    void step(double dt) override;

private:
    void build(const ControlsPage& page);
    void show(ControlsPage::Screen screen);
    void hide();
    void setAlpha(double alpha);
    // Reads the store once; true when the race's keys were shown before.
    bool seen();
    void markSeen();
    ControlsPage::Screen runningScreen() const;
    // Centre of the card for a point of its art (top-left origin, y down).
    float worldX(float artX) const;
    float worldY(float artY) const;
    void addText(const char* words, const char* font, float size, float x, float y, bool centred,
                 int colour);

    Engine& engine_;
    DesktopControls& controls_;
    std::vector<Node*> parts_;
    ControlsPage::Screen page_ = ControlsPage::Race;
    std::function<void()> whenClosed_;
    float scale_ = 1.0f;
    float centreX_ = 0.0f;
    float centreY_ = 0.0f;
    bool checked_ = false;
    bool seen_ = false;
    bool holding_ = false;
    bool byItself_ = true;
    double fadeLeft_ = 0.0;
};
