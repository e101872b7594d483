// Scene graph: transforms, drawing order, visibility, ownership, Rect.

#include <gtest/gtest.h>

#include <functional>

#include "engine/ColorLayer.h"
#include "engine/Node.h"
#include "engine/Rect.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/TextureCache.h"
#include "tests/engine/RecordingRenderer.h"

namespace {

// The caller gets a bare pointer and must give the sprite to a parent, which then owns it. The
// texture is made directly, so no TextureCache is needed.
Sprite* fakeSprite(const std::string& name, int w, int h) {
    return new Sprite(std::make_shared<FakeTexture>(name, w, h), name);
}

// The tolerance absorbs float rounding, which rotations bring in even at 90 degrees.
void expectNear(const Point& actual, const Point& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// One row of the transform table. The tree is built by a function because the nodes must belong to
// the root that each test run creates for itself.
struct TransformCase {
    const char* name;
    // Builds a tree under root and returns the node whose local point is mapped.
    std::function<Node*(Node& root)> build;
    Point local;
    Point world;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the raw bytes of
// the struct.
void PrintTo(const TransformCase& c, std::ostream* os) { *os << c.name; }

class TransformTest : public ::testing::TestWithParam<TransformCase> {};

TEST_P(TransformTest, MapsLocalPointToWorld) {
    Node root;
    Node* target = GetParam().build(root);
    expectNear(target->nodeToWorldTransform().apply(GetParam().local), GetParam().world);
}

INSTANTIATE_TEST_SUITE_P(
    SceneGraph, TransformTest,
    ::testing::Values(
        TransformCase{"PlainNodePositionIsItsOrigin",
                      [](Node& root) {
                          Node* n = Node::create();
                          n->setPosition(30, 40);
                          root.addChild(n);
                          return n;
                      },
                      Point(0, 0), Point(30, 40)},
        TransformCase{"SpritePositionIsItsCentre",
                      [](Node& root) {
                          // A sprite's local origin is its lower left corner, while its position
                          // places the centre: 100 - 40/2 = 80 and 100 - 20/2 = 90.
                          Sprite* s = fakeSprite("s", 40, 20);
                          s->setPosition(100, 100);
                          root.addChild(s);
                          return s;
                      },
                      Point(0, 0), Point(80, 90)},
        TransformCase{"ParentScaleAndPositionApplyToChildren",
                      [](Node& root) {
                          // The child's position is scaled along with its contents: (0, 5) becomes
                          // (10, 5) in the parent, doubles to (20, 10), then moves by (100, 50) to
                          // (120, 60).
                          Node* parent = Node::create();
                          parent->setPosition(100, 50);
                          parent->setScale(2);
                          root.addChild(parent);
                          Node* child = Node::create();
                          child->setPosition(10, 0);
                          parent->addChild(child);
                          return child;
                      },
                      Point(0, 5), Point(120, 60)},
        TransformCase{"RotationIsClockwiseWithYUp",
                      [](Node& root) {
                          // With y up, a clockwise quarter turn takes (10, 0) to (0, -10), which
                          // lands at (100, 40).
                          Node* parent = Node::create();
                          parent->setPosition(100, 50);
                          parent->setRotation(90);
                          root.addChild(parent);
                          return parent;
                      },
                      Point(10, 0), Point(100, 40)},
        TransformCase{"RotatedScaledSpriteTurnsAboutItsCentre",
                      [](Node& root) {
                          // (40, 10) lies 20 to the right of the centre. Scaling makes that 40,
                          // the turn points it down, and 200 - 40 gives 160.
                          Sprite* s = fakeSprite("s", 40, 20);
                          s->setPosition(200, 200);
                          s->setScale(2);
                          s->setRotation(90);
                          root.addChild(s);
                          return s;
                      },
                      // The right-hand middle of the image ends up below the centre.
                      Point(40, 10), Point(200, 160)},
        TransformCase{"SpriteInsideRotatedNode",
                      [](Node& root) {
                          // (5, 5) is the sprite's centre, so it maps to (100, 0) in the node.
                          // Halved and turned anticlockwise that is (0, 50), and adding (500, 300)
                          // gives (500, 350).
                          Node* world = Node::create();
                          world->setPosition(500, 300);
                          world->setRotation(-90);  // anticlockwise
                          world->setScale(0.5f);
                          root.addChild(world);
                          Sprite* s = fakeSprite("s", 10, 10);
                          s->setPosition(100, 0);
                          world->addChild(s);
                          return s;
                      },
                      Point(5, 5), Point(500, 350)}),
    [](const ::testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

TEST(Affine, ComposedSimilarityGivesBackScaleAndClockwiseAngle) {
    const Affine t = Affine::rotationClockwise(30) * Affine::scaling(3) *
                     Affine::rotationClockwise(60) * Affine::scaling(0.5f);
    EXPECT_NEAR(t.uniformScale(), 1.5f, 1e-5f);
    EXPECT_NEAR(t.clockwiseDegrees(), 90.0f, 1e-4f);
    const Affine back = t.inverse() * t;
    expectNear(back.apply(Point(7, -3)), Point(7, -3));
}

// Siblings with equal z keep the order they were added in, and an explicit 0 ranks with the
// default: a, c, e. The parent is drawn between the negative children and the rest.
TEST(SceneGraphDraw, ChildrenDrawByZThenOrderOfAdditionNegativeZBeforeParent) {
    RecordingRenderer renderer;
    Sprite* parent = fakeSprite("parent", 10, 10);
    parent->addChild(fakeSprite("a", 1, 1));
    parent->addChild(fakeSprite("b", 1, 1), -1);
    parent->addChild(fakeSprite("c", 1, 1));
    parent->addChild(fakeSprite("d", 1, 1), 2);
    parent->addChild(fakeSprite("e", 1, 1), 0);
    parent->addChild(fakeSprite("f", 1, 1), -1);
    Node root;
    root.addChild(parent);
    root.visit(renderer, Affine::identity());
    EXPECT_EQ(renderer.drawnNames(),
              (std::vector<std::string>{"b", "f", "parent", "a", "c", "e", "d"}));
    std::vector<std::string> children;
    // getChildren gives the sorted order, not the order of the addChild calls. The cast holds
    // because every child here is a sprite.
    for (Node* n : parent->getChildren()) {
        children.push_back(static_cast<Sprite*>(n)->getFile());
    }
    EXPECT_EQ(children, (std::vector<std::string>{"b", "f", "a", "c", "e", "d"}));
}

// Hiding does not write to the children: the child's own flag stays true, and only isVisibleInTree
// takes the ancestors into account.
TEST(SceneGraphDraw, HiddenNodeHidesItsChildrenOnly) {
    RecordingRenderer renderer;
    Node root;
    Sprite* hidden = fakeSprite("hidden", 1, 1);
    Sprite* child = fakeSprite("child", 1, 1);
    hidden->addChild(child);
    hidden->setVisible(false);
    root.addChild(hidden);
    root.addChild(fakeSprite("sibling", 1, 1));
    root.visit(renderer, Affine::identity());
    EXPECT_EQ(renderer.drawnNames(), std::vector<std::string>{"sibling"});
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

TEST(SceneGraphDraw, OpacityAndLabelColourTintTheDraw) {
    RecordingRenderer renderer;
    // TextLabel::create is not handed a cache or renderer, yet it works through this one, so the
    // cache must exist before the label is made. Declared ahead of root, it also outlives the
    // nodes.
    TextureCache cache(renderer, "/assets");
    Node root;
    Sprite* sprite = fakeSprite("s", 4, 4);
    sprite->setOpacity(100);
    root.addChild(sprite);
    TextLabel* label = TextLabel::create("hola", "font.ttf", 20);
    label->setColor(10, 20, 30);
    root.addChild(label);
    root.visit(renderer, Affine::identity());
    ASSERT_EQ(renderer.draws.size(), 2u);
    EXPECT_EQ(renderer.draws[0].color.a, 100);
    EXPECT_EQ(renderer.draws[1].color.r, 10);
    EXPECT_EQ(renderer.draws[1].color.g, 20);
    EXPECT_EQ(renderer.draws[1].color.b, 30);
    EXPECT_EQ(renderer.draws[1].color.a, 255);
}

TEST(SceneGraphDraw, ColorLayerFillsItsSizeWithColourTimesOpacity) {
    RecordingRenderer renderer;
    ColorLayer* layer = new ColorLayer();
    layer->setTouchEnabled(true);
    // Initialising also switches touch off again, so a layer that wants touches has to enable them
    // after this call.
    layer->initWithColor(Color(255, 0, 0, 200), 300, 100);
    layer->setOpacity(128);
    EXPECT_FALSE(layer->isTouchEnabled());
    Node root;
    root.addChild(layer);
    root.visit(renderer, Affine::identity());
    ASSERT_EQ(renderer.draws.size(), 1u);
    EXPECT_EQ(renderer.draws[0].what, "fill");
    EXPECT_EQ(renderer.draws[0].content.width, 300);
    // The colour's alpha is scaled by the opacity: 200 * 128 / 255 is about 100.4, stored as 100.
    EXPECT_EQ(renderer.draws[0].color.a, 100);
}

// Creating the label renders once. Setting the same text costs nothing, and new text costs one
// render however many visits follow. The last width is the fake renderer's 8 * 20 / 2 = 80.
TEST(TextLabel, RendersAgainOnlyWhenTheTextChanges) {
    RecordingRenderer renderer;
    TextureCache cache(renderer, "/assets");
    std::unique_ptr<TextLabel> label(TextLabel::create("00:00.00", "font.ttf", 20));
    const int afterCreate = renderer.textRenders;
    EXPECT_EQ(afterCreate, 1);
    label->setString("00:00.00");
    label->visit(renderer, Affine::identity());
    EXPECT_EQ(renderer.textRenders, afterCreate);
    label->setString("00:00.01");
    label->visit(renderer, Affine::identity());
    label->visit(renderer, Affine::identity());
    EXPECT_EQ(renderer.textRenders, afterCreate + 1);
    EXPECT_EQ(label->getContentSize().width, 80);
}

TEST(TextureCache, LoadsEachImageOnceAndSpritesTakeItsPixelSize) {
    RecordingRenderer renderer;
    // The key is the resolved path: the cache's folder joined to the name that Sprite::create is
    // given.
    renderer.images["/assets/PX-KT-GNave.png"] = Size(64, 32);
    TextureCache cache(renderer, "/assets");
    std::unique_ptr<Sprite> a(Sprite::create("PX-KT-GNave.png"));
    std::unique_ptr<Sprite> b(Sprite::create("PX-KT-GNave.png"));
    EXPECT_EQ(renderer.imageLoads, 1);
    EXPECT_EQ(a->getContentSize().width, 64);
    EXPECT_EQ(b->getContentSize().height, 32);
    b->setScale(3);
    EXPECT_EQ(b->getContentSize().width, 64);  // unscaled
}

// A death test runs its case in a child process: a build without processes
// (WebAssembly) leaves it out.
#if GTEST_HAS_DEATH_TEST
TEST(TextureCacheDeathTest, MissingImageOrFontEndsTheProgramNamingTheFile) {
    // The statement runs in the child process, where the exit code and the start of its stderr are
    // matched. The renderer knows no images, so any name would fail. The pattern stops at the
    // colon and leaves the reason after it open.
    EXPECT_EXIT(
        {
            RecordingRenderer renderer;
            TextureCache cache(renderer, "/assets");
            Sprite::create("PX-KT-GNada.png");
        },
        ::testing::ExitedWithCode(1), "^tolvo: cannot load asset /assets/PX-KT-GNada.png: ");
    // This one fails through the font path, which contains "missing".
    EXPECT_EXIT(
        {
            RecordingRenderer renderer;
            TextureCache cache(renderer, "/assets");
            TextLabel::create("x", "missing.ttf", 12);
        },
        ::testing::ExitedWithCode(1), "^tolvo: cannot load asset /assets/missing.ttf: ");
}
#endif

TEST(NodeOwnership, ParentOwnsChildrenAndRemovalDeletesOnlyWithCleanup) {
    // Counts are compared with this starting value, so nodes alive elsewhere don't matter.
    const long before = Node::liveCount();
    {
        // The inner scope destroys root and other, with whatever they still own, before the final
        // count.
        Node root;
        Node* a = Node::create();
        Node* b = Node::create();
        root.addChild(a);
        root.addChild(b);
        a->addChild(Node::create());
        a->addChild(Node::create());
        // Five: root, a, b and the two children of a. Removing a takes three of them.
        EXPECT_EQ(Node::liveCount(), before + 5);

        root.removeChild(a);  // cleanup: a and its two children go
        EXPECT_EQ(Node::liveCount(), before + 2);

        // Without cleanup the caller owns b again and must give it to another parent or delete it,
        // or it leaks.
        root.removeChild(b, false);  // kept alive, parentless
        EXPECT_EQ(b->getParent(), nullptr);
        EXPECT_EQ(Node::liveCount(), before + 2);
        Node other;
        other.addChild(b);
        EXPECT_EQ(b->getParent(), &other);

        // Adding a child that has a parent moves it.
        Node* moving = Node::create();
        root.addChild(moving);
        other.addChild(moving);
        // Root is empty by now: a was deleted, b was detached, and moving has gone over to other.
        EXPECT_TRUE(root.getChildren().empty());
        EXPECT_EQ(other.getChildren().size(), 2u);

        // Deleting a child directly detaches it from its parent.
        delete moving;
        // Only b remains. Had the deleted node stayed in the list, other would delete it a second
        // time in its destructor.
        EXPECT_EQ(other.getChildren().size(), 1u);
    }
    EXPECT_EQ(Node::liveCount(), before);
}

TEST(NodeOwnership, RemoveAllChildrenDeletesTheSubtrees) {
    const long before = Node::liveCount();
    Node root;
    for (int i = 0; i < 3; ++i) {
        Node* n = Node::create();
        n->addChild(Node::create());
        root.addChild(n);
    }
    root.removeAllChildren();
    EXPECT_TRUE(root.getChildren().empty());
    // Three children with one child each are gone, leaving only root above the starting count.
    EXPECT_EQ(Node::liveCount(), before + 1);
}

struct RectCase {
    float x, y;
    bool inside;
};

// Edges count as inside on all four sides, so two rectangles that share an edge both contain the
// points on it.
TEST(Rect, ContainsPointIncludesEveryEdge) {
    const Rect r(10, 20, 30, 40);  // x 10..40, y 20..60
    const RectCase cases[] = {
        {10, 20, true},    {40, 60, true},    {10, 60, true},   {40, 20, true},
        {25, 40, true},    {9.99f, 40, false}, {40.01f, 40, false}, {25, 19.99f, false},
        {25, 60.01f, false},
    };
    for (const RectCase& c : cases) {
        EXPECT_EQ(r.containsPoint(Point(c.x, c.y)), c.inside) << c.x << "," << c.y;
    }
    EXPECT_EQ(r.getMidX(), 25);
    EXPECT_EQ(r.getMaxY(), 60);
    // A default Rect has no size but, with its edges included, still contains the single point at
    // its origin.
    EXPECT_FALSE(Rect().containsPoint(Point(0.1f, 0)));
    EXPECT_TRUE(Rect().containsPoint(Point(0, 0)));
}

}  // namespace
