#pragma once

#include "Size.h"

// The platform's drawing surface ("GL view"). There is one, owned by the
// engine; the native-init entry gives it its frame size before launch.
class View {
public:
    static View* shared();

    void setFrameSize(float width, float height) { frameSize_ = Size(width, height); }
    Size getFrameSize() const { return frameSize_; }

private:
    Size frameSize_;
};
