/*
 * Captures the running scene's draw list once, in the constructor, and replays it through the GL
 * ES target's renderer on each drawFrame.
 */
#include "tests/gles/SceneOnGles.h"

#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "tests/gles/GlesTarget.h"
#include "tests/support/GameHarness.h"

SceneOnGles::SceneOnGles(GameHarness& game, GlesTarget& target) : target_(target) {
    TextureCache& cache = game.engine().textures();
    // The lambda refers to the game's own cache, so it is valid only while that cache lives.
    replay_ = std::make_unique<DrawReplay>(target.renderer(),
                                           [&cache](const std::string& f) { return cache.path(f); });
    Scene* scene = game.scenes().getRunningScene();
    std::vector<DrawItem> items;
    if (scene == nullptr) {
        error_ = "no scene is running";
        return;
    }
    // A failed capture skips prepare, leaving its reason in error_.
    ready_ = captureDrawList(*scene, cache, items, error_) && replay_->prepare(items, error_);
}

void SceneOnGles::drawFrame() {
    target_.renderer().beginFrame();
    replay_->draw();
    target_.renderer().endFrame();
}
