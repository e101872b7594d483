// Pictures asked for while their files stream in: a blank of the real size
// at once, the pixels in the same texture once the file is written, and a
// file that cannot be had ends the game naming it.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/FatalError.h"
#include "platform/web/StreamedRenderer.h"
#include "tests/engine/RecordingRenderer.h"
#include "tests/web/FakeArrival.h"
#include "tests/web/FatalErrorsThrow.h"

namespace {

const std::string kCourse = "/assets/PX-KT-GEStart.png";

// The renderer under test with its fakes. arrival is declared before renderer, so it outlives it;
// drawing points into the wrapped renderer and is good only while renderer lives.
struct Pictures {
    FakeArrival arrival;
    RecordingRenderer* drawing = nullptr;
    std::unique_ptr<StreamedRenderer> renderer;

    Pictures() {
        auto inner = std::make_unique<RecordingRenderer>();
        drawing = inner.get();
        // The size the decoded file will have. It matches the listed size below, and the tests
        // change one or the other to make them disagree.
        drawing->images[kCourse] = Size(1024, 768);
        arrival.states[kCourse] = AssetArrival::State::OnItsWay;
        arrival.sizes[kCourse] = {1024, 768};
        // The last argument makes the placeholder textures; the name "blank" lets a test tell one
        // from a texture with the file's pixels.
        renderer = std::make_unique<StreamedRenderer>(
            std::move(inner), arrival, [](const std::string&, int width, int height) {
                return std::make_shared<FakeTexture>("blank", width, height);
            });
    }
    // The cast is unchecked: it holds only for textures from the blank maker above or from the
    // recording renderer.
    const FakeTexture& fake(const std::shared_ptr<Texture>& texture) {
        return static_cast<const FakeTexture&>(*texture);
    }
};

using StreamedRendererTest = FatalErrorsThrow;

// Follows one texture from blank to picture. The caller keeps the same pointer throughout, so
// whatever already refers to the texture shows the file without asking again.
TEST_F(StreamedRendererTest, APictureOnItsWayIsABlankThatTakesItsPixelsOnArrival) {
    Pictures p;
    std::shared_ptr<Texture> course = p.renderer->loadImage(kCourse);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->width(), 1024);
    EXPECT_EQ(course->height(), 768);
    EXPECT_EQ(p.fake(course).name(), "blank");
    EXPECT_EQ(p.drawing->imageLoads, 0) << "not read before it is written";
    EXPECT_EQ(p.arrival.wanted, std::vector<std::string>{kCourse});
    // True means a picture is still awaited; asking twice shows that the wait does not end by
    // itself.
    EXPECT_TRUE(p.renderer->settle()) << "the game waits for it";
    EXPECT_TRUE(p.renderer->settle());

    p.arrival.arrive(kCourse);
    EXPECT_FALSE(p.renderer->settle());
    EXPECT_EQ(p.fake(course).name(), kCourse) << "the same texture shows the file";
    EXPECT_EQ(p.drawing->imageLoads, 1);
    // Once filled, the picture is no longer waited for, and the load count stays at 1.
    EXPECT_FALSE(p.renderer->settle());
    EXPECT_EQ(p.drawing->imageLoads, 1);
}

TEST_F(StreamedRendererTest, APictureNobodyHoldsAnyMoreIsNotWaitedFor) {
    Pictures p;
    // The returned pointer dies at the end of this statement. The file is still on its way, yet
    // settle has to report nothing to wait for and must not load it.
    p.renderer->loadImage(kCourse);  // let go at once
    EXPECT_FALSE(p.renderer->settle());
    EXPECT_EQ(p.drawing->imageLoads, 0);
}

// Without a size no blank can be made, and a failed file will bring no pixels. Both give null at
// once, with no fatal error and no new request to the page.
TEST_F(StreamedRendererTest, WhatCannotBeShownAtOnceGivesNoTextureAndAReason) {
    struct Case {
        const char* what;
        AssetArrival::State state;
        bool listedSize;
        const char* error;
    };
    const Case cases[] = {
        {"failed", AssetArrival::State::Failed, true, "HTTP 404"},
        {"on its way, no size listed", AssetArrival::State::OnItsWay, false,
         "not fetched yet, and the site's listing gives no size for it"},
    };
    for (const Case& c : cases) {
        Pictures p;
        p.arrival.states[kCourse] = c.state;
        // Set in both cases, so the second one shows that the state decides the reason, not a
        // leftover failure text.
        p.arrival.failures[kCourse] = "HTTP 404";
        if (!c.listedSize) p.arrival.sizes.clear();
        EXPECT_EQ(p.renderer->loadImage(kCourse), nullptr) << c.what;
        EXPECT_EQ(p.renderer->lastError(), c.error) << c.what;
        EXPECT_TRUE(p.arrival.wanted.empty()) << c.what;
    }
}

// With the file written there is no blank stage: the texture comes straight from the wrapped
// renderer, and drawing reaches it too.
TEST_F(StreamedRendererTest, AWrittenPictureAndEverythingElseGoToTheWrappedRenderer) {
    Pictures p;
    p.arrival.arrive(kCourse);
    std::shared_ptr<Texture> course = p.renderer->loadImage(kCourse);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(p.fake(course).name(), kCourse);
    // This path has no state, so it counts as written; the wrapped renderer is asked and has no
    // such image.
    EXPECT_EQ(p.renderer->loadImage("/assets/PX-KT-GMissing.png"), nullptr);
    EXPECT_EQ(p.renderer->lastError(), "cannot be read") << "the wrapped renderer's reason";
    p.renderer->beginFrame();
    p.renderer->drawTexture(*course, Affine::identity(), Size(1024, 768), Color());
    p.renderer->endFrame();
    EXPECT_EQ(p.drawing->drawnNames(), std::vector<std::string>{kCourse});
    EXPECT_FALSE(p.renderer->settle());
}

// The caller already holds a blank here, so a null return can no longer tell it of the failure and
// settle throws.
TEST_F(StreamedRendererTest, AWaitedPictureThatCannotBeHadEndsTheGameNamingIt) {
    struct Case {
        const char* what;
        void (*change)(Pictures&);
        const char* message;
    };
    const Case cases[] = {
        {"its fetch failed", [](Pictures& p) { p.arrival.fail(kCourse, "HTTP 404"); },
         "cannot load asset /assets/PX-KT-GEStart.png: HTTP 404"},
        {"it came but cannot be decoded",
         [](Pictures& p) {
             p.arrival.arrive(kCourse);
             p.drawing->images.clear();
         },
         "cannot load asset /assets/PX-KT-GEStart.png: cannot be read"},
        {"it is not the size listed",
         [](Pictures& p) {
             p.arrival.arrive(kCourse);
             // The blank was made at 1024 x 768 and layout may rest on that, so a file of 512 x
             // 384 is refused rather than resized.
             p.drawing->images[kCourse] = Size(512, 384);
         },
         "cannot load asset /assets/PX-KT-GEStart.png: its size differs from the site's listing"},
    };
    for (const Case& c : cases) {
        Pictures p;
        // Held to the end of the case: a picture that nobody holds is not waited for, and settle
        // would not throw.
        std::shared_ptr<Texture> course = p.renderer->loadImage(kCourse);
        ASSERT_TRUE(p.renderer->settle());
        c.change(p);
        try {
            p.renderer->settle();
            ADD_FAILURE() << c.what << ": the game goes on";
        } catch (const FatalError& error) {
            EXPECT_STREQ(error.what(), c.message) << c.what;
        }
    }
}

}  // namespace
