#pragma once

#include "Size.h"

// The platform's drawing surface ("GL view"). There is one, owned by the
// engine; the native-init entry gives it its frame size before launch.
//
// The four coordinate spaces, from the finger to the physics:
//  - view points: what the platform reports touches in; origin top-left, y
//    down, in points of the surface (a window's logical size, the host
//    view's size). Touch::locationInView.
//  - world points: what nodes are placed in and handlers test rectangles
//    in; origin bottom-left, y up, same points. SceneManager::convertToWorld
//    flips y: world = (x, height - y).
//  - design pixels: the 1024-wide design area the art is made for; design
//    pixels times the screen fit (escala) give world points.
//  - metres: the physics world's unit, 32 design pixels to the metre.
class View {
public:
    static View* shared();

    void setFrameSize(float width, float height) { frameSize_ = Size(width, height); }
    Size getFrameSize() const { return frameSize_; }

private:
    Size frameSize_;
};
