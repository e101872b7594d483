#pragma once

#include "Color.h"
#include "Layer.h"

// A layer filled with one RGBA colour over a given size, drawn with blending
// below its children. Initialising it leaves touch input disabled.
class ColorLayer : public Layer {
public:
    ColorLayer();
    // (Re)initialises the colour and the size of the filled area.
    void initWithColor(const Color& color, float width, float height);
    void initWithColor(const Color& color);  // the window size
    Color getColor() const { return color_; }

protected:
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    Color color_{0, 0, 0, 0};
};
