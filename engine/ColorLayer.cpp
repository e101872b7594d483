/*
 * Fills the layer's content rectangle with one colour, scaling alpha by opacity at draw time and
 * leaving the stored colour unchanged.
 */
#include "ColorLayer.h"

#include "Renderer.h"
#include "SceneManager.h"

ColorLayer::ColorLayer() = default;

void ColorLayer::initWithColor(const Color& color, float width, float height) {
    color_ = color;
    setContentSize(Size(width, height));
    setTouchEnabled(false);
}

void ColorLayer::initWithColor(const Color& color) {
    Size size(1024, 768);
    if (SceneManager* scenes = SceneManager::instance()) {
        size = scenes->getWinSize();
    }
    initWithColor(color, size.width, size.height);
}

void ColorLayer::draw(Renderer& renderer, const Affine& nodeToWorld) {
    Color fill = color_;
    // Adding 127 rounds to nearest: alpha 100 at opacity 150 gives 15127 / 255 = 59, not 58.
    fill.a = static_cast<std::uint8_t>((color_.a * getOpacity() + 127) / 255);
    if (fill.a == 0) {
        return;
    }
    renderer.fillRect(nodeToWorld, getContentSize(), fill);
}
