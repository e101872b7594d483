// The scene side of the frame loop: deferred replacement and dispatch.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Fatal.h"
#include "engine/FatalError.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"

namespace {

std::vector<std::string> calls;

// A layer whose handlers log their name and run an optional action.
class ProbeLayer : public Layer {
public:
    explicit ProbeLayer(std::string name) : name_(std::move(name)) {}
    ~ProbeLayer() override {
        EXPECT_FALSE(running_) << name_ << " destroyed while its own handler runs";
        calls.push_back("~" + name_);
    }

    std::function<void()> action;

    void touchesBegan(const std::vector<Touch>&) override { handle("began"); }
    void touchesEnded(const std::vector<Touch>&) override { handle("ended"); }
    void accelerated(const Acceleration&) override { handle("tilt"); }
    void update(float) override { handle("update"); }

private:
    void handle(const char* what) {
        running_ = true;
        calls.push_back(name_ + "." + what);
        if (action) {
            action();
        }
        running_ = false;
    }

    std::string name_;
    bool running_ = false;
};

Scene* sceneWith(ProbeLayer* layer) {
    Scene* scene = Scene::create();
    scene->addChild(layer);
    return scene;
}

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        calls.clear();
        manager.setSceneChangeListener([this](Layer* layer) {
            changes.push_back(layer);
        });
    }

    SceneManager manager;
    std::vector<Layer*> changes;
};

TEST_F(SceneManagerTest, ReplacementAskedInAHandlerWaitsForTheSafePoint) {
    ProbeLayer* first = new ProbeLayer("first");
    first->scheduleUpdate();
    manager.runWithScene(sceneWith(first));
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], first);

    ProbeLayer* second = new ProbeLayer("second");
    first->action = [&] { manager.replaceScene(sceneWith(second)); };
    manager.update(1.0f / 60);
    EXPECT_EQ(manager.getRunningLayer(), first);
    EXPECT_TRUE(manager.hasPendingScene());
    EXPECT_EQ(calls, (std::vector<std::string>{"first.update"}));

    manager.applyPendingScene();
    EXPECT_EQ(manager.getRunningLayer(), second);
    EXPECT_FALSE(manager.hasPendingScene());
    EXPECT_EQ(calls, (std::vector<std::string>{"first.update", "~first"}));
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[1], second);
}

TEST_F(SceneManagerTest, ApplyingDuringADispatchIsPutOffAndTheLaterRequestWins) {
    ProbeLayer* first = new ProbeLayer("first");
    first->setTouchEnabled(true);
    manager.runWithScene(sceneWith(first));
    manager.dispatchTouchesBegan({Touch(0, Point(1, 1))});
    calls.clear();
    first->action = [&] {
        manager.replaceScene(sceneWith(new ProbeLayer("early")));
        manager.replaceScene(sceneWith(new ProbeLayer("late")));
        manager.applyPendingScene();  // inside a handler: must not destroy first
    };
    manager.dispatchTouchesEnded({Touch(0, Point(1, 1))});
    EXPECT_EQ(manager.getRunningLayer(), first);
    manager.applyPendingScene();
    EXPECT_EQ(calls, (std::vector<std::string>{"first.ended", "~early", "~first"}));
}

TEST_F(SceneManagerTest, ATouchEndsOnlyInTheLayersThatTookItsLatestStart) {
    // A touch that starts again without having ended (an end the device
    // lost) belongs to the layers that took the new start alone.
    ProbeLayer* a = new ProbeLayer("a");
    ProbeLayer* b = new ProbeLayer("b");
    a->addChild(b);
    a->setTouchEnabled(true);
    manager.runWithScene(sceneWith(a));
    manager.dispatchTouchesBegan({Touch(0, Point(1, 1))});
    a->setTouchEnabled(false);
    b->setTouchEnabled(true);
    manager.dispatchTouchesBegan({Touch(0, Point(2, 2))});
    a->setTouchEnabled(true);
    manager.dispatchTouchesEnded({Touch(0, Point(2, 2))});
    EXPECT_EQ(calls, (std::vector<std::string>{"a.began", "b.began", "b.ended"}));
}

struct DispatchCase {
    const char* name;
    // What layer a's handler does to the others; the layers b and c of the
    // tree a(b(c)) are passed in.
    std::function<void(ProbeLayer& a, ProbeLayer& b, ProbeLayer& c)> action;
    std::vector<std::string> expected;
};

void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class DispatchTest : public SceneManagerTest,
                     public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(DispatchTest, LayersStopReceivingAsSoonAsTheyDisable) {
    ProbeLayer* a = new ProbeLayer("a");
    ProbeLayer* b = new ProbeLayer("b");
    ProbeLayer* c = new ProbeLayer("c");
    a->addChild(b);
    b->addChild(c);
    for (ProbeLayer* l : {a, b, c}) {
        l->setTouchEnabled(true);
    }
    c->setTouchEnabled(false);
    manager.runWithScene(sceneWith(a));
    a->action = [&] { GetParam().action(*a, *b, *c); };
    manager.dispatchTouchesBegan({Touch(0, Point(5, 5))});
    EXPECT_EQ(calls, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    SceneManager, DispatchTest,
    ::testing::Values(
        DispatchCase{"AllEnabledReceiveInTreeOrder", [](ProbeLayer&, ProbeLayer&, ProbeLayer&) {},
                     {"a.began", "b.began"}},
        DispatchCase{"DisabledByAnEarlierHandler",
                     [](ProbeLayer&, ProbeLayer& b, ProbeLayer&) { b.setTouchEnabled(false); },
                     {"a.began"}},
        DispatchCase{"EnabledDuringTheDispatchWaitsForTheNextOne",
                     [](ProbeLayer&, ProbeLayer&, ProbeLayer& c) { c.setTouchEnabled(true); },
                     {"a.began", "b.began"}},
        DispatchCase{"DestroyedByAnEarlierHandlerIsSkipped",
                     [](ProbeLayer& a, ProbeLayer& b, ProbeLayer&) { a.removeChild(&b); },
                     {"a.began", "~b", "~c"}}),
    [](const ::testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

TEST_F(SceneManagerTest, UpdatesAndTiltGoOnlyToLayersThatAskForThem) {
    ProbeLayer* a = new ProbeLayer("a");
    ProbeLayer* b = new ProbeLayer("b");
    a->addChild(b);
    a->scheduleUpdate();
    b->setAccelerometerEnabled(true);
    manager.runWithScene(sceneWith(a));

    a->action = [&] { b->scheduleUpdate(); };  // from the next frame on
    manager.update(0.1f);
    manager.dispatchAcceleration(Acceleration{0.2, 0, -1});
    a->action = [&] { b->unscheduleUpdate(); };
    manager.update(0.1f);  // a unschedules b before b's turn
    a->action = nullptr;
    b->scheduleUpdate();
    a->unscheduleUpdate();
    manager.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "b.tilt", "a.update", "b.update"}));
}

// The layers of a scene are looked up once and kept between frames; any
// change to the tree between dispatches must still be seen by the next one.
TEST_F(SceneManagerTest, TreeChangesBetweenFramesReachTheNextDispatch) {
    ProbeLayer* a = new ProbeLayer("a");
    Node* holder = Node::create();
    a->addChild(holder);
    a->scheduleUpdate();
    manager.runWithScene(sceneWith(a));
    manager.update(0.1f);

    ProbeLayer* b = new ProbeLayer("b");
    b->scheduleUpdate();
    holder->addChild(b);  // deep in the tree, after the layers were looked up
    manager.update(0.1f);
    holder->removeChild(b, false);  // detached, still alive
    manager.update(0.1f);
    Node* detached = Node::create();
    detached->addChild(b);
    a->addChild(detached);  // back in through a parent that was outside
    manager.update(0.1f);
    a->removeChild(detached);
    manager.update(0.1f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.update", "a.update", "b.update", "a.update",
                                               "a.update", "b.update", "~b", "a.update"}));
}

// The engine updates in fixed steps of 1/60 s: the game may ask for that
// interval, and a request for another one is a fault in the game, not a
// setting kept and ignored.
TEST_F(SceneManagerTest, TheFrameIntervalIsTheFixedStep) {
    const bool wasThrowing = setFatalErrorsThrow(true);
    EXPECT_NO_THROW(manager.setFrameInterval(1.0 / 60));
    for (double seconds : {1.0 / 30, 1.0 / 120, 0.0, -1.0 / 60}) {
        SCOPED_TRACE(seconds);
        try {
            manager.setFrameInterval(seconds);
            ADD_FAILURE() << "accepted";
        } catch (const FatalError& e) {
            EXPECT_NE(std::string(e.what()).find("1/60 s"), std::string::npos) << e.what();
        }
    }
    setFatalErrorsThrow(wasThrowing);
}

TEST_F(SceneManagerTest, ConvertsBetweenViewAndWorldByFlippingY) {
    manager.setWinSize(Size(800, 600));
    const Point world = manager.convertToWorld(Point(100, 20));
    EXPECT_EQ(world.x, 100);
    EXPECT_EQ(world.y, 580);
    const Point view = manager.convertToView(world);
    EXPECT_EQ(view.y, 20);
}

TEST_F(SceneManagerTest, RunningLayerIsTheScenesFirstLayerChild) {
    Scene* scene = Scene::create();
    scene->addChild(Node::create());
    ProbeLayer* layer = new ProbeLayer("screen");
    scene->addChild(layer);
    manager.runWithScene(scene);
    EXPECT_EQ(manager.getRunningLayer(), layer);
    manager.purge();
    EXPECT_EQ(manager.getRunningScene(), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"~screen"});
}

}  // namespace
