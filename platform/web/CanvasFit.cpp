/*
 * Centres a picture in a canvas at one uniform scale and maps canvas positions back to picture
 * points.
 */
#include "platform/web/CanvasFit.h"

#include <algorithm>

CanvasFit::CanvasFit(double pictureWidth, double pictureHeight, double canvasWidth,
                     double canvasHeight) {
    if (pictureWidth <= 0.0 || pictureHeight <= 0.0 || canvasWidth <= 0.0 || canvasHeight <= 0.0) {
        return;
    }
    // The tighter side decides: 100 x 100 in 300 x 200 gives scale 2 and left 50, so canvas x 150
    // maps to 50.
    scale_ = std::min(canvasWidth / pictureWidth, canvasHeight / pictureHeight);
    left_ = (canvasWidth - pictureWidth * scale_) / 2.0;
    top_ = (canvasHeight - pictureHeight * scale_) / 2.0;
}

void CanvasFit::toPoints(double x, double y, double& pointX, double& pointY) const {
    pointX = (x - left_) / scale_;
    pointY = (y - top_) / scale_;
}
