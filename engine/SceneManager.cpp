#include "SceneManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>

#include "Affine.h"
#include "Fatal.h"
#include "FrameLoop.h"
#include "Layer.h"
#include "Scene.h"
#include "TextLabel.h"
#include "Renderer.h"
#include "TextureCache.h"

namespace {
SceneManager* gSceneManager = nullptr;

void gatherLayers(Node* node, std::vector<Layer*>& out) {
    if (Layer* layer = dynamic_cast<Layer*>(node)) {
        out.push_back(layer);
    }
    for (Node* child : node->getChildren()) {
        gatherLayers(child, out);
    }
}
}  // namespace

SceneManager* SceneManager::instance() { return gSceneManager; }

void SceneManager::setFrameInterval(double seconds) {
    const double step = static_cast<double>(FrameLoop::kStepSeconds);
    if (!(std::fabs(seconds - step) < 1e-6)) {
        char asked[32];
        std::snprintf(asked, sizeof asked, "%g", seconds);
        fatalError(std::string("the game asked for frames of ") + asked +
                   " s; the engine updates every 1/60 s");
    }
}

SceneManager::SceneManager() { gSceneManager = this; }

SceneManager::~SceneManager() {
    purge();
    if (gSceneManager == this) {
        gSceneManager = nullptr;
    }
}

void SceneManager::purge() {
    pending_.reset();
    running_.reset();
}

void SceneManager::runWithScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    if (running_ || dispatchDepth_ > 0) {
        replaceScene(scene);
        return;
    }
    running_.reset(scene);
    if (sceneChanged_) {
        sceneChanged_(getRunningLayer());
    }
}

void SceneManager::replaceScene(Scene* scene) {
    if (scene == nullptr || scene == pending_.get()) {
        return;
    }
    // A newer request wins; the scene asked for before it never ran.
    pending_.reset(scene);
}

void SceneManager::applyPendingScene() {
    if (!pending_ || dispatchDepth_ > 0) {
        return;
    }
    std::unique_ptr<Scene> old = std::move(running_);
    running_ = std::move(pending_);
    old.reset();
    if (sceneChanged_) {
        sceneChanged_(getRunningLayer());
    }
}

Layer* SceneManager::getRunningLayer() const {
    if (!running_) {
        return nullptr;
    }
    for (Node* child : running_->getChildren()) {
        if (Layer* layer = dynamic_cast<Layer*>(child)) {
            return layer;
        }
    }
    return nullptr;
}

Point SceneManager::convertToWorld(const Point& viewPoint) const {
    return Point(viewPoint.x, winSize_.height - viewPoint.y);
}

Point SceneManager::convertToView(const Point& worldPoint) const {
    return Point(worldPoint.x, winSize_.height - worldPoint.y);
}

void SceneManager::restoreGraphicsState() {
    reinitPrimitives();
    invalidateDrawingState();
    reloadDefaultShaders();
    reloadTextures();
    postComeToForeground();
    resetDrawingDefaults();
    ++restoreCount_;
}

void SceneManager::reinitPrimitives() {
    // Nothing to build again: solid fills (colour layers) go straight to
    // Renderer::fillRect, which keeps no buffers or programs of its own.
}

void SceneManager::invalidateDrawingState() {
    // Nothing cached to forget: the renderer is given its blend mode, tint
    // and draw colour with every call, never from what the last call left.
}

void SceneManager::reloadDefaultShaders() {
    // The renderer's programs, and with them its textures' device objects,
    // went with the old surface: it builds them again first, so that no
    // texture made afterwards can meet a stale name. A renderer that keeps
    // nothing on the device (SDL's) says so.
    TextureCache* cache = TextureCache::instance();
    deviceRebuilt_ = cache != nullptr && cache->renderer().recreateDeviceObjects();
}

void SceneManager::reloadTextures() {
    if (deviceRebuilt_) {
        return;  // every image and label is on the device again already
    }
    if (TextureCache* cache = TextureCache::instance()) {
        cache->reloadAll();
    }
    TextLabel::discardRenderedTextures();
}

void SceneManager::postComeToForeground() {
    notifications_.post("event_come_to_foreground");
}

void SceneManager::resetDrawingDefaults() {
    // Nothing to put back: the world-to-view flip comes from the window
    // size fixed at start-up, and the renderer's frame starts from its own
    // clear colour with blending set per call.
}

const std::vector<Layer*>& SceneManager::collectLayers() const {
    // Every frame dispatches the update and usually a tilt reading, while
    // the tree rarely changes: the walk is kept until a node is added,
    // removed or destroyed anywhere, or another scene runs.
    const std::uint64_t version = Node::treeVersion();
    if (!layersKnown_ || layersVersion_ != version || layersScene_ != running_.get()) {
        layers_.clear();
        if (running_) {
            gatherLayers(running_.get(), layers_);
        }
        layersScene_ = running_.get();
        layersVersion_ = version;
        layersKnown_ = true;
    }
    return layers_;
}

template <typename Wanted, typename Call>
void SceneManager::forEachLayer(Wanted wanted, Call call) {
    // Collect first, then call: a handler may build, hide or disable layers,
    // or ask for another scene, without disturbing this pass.
    std::vector<std::pair<Layer*, std::uint64_t>> targets;
    for (Layer* layer : collectLayers()) {
        if (wanted(*layer)) {
            targets.emplace_back(layer, layer->serial());
        }
    }
    ++dispatchDepth_;
    for (auto& [layer, serial] : targets) {
        if (Layer::isAlive(layer, serial) && wanted(*layer)) {
            call(*layer);
        }
    }
    --dispatchDepth_;
}

void SceneManager::dispatchTouchesBegan(const std::vector<Touch>& touches) {
    // A touch that begins again without having ended starts afresh.
    for (const Touch& touch : touches) {
        touchOwners_.erase(touch.id());
    }
    forEachLayer([](const Layer& l) { return l.isTouchEnabled(); },
                 [&](Layer& l) {
                     for (const Touch& touch : touches) {
                         touchOwners_[touch.id()].push_back(l.serial());
                     }
                     l.touchesBegan(touches);
                 });
}

void SceneManager::dispatchTouchesEnded(const std::vector<Touch>& touches) {
    // Each layer gets the end of the touches whose start it took; a touch
    // begun in a replaced scene, or while no layer took touches, ends
    // nowhere.
    std::map<int, std::vector<std::uint64_t>> owners;
    for (const Touch& touch : touches) {
        auto it = touchOwners_.find(touch.id());
        if (it != touchOwners_.end()) {
            owners[touch.id()] = std::move(it->second);
            touchOwners_.erase(it);
        }
    }
    if (owners.empty()) {
        return;
    }
    forEachLayer([](const Layer& l) { return l.isTouchEnabled(); },
                 [&](Layer& l) {
                     std::vector<Touch> own;
                     for (const Touch& touch : touches) {
                         auto it = owners.find(touch.id());
                         if (it != owners.end() &&
                             std::find(it->second.begin(), it->second.end(), l.serial()) !=
                                 it->second.end()) {
                             own.push_back(touch);
                         }
                     }
                     if (!own.empty()) {
                         l.touchesEnded(own);
                     }
                 });
}

void SceneManager::dispatchAcceleration(const Acceleration& reading) {
    forEachLayer([](const Layer& l) { return l.isAccelerometerEnabled(); },
                 [&](Layer& l) { l.accelerated(reading); });
}

void SceneManager::update(float dt) {
    forEachLayer([](const Layer& l) { return l.isUpdateScheduled(); },
                 [&](Layer& l) { l.update(dt); });
}

void SceneManager::draw(Renderer& renderer) {
    if (running_) {
        running_->visit(renderer, Affine::identity());
    }
}
