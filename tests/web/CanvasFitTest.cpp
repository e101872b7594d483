// The game's picture on a canvas of another shape: as large as fits,
// centred, and the canvas's points back in the picture's.

#include <gtest/gtest.h>

#include "platform/web/CanvasFit.h"

namespace {

// The smaller of the two side ratios decides the scale and the spare room is halved. For 1000 x
// 400 the ratios are 1.25 and 1, so the scale is 1 and left is (1000 - 800) / 2 = 100.
TEST(CanvasFit, ThePictureIsAsLargeAsFitsAndCentred) {
    struct Case {
        const char* what;
        double canvasWidth, canvasHeight;
        double scale, left, top;
    };
    // An 800 x 400 picture.
    const Case cases[] = {
        {"the same shape, twice the pixels", 1600, 800, 2.0, 0, 0},
        {"a wider canvas: bars left and right", 1000, 400, 1.0, 100, 0},
        {"a phone held upright: bars above and below", 400, 800, 0.5, 0, 300},
        {"smaller, of the same shape", 400, 200, 0.5, 0, 0},
    };
    for (const Case& c : cases) {
        const CanvasFit fit(800, 400, c.canvasWidth, c.canvasHeight);
        EXPECT_DOUBLE_EQ(fit.scale(), c.scale) << c.what;
        EXPECT_DOUBLE_EQ(fit.left(), c.left) << c.what;
        EXPECT_DOUBLE_EQ(fit.top(), c.top) << c.what;
    }
}

// The way back takes off the bar, then divides by the scale of 0.5: y = 400 gives (400 - 300) /
// 0.5 = 200. Points in a bar are not clamped, so y = 100 gives -400 and a caller can tell it is
// off the picture.
TEST(CanvasFit, CanvasPointsLandInThePicture) {
    // Upright: the 800 x 400 picture is 400 x 200 from y = 300 down.
    const CanvasFit fit(800, 400, 400, 800);
    struct Case {
        const char* what;
        double x, y;
        double pointX, pointY;
    };
    const Case cases[] = {
        {"the picture's top-left corner", 0, 300, 0, 0},
        {"the canvas's centre", 200, 400, 400, 200},
        {"the picture's bottom-right corner", 400, 500, 800, 400},
        {"in the bar above: off the picture", 200, 100, 400, -400},
    };
    for (const Case& c : cases) {
        double x = 0;
        double y = 0;
        fit.toPoints(c.x, c.y, x, y);
        EXPECT_DOUBLE_EQ(x, c.pointX) << c.what;
        EXPECT_DOUBLE_EQ(y, c.pointY) << c.what;
    }
}

// A zero canvas would give a scale of 0 to divide by, so points must pass through unchanged.
TEST(CanvasFit, ACanvasWithNoSizeLeavesPointsAsTheyAre) {
    const CanvasFit fit(800, 400, 0, 0);
    double x = 0;
    double y = 0;
    fit.toPoints(30, 40, x, y);
    EXPECT_DOUBLE_EQ(x, 30);
    EXPECT_DOUBLE_EQ(y, 40);
}

}  // namespace
