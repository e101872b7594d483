#pragma once

#include <string>

// What a desktop player presses, in the game's terms. The platform maps keys
// and gamepad buttons to these; the launcher turns them into touches on the
// running screen (the game itself only ever sees touches and tilt).
enum class ControlAction {
    Confirm,     // the main button of the screen or popup (play, continue, accept)
    Back,        // the back button where there is one (in a running race: pause)
    Pause,       // the race's pause button; in the pause popup: continue
    Zoom,        // the race's zoom button
    PushLeft,    // the race's left push button
    PushRight,   // the race's right push button
    Restart,     // race again (popups)
    NextCourse,  // the next course (congratulations popup)
    Up,          // previous item of a list or page
    Down,        // next item
    Left,        // second selector (coins), previous page
    Right,       // second selector, next page
    Difficulty,  // the difficulty button
    Scores,      // the scores button
    Kids,        // the practice-mode button of the main menu
    About,       // the credits button of the main menu
    Music,       // the music switch
    Sound,       // the sound-effects switch
    Alternate,   // a gamepad's X: restart, difficulty or Kids, whichever the screen has
    Extra,       // a gamepad's Y: zoom in a race, scores elsewhere
    Calibrate,   // take the motion controller's current orientation as level
    Fullscreen,  // toggle fullscreen
    Help,        // show or hide the controls card, in any screen
    Ghost,       // show or hide the ghost of the best run (race)
};

// The launcher's side of the desktop controls. The engine calls it on the
// frame-loop thread, between frames, for every action pressed (Calibrate and
// Fullscreen are handled by the platform itself and never arrive here).
class DesktopControls {
public:
    virtual ~DesktopControls() = default;
    virtual void onAction(ControlAction action) = 0;
    // While true, printable keys type text (onText) instead of acting.
    virtual bool wantsText() const { return false; }
    virtual void onText(const std::string& utf8) { (void)utf8; }
    // While true (a race runs, no popup open) the mouse can steer.
    virtual bool racing() const { return false; }
};
