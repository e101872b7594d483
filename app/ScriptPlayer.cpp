/*
 * Plays a list of timed input events into the engine. Each call of runFrame moves next_ through
 * the list and hands the events due on that frame to run, which turns them into engine calls.
 * next_ never goes back, so events must be sorted by frame and frames passed in rising order.
 */
#include "app/ScriptPlayer.h"

#include "engine/Engine.h"
#include "engine/SceneManager.h"

ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events) : events_(std::move(events)) {}

void ScriptPlayer::runFrame(Engine& engine, std::int64_t frame) {
    // Events of frames already gone (none with a sorted script) are skipped.
    while (next_ < events_.size() && events_[next_].frame < frame) {
        ++next_;
    }
    // The quit request is checked again before each event, so once the engine reports one, the
    // rest of the frame's events stay unplayed.
    while (next_ < events_.size() && events_[next_].frame == frame && !engine.quitRequested()) {
        run(engine, events_[next_++]);
    }
}

void ScriptPlayer::run(Engine& engine, const ScriptEvent& event) {
    const Point view = engine.scenes().convertToView(Point(event.x, event.y));
    switch (event.kind) {
    case ScriptEvent::Tap:
        engine.touchBegan(view);
        engine.touchEnded(view);
        break;
    case ScriptEvent::Down:
        engine.touchBegan(view);
        break;
    case ScriptEvent::Up:
        engine.touchEnded(view);
        break;
    case ScriptEvent::Tilt:
        engine.holdTilt(Acceleration{event.ax, 0.0, -1.0});
        break;
    case ScriptEvent::Background:
        engine.enterBackground();
        break;
    case ScriptEvent::Foreground:
        engine.enterForeground();
        break;
    case ScriptEvent::Screenshot:
        // Playback goes on after a failed save; the flag stays set for failed().
        if (!engine.saveScreenshot(event.file)) {
            failed_ = true;
        }
        break;
    case ScriptEvent::Quit:
        engine.requestQuit(0);
        break;
    case ScriptEvent::Key:
        engine.injectKey(event.name, event.pressed);
        // With release set, one event both presses the key and lets it go within the same frame.
        if (event.release) {
            engine.injectKey(event.name, false);
        }
        break;
    case ScriptEvent::Button:
        engine.injectButton(event.name, event.pressed);
        break;
    case ScriptEvent::Stick:
        engine.injectStick(event.ax);
        break;
    case ScriptEvent::Motion:
        engine.injectMotion(event.ax, event.ay, event.az);
        break;
    case ScriptEvent::Type:
        engine.injectText(event.name);
        break;
    }
}
