/*
 * Feeds a recorded session to the engine, one call to runFrame for each frame. A call delivers
 * inputs until it meets a Frame entry, uses that entry up and returns, so the frame itself is left
 * to the engine. next_ only moves forward, so a player plays its session once.
 */
#include "app/ReplayPlayer.h"

#include "engine/Engine.h"

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}

void ReplayPlayer::runFrame(Engine& engine) {
    while (next_ < replay_.entries.size() && !engine.quitRequested()) {
        const EngineInput& entry = replay_.entries[next_++];
        if (entry.kind != EngineInput::Frame) {
            deliver(engine, entry);
            continue;
        }
        return;
    }
    engine.requestQuit(0);
}

void ReplayPlayer::deliver(Engine& engine, const EngineInput& input) {
    switch (input.kind) {
    case EngineInput::TouchBegan:
        engine.touchBegan(input.point);
        break;
    case EngineInput::TouchEnded:
        engine.touchEnded(input.point);
        break;
    case EngineInput::Tilt:
        engine.tilt(input.reading);
        break;
    case EngineInput::HoldTilt:
        engine.holdTilt(input.reading);
        break;
    case EngineInput::ReleaseTilt:
        engine.releaseTilt();
        break;
    case EngineInput::Background:
        engine.enterBackground();
        break;
    case EngineInput::Foreground:
        engine.enterForeground();
        break;
    // runFrame stops at these before deliver sees them.
    case EngineInput::Frame:
        break;
    }
}
