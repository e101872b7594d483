#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

class AutoplayController;
class Engine;
class TolvoScene;

// Plays the race that runs in the engine with the autoplay controller, the
// way a player would: each frame it reads the coin, then feeds the race one
// tilt reading and, when the controller asks for a push, taps the push
// button's centre. It never moves the coin itself.
//
// Installed on the engine's frame hook. When the race ends (the game-over,
// congratulations or record popup opens) it writes one result line and asks
// the engine to quit with status 0 (finished) or 1 (lost):
//   finished course=3 difficulty=1 mode=timed time=00:41.27
//   lost course=0 difficulty=2 mode=kids time=05:00.00
class SceneAutoplay {
public:
    enum Result { Running, Finished, Lost };

    SceneAutoplay(Engine& engine, int course, int difficulty, bool kids, std::ostream* out);
    ~SceneAutoplay();
    SceneAutoplay(const SceneAutoplay&) = delete;
    SceneAutoplay& operator=(const SceneAutoplay&) = delete;

    // Installs onFrame on the engine's frame hook (removed again by the
    // destructor).
    void attach();
    // Whether the end of the race asks the engine to quit (default: yes).
    void setQuitOnEnd(bool quit) { quitOnEnd_ = quit; }
    // One frame: reads the race, answers with tilt and taps.
    void onFrame(std::int64_t frame);
    // Reads the race without answering, as onFrame does first: a race that
    // ended in the update just run ends the play here (the result line, the
    // quit). For the last update a run allows, which no frame follows.
    // Returns whether the race has ended.
    bool lookForEnd();

    Result result() const { return result_; }
    // The popup mode the race ended in (TolvoScene::Modos_vista), 0 while running.
    int endView() const { return endView_; }
    // A timed race lost control (off course or trapped) at some point.
    bool droppedInTimedRace() const { return dropped_; }
    // Race clock text at the end ("mm:ss.hh").
    const std::string& timeText() const { return timeText_; }
    std::string resultLine() const;
    std::int64_t framesPlayed() const { return framesPlayed_; }

private:
    // The race on screen with its coin, or null.
    TolvoScene* runningRace() const;
    void tap(float worldX, float worldY);
    void finish(TolvoScene& race);

    Engine& engine_;
    int course_;
    int difficulty_;
    bool kids_;
    std::ostream* out_;
    std::unique_ptr<AutoplayController> controller_;
    Result result_ = Running;
    int endView_ = 0;
    bool dropped_ = false;
    std::string timeText_;
    std::int64_t framesPlayed_ = 0;
    bool attached_ = false;
    bool quitOnEnd_ = true;
};

// For the launcher's --autoplay: plays the running race headless until it
// ends (at most maxFrames frames), prints the result line on out and returns
// the exit status, 0 finished, 1 lost.
int runSceneAutoplay(Engine& engine, int course, int difficulty, bool kids, std::ostream& out,
                     std::int64_t maxFrames = 20000);
