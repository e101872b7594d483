#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "Acceleration.h"
#include "NotificationCenter.h"
#include "Point.h"
#include "Size.h"
#include "Touch.h"

class Layer;
class Renderer;
class Scene;
class View;

// Runs the frame loop's scene side: the running scene, the per-frame updates,
// touch and tilt dispatch and deferred scene replacement. One instance, owned
// by the Engine.
class SceneManager {
public:
    static SceneManager* instance();

    SceneManager();
    ~SceneManager();

    // The drawing surface.
    bool hasView() const { return view_ != nullptr; }
    void setView(View* view) { view_ = view; }
    View* getView() const { return view_; }

    // The engine updates the game in fixed steps of 1/60 s in every host
    // (see FrameLoop): the game asks for that interval at launch, and asking
    // for another is a fault in the game, which ends it with one line.
    void setFrameInterval(double seconds);

    // Takes ownership. runWithScene starts the first scene; replaceScene
    // swaps the running scene at the next safe point (after the current
    // callback returns) and then destroys the old one.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    bool hasPendingScene() const { return pending_ != nullptr; }

    // Window size in points (the size fixed at start-up).
    Size getWinSize() const { return winSize_; }
    void setWinSize(const Size& size) { winSize_ = size; }

    // View coordinates (top-left origin, y down) to world (bottom-left, y up).
    Point convertToWorld(const Point& viewPoint) const;
    Point convertToView(const Point& worldPoint) const;

    // Stop and restart the frame loop (background / foreground).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // After the drawing surface was re-created while the game runs: gives
    // the engine its drawing state back, step by step in this order, and
    // touches nothing of the game's (scenes, nodes, the loop's state).
    void restoreGraphicsState();
    int graphicsRestoreCount() const { return restoreCount_; }

    // The engine's notifications (see NotificationCenter).
    NotificationCenter& notifications() { return notifications_; }

    // --- Engine side ---------------------------------------------------------
    // A touch's end reaches only the layers that took its start (and still
    // take touches): one begun in a replaced scene, or while no layer took
    // touches, ends nowhere.
    void dispatchTouchesBegan(const std::vector<Touch>& touches);
    void dispatchTouchesEnded(const std::vector<Touch>& touches);
    void dispatchAcceleration(const Acceleration& reading);
    // Runs the scheduled updates of the running scene's layers.
    void update(float dt);
    void draw(Renderer& renderer);
    // Applies a pending replacement, destroying the old scene.
    void applyPendingScene();
    // Called after every scene change with the new screen layer (may be null).
    void setSceneChangeListener(std::function<void(Layer*)> listener) {
        sceneChanged_ = std::move(listener);
    }
    // The running scene's screen layer (its first child that is a Layer).
    Layer* getRunningLayer() const;
    // Destroys the running and the pending scene (at shutdown, before the
    // game's shared state goes away).
    void purge();

private:
    // The steps of restoreGraphicsState.
    void reinitPrimitives();
    void invalidateDrawingState();
    void reloadDefaultShaders();
    void reloadTextures();
    void postComeToForeground();
    void resetDrawingDefaults();

    const std::vector<Layer*>& collectLayers() const;
    // Calls fn on each layer of the running scene that passes wanted, checking
    // before every call that the layer still exists and still wants it.
    template <typename Wanted, typename Call>
    void forEachLayer(Wanted wanted, Call call);

    // First member: it outlives the scenes, whose nodes remove their
    // observers as they go.
    NotificationCenter notifications_;
    View* view_ = nullptr;
    Size winSize_{1024, 768};
    bool animating_ = true;
    int restoreCount_ = 0;
    bool deviceRebuilt_ = false;
    std::unique_ptr<Scene> running_;
    std::unique_ptr<Scene> pending_;
    std::function<void(Layer*)> sceneChanged_;
    int dispatchDepth_ = 0;
    // Touch id -> serials of the layers that took its start.
    std::map<int, std::vector<std::uint64_t>> touchOwners_;
    // The running scene's layers, walked again only when a tree changed.
    mutable std::vector<Layer*> layers_;
    mutable const Scene* layersScene_ = nullptr;
    mutable std::uint64_t layersVersion_ = 0;
    mutable bool layersKnown_ = false;
};
