// What the engine does when its drawing surface is re-created: the
// notifications, textures reloaded in place, labels rendered again.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/TextureCache.h"
#include "tests/engine/RecordingRenderer.h"

namespace {

// Node is not the first base, so `this` as a plain pointer is not the
// Node's address.
struct Tag {
    // Being polymorphic and holding data, Tag takes the front of a WatchingNode, and the Node part
    // starts at a later address.
    virtual ~Tag() = default;
    int tag = 7;
};
// Nothing in this class removes the registration it makes, so the test that deletes a WatchingNode
// shows that the end of the node alone takes its observer away.
class WatchingNode : public Tag, public Node {
public:
    WatchingNode(NotificationCenter& center, std::vector<std::string>& heard) {
        center.addObserver("ping", this, [&heard](void*) { heard.push_back("node"); });
    }
};

TEST(NotificationCenter, PostCallsTheNamesObserversInOrderWithTheObject) {
    NotificationCenter center;
    std::vector<std::string> heard;
    // Only the addresses of these ints matter, as owners to register under and as the object to
    // post; their values are not read.
    int a = 0, b = 0, c = 0, object = 0;
    center.addObserver("ping", &a, [&](void* o) { heard.push_back(o == &object ? "a" : "a?"); });
    center.addObserver("ping", &b, [&](void*) { heard.push_back("b"); });
    center.addObserver("pong", &c, [&](void*) { heard.push_back("c"); });
    // Registering again replaces: no second callback for the same owner.
    center.addObserver("ping", &b, [&](void* o) { heard.push_back(o ? "b?" : "b2"); });
    center.post("ping", &object);
    // The callback b registered first would have pushed "b"; the one that replaced it answers "b?"
    // to an object and "b2" to none. c listens to another name and stays silent.
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "b?"}));
    heard.clear();
    center.post("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"a?", "b2"}));
    EXPECT_EQ(center.observerCount("ping"), 2);
}

TEST(NotificationCenter, RemovedOwnersAndDestroyedNodesAreNotCalled) {
    NotificationCenter center;
    std::vector<std::string> heard;
    int a = 0, b = 0, late = 0;
    auto* node = new WatchingNode(center, heard);
    // a removes b and itself during the post; a registration made during
    // the post waits for the next one.
    center.addObserver("ping", &a, [&](void*) {
        heard.push_back("a");
        center.removeObserver(&b);
        center.removeObserver(&a);
        // By now the callback has removed itself yet still uses its captures, so post() must keep
        // it alive until it returns.
        center.addObserver("ping", &late, [&](void*) { heard.push_back("late"); });
    });
    center.addObserver("ping", &b, [&](void*) { heard.push_back("b"); });
    center.post("ping");
    // b was registered when the post began and is still left out: a removal counts at once, while
    // an addition waits.
    EXPECT_EQ(heard, (std::vector<std::string>{"node", "a"}));

    heard.clear();
    delete node;
    center.post("ping");
    EXPECT_EQ(heard, (std::vector<std::string>{"late"}));
    EXPECT_EQ(center.observerCount("ping"), 1);
}

TEST(TextureCache, ReloadAllPutsNewPixelsIntoTheTexturesSpritesAlreadyShow) {
    RecordingRenderer renderer;
    renderer.images["/assets/a.png"] = Size(64, 32);
    renderer.images["/assets/b.png"] = Size(10, 10);
    // Sprite::create is handed no cache yet loads through this one, so the cache has to exist
    // before the sprites do.
    TextureCache cache(renderer, "/assets");
    std::unique_ptr<Sprite> a(Sprite::create("a.png"));
    std::unique_ptr<Sprite> b(Sprite::create("b.png"));

    renderer.images["/assets/a.png"] = Size(32, 16);
    renderer.images.erase("/assets/b.png");  // unreadable now: keeps its pixels
    EXPECT_EQ(cache.reloadAll(), 1);
    // Two loads made the sprites and two came from reloadAll(), whose failed try for b.png counts
    // here but not in its result of 1.
    EXPECT_EQ(renderer.imageLoads, 4);
    EXPECT_EQ(a->getContentSize().width, 32);
    EXPECT_EQ(a->getContentSize().height, 16);
    EXPECT_EQ(b->getContentSize().width, 10);
    // Still one texture per file, the one already cached.
    std::unique_ptr<Sprite> again(Sprite::create("a.png"));
    EXPECT_EQ(renderer.imageLoads, 4);
    EXPECT_EQ(again->getContentSize().width, 32);
    a->visit(renderer, Affine::identity());
    EXPECT_EQ(renderer.drawnNames(), (std::vector<std::string>{"/assets/a.png"}));
}

TEST(TextureCache, BackendThatCannotReplacePixelsKeepsItsTexturesAndDecodesNoMore) {
    RecordingRenderer renderer;
    renderer.replaceableImages = false;
    for (const char* file : {"/assets/a.png", "/assets/b.png", "/assets/c.png"}) {
        renderer.images[file] = Size(8, 8);
    }
    TextureCache cache(renderer, "/assets");
    std::unique_ptr<Sprite> a(Sprite::create("a.png"));
    std::unique_ptr<Sprite> b(Sprite::create("b.png"));
    std::unique_ptr<Sprite> c(Sprite::create("c.png"));
    EXPECT_EQ(cache.reloadAll(), 0);
    // Three loads made the sprites; the fourth is the first try of reloadAll(), which stops once
    // the renderer refuses to replace an image.
    EXPECT_EQ(renderer.imageLoads, 4);
    EXPECT_EQ(c->getContentSize().width, 8);
}

TEST(TextLabel, DiscardedTexturesRenderAgainOnceBeforeTheyAreNextUsed) {
    RecordingRenderer renderer;
    TextureCache cache(renderer, "/assets");
    std::unique_ptr<TextLabel> shown(TextLabel::create("shown", "font.ttf", 20));
    std::unique_ptr<TextLabel> measured(TextLabel::create("measured", "font.ttf", 20));
    // Taken after both labels exist, so only renders caused by the discard are counted.
    const int before = renderer.textRenders;
    TextLabel::discardRenderedTextures();
    EXPECT_EQ(renderer.textRenders, before);
    shown->visit(renderer, Affine::identity());
    shown->visit(renderer, Affine::identity());
    // Asking for the size needs the rendered text as much as drawing does, so it renders a
    // discarded label too. Each label is used twice and rendered once, hence 2 more in all.
    EXPECT_EQ(measured->getContentSize().width, 80);
    EXPECT_EQ(measured->getContentSize().width, 80);
    EXPECT_EQ(renderer.textRenders, before + 2);
    EXPECT_EQ(renderer.drawnNames().back(), "text:shown");
}

TEST(SceneManagerRestore, ReloadsDrawingThenTellsObserversAndLeavesTheScenesAlone) {
    RecordingRenderer renderer;
    renderer.images["/assets/a.png"] = Size(64, 32);
    TextureCache cache(renderer, "/assets");
    SceneManager manager;
    Scene* scene = Scene::create();
    Layer* layer = new Layer();
    Sprite* sprite = Sprite::create("a.png");
    TextLabel* label = TextLabel::create("00:12.34", "font.ttf", 20);
    layer->addChild(sprite);
    layer->addChild(label);
    layer->scheduleUpdate();
    scene->addChild(layer);
    manager.runWithScene(scene);
    // Stopped before the restore, so that isAnimating() below shows whether the restore starts the
    // animation again.
    manager.stopAnimation();

    std::vector<float> widthsSeen;
    manager.notifications().addObserver("event_come_to_foreground", layer, [&](void* object) {
        EXPECT_EQ(object, nullptr);
        // The width at the moment of the call shows the order: 30 means the texture was reloaded
        // before the post, 64 would mean after.
        widthsSeen.push_back(sprite->getContentSize().width);
    });
    renderer.images["/assets/a.png"] = Size(30, 20);
    const int renders = renderer.textRenders;
    manager.restoreGraphicsState();

    // Posted once, after the textures took their new pixels.
    EXPECT_EQ(widthsSeen, (std::vector<float>{30}));
    EXPECT_EQ(manager.graphicsRestoreCount(), 1);
    EXPECT_EQ(manager.getRunningScene(), scene);
    EXPECT_EQ(manager.getRunningLayer(), layer);
    EXPECT_FALSE(manager.isAnimating());
    EXPECT_TRUE(layer->isUpdateScheduled());
    manager.draw(renderer);
    EXPECT_EQ(renderer.textRenders, renders + 1);
    EXPECT_EQ(renderer.drawnNames(), (std::vector<std::string>{"/assets/a.png", "text:00:12.34"}));

    // A scene that has gone takes its observers with it.
    manager.replaceScene(Scene::create());
    manager.applyPendingScene();
    // The callback reads sprite, which went with the old scene, so a registration left behind
    // would follow a dead pointer at the next restore.
    EXPECT_EQ(manager.notifications().observerCount("event_come_to_foreground"), 0);
    manager.restoreGraphicsState();
    EXPECT_EQ(widthsSeen.size(), 1u);
}

}  // namespace
