#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventLog.h"
#include "engine/Point.h"
#include "engine/SceneManager.h"

class Configuracion;
class GameApplication;
class Layer;
class Node;
class SettingsStore;
class Sprite;
class TempFolder;
class TextLabel;

struct HarnessOptions {
    std::string dataDir;   // "" = a fresh temporary folder, removed afterwards
    std::string assetDir;  // "" = TOLVO_ASSET_DIR
    int width = 1024;      // window size in points
    int height = 768;
    bool logEvents = false;
};

// Boots the whole game headless inside the test process: an Engine with a
// virtual clock (1/60 s a frame), the GameApplication launched as on the
// desktop. Inputs are given at WORLD points (origin bottom-left, y up).
//
//   GameHarness game;
//   game.advanceUntilScene("MenuPrincipal");
//   game.tap(game.findSprite("PX-KT-BJugar.png"));
//   EXPECT_EQ(game.sceneChanges().back(), "SelEscenario");
class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = HarnessOptions());
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    // --- Time -----------------------------------------------------------------
    void advance(int frames = 1);
    // Steps until the condition holds (checked before each frame); false if it
    // did not within maxFrames.
    bool advanceUntil(const std::function<bool()>& condition, int maxFrames = 2000);
    // Steps until the running screen is the named class ("MenuPrincipal").
    bool advanceUntilScene(const std::string& screen, int maxFrames = 2000);
    std::int64_t frame() const;

    // --- Input (world points) ---------------------------------------------------
    void tap(float x, float y);
    void tap(const Point& p) { tap(p.x, p.y); }
    // Taps the centre of a node (nothing happens for a null node).
    void tap(const Node* node);
    void touchDown(float x, float y);
    void touchUp(float x, float y);
    // An accelerometer x reading, delivered every frame until changed.
    void tilt(double ax);
    void releaseTilt();
    void background();
    void foreground();

    // --- What is shown -----------------------------------------------------------
    Layer* layer() const;  // the running screen layer
    template <typename T>
    T* runningLayer() const {
        return dynamic_cast<T*>(layer());
    }
    std::string screenName() const;  // class name of the running layer
    // Labels and sprites of the running scene, in drawing order (hidden ones too).
    std::vector<TextLabel*> labels() const;
    std::vector<Sprite*> sprites() const;
    TextLabel* findLabel(const std::string& text) const;  // first with exactly this text
    Sprite* findSprite(const std::string& file) const;    // first made from this file
    std::vector<Sprite*> findSprites(const std::string& file) const;
    // World position of a node's centre; whether it and its parents are visible.
    static Point worldCentre(const Node* node);
    static bool shown(const Node* node);
    // Nodes in the running scene; and Node objects alive in the process.
    int nodeCount() const;
    static long liveNodes();
    bool screenshot(const std::string& path);

    // --- What the game asked for -------------------------------------------------
    const std::vector<EventLog::SoundRequest>& sounds() const;
    const std::vector<EventLog::HostCall>& hostCalls() const;
    const std::vector<std::string>& sceneChanges() const;
    // Files of the "play" requests, in order.
    std::vector<std::string> playedSounds() const;
    // enviarEvento calls as "category action label value".
    std::vector<std::string> events() const;
    void clearLog();

    // --- State ------------------------------------------------------------------
    SettingsStore& store();
    Configuracion* config() const;
    GameApplication& app() { return *app_; }
    Engine& engine() { return *engine_; }
    SceneManager& scenes() { return engine_->scenes(); }
    const std::string& dataDir() const { return dataDir_; }

    // Starts a race at once, as the launcher's --race does: the intro is
    // already built (screen fitted), the selection set, the race scene run.
    void startRace(int course, int difficulty, bool kids = false, int coin = 0);
    // Destroys game and engine and boots them again on the same data folder.
    void restart();

private:
    void boot();
    void shutdown();

    HarnessOptions options_;
    std::string dataDir_;
    std::unique_ptr<TempFolder> ownFolder_;  // the data folder when none was given
    std::unique_ptr<Engine> engine_;
    std::unique_ptr<GameApplication> app_;
};
