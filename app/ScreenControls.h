#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/DesktopControls.h"
#include "engine/Point.h"

class Engine;
class TolvoScene;

// Turns the desktop's actions into touches on the running screen: each
// action touches the centre of the button it stands for (the screens keep
// their buttons' rectangles as public fields), so the game sees exactly what
// a finger on the phone would give it (R in a running race is two touches:
// pause, then the popup's restart). On the record popup typed text and
// the gamepad's d-pad work the on-screen keyboard key by key.
class ScreenControls : public DesktopControls {
public:
    explicit ScreenControls(Engine& engine);

    void onAction(ControlAction action) override;
    bool wantsText() const override;
    void onText(const std::string& utf8) override;
    bool racing() const override;
    // What Help (F1) does: shows or hides the controls card (none: nothing).
    void setHelp(std::function<void()> help) { help_ = std::move(help); }

    // The world point an action touches on the running screen; false where
    // it does nothing.
    bool target(ControlAction action, Point& where) const;

private:
    void tap(const Point& world);
    // R in a running race: paused and restarted from the pause popup.
    void restart(TolvoScene& race);
    void recordAction(TolvoScene& race, ControlAction action);
    void type(TolvoScene& race, std::uint32_t character);
    void touchKey(TolvoScene& race, int key);
    // The character of the name's last key, 0 for an empty name.
    char lastCharacter(const TolvoScene& race) const;

    Engine& engine_;
    std::function<void()> help_;
};
