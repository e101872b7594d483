#pragma once

#include <memory>
#include <string>

#include "bench/DrawReplay.h"

class GameHarness;
class GlesTarget;

// The game's running scene, as it stands, drawn through a GL ES target:
// its draw list, with textures the target's renderer made from the same
// files and texts.
class SceneOnGles {
public:
    SceneOnGles(GameHarness& game, GlesTarget& target);

    // False (with the reason in error) when the scene's textures cannot be
    // named or loaded.
    bool ready() const { return ready_; }
    const std::string& error() const { return error_; }
    // beginFrame, the scene's drawing calls, endFrame.
    void drawFrame();
    const DrawReplay& replay() const { return *replay_; }

private:
    GlesTarget& target_;
    std::unique_ptr<DrawReplay> replay_;
    bool ready_ = false;
    std::string error_;
};
