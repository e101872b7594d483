/*
 * Loads a fixed set of images and two labels through one renderer, then issues a fixed sequence of
 * drawing calls to it. The handles made by load are kept in the object and dereferenced unchecked
 * by drawFrame, so load must have returned true first. Positions, angles and colours are
 * constants, which lets two renderers be compared on the same frame.
 */
#include "tests/gles/SampleScene.h"

#include "engine/AssetPath.h"
#include "engine/Renderer.h"

namespace {

std::string asset(const std::string& name) { return assetPath(TOLVO_ASSET_DIR, name); }

// A texture's box centred at (x, y), turned clockwise and scaled.
Affine placed(const Texture& texture, float x, float y, float degrees, float scale) {
    return Affine::translation(x, y) * Affine::rotationClockwise(degrees) * Affine::scaling(scale) *
           Affine::translation(-texture.width() * 0.5f, -texture.height() * 0.5f);
}

Size sizeOf(const Texture& texture) {
    return Size(static_cast<float>(texture.width()), static_cast<float>(texture.height()));
}

}  // namespace

bool SampleScene::load(Renderer& renderer, std::string& error) {
    const std::string font = asset("PX-KT-FChalkduster.ttf");
    mosaic_ = renderer.loadImage(asset("PX-KT-GFondo_Mosaico.png"));
    intro_ = renderer.loadImage(asset("PX-KT-GIntro1.png"));
    ship_ = renderer.loadImage(asset("PX-KT-GNave.png"));
    coin_ = renderer.loadImage(asset("PX-KT-GTolvo.png"));
    popup_ = renderer.loadImage(asset("PX-KT-GFondoPop-Up.png"));
    button_ = renderer.loadImage(asset("PX-KT-BPlay.png"));
    label_ = renderer.renderText(font, 48, "Tolvo 1:23.45");
    small_ = renderer.renderText(font, 20, "España · ¡Hola!");
    // One null handle fails the whole load; those already made stay in their members.
    for (const auto* texture : {&mosaic_, &intro_, &ship_, &coin_, &popup_, &button_, &label_, &small_}) {
        if (!*texture) {
            error = renderer.lastError();
            return false;
        }
    }
    return true;
}

void SampleScene::drawFrame(Renderer& renderer) const {
    renderer.beginFrame();
    // Translucent calls blend over what is already there, so their order is part of the picture.
    renderer.drawTexture(*mosaic_, Affine::identity(), sizeOf(*mosaic_), Color());
    renderer.drawTexture(*intro_, placed(*intro_, 800, 600, 0, 0.3f), sizeOf(*intro_),
                         Color(255, 255, 255, 160));
    renderer.drawTexture(*intro_, placed(*intro_, 180, 640, 0, 0.25f), sizeOf(*intro_),
                         Color(200, 255, 120));
    renderer.fillRect(Affine::translation(0, 0), Size(1024, 200), Color(0, 0, 80, 120));
    // Without the centring step of placed, this layer turns about its own origin, which lands on
    // (700, 300).
    renderer.fillRect(Affine::translation(700, 300) * Affine::rotationClockwise(20),
                      Size(160, 90), Color(220, 40, 40, 200));
    renderer.drawTexture(*popup_, placed(*popup_, 512, 420, -12, 0.8f), sizeOf(*popup_),
                         Color(255, 255, 255, 230));
    // The last coin, i = 4, lands at x 480, turned 148 degrees, at scale 2.2 and alpha 95.
    for (int i = 0; i < 5; ++i) {
        renderer.drawTexture(*coin_, placed(*coin_, 120.0f + i * 90, 120, i * 37.0f, 1.0f + i * 0.3f),
                             sizeOf(*coin_), Color(255, 255, 255, static_cast<std::uint8_t>(255 - i * 40)));
    }
    renderer.drawTexture(*ship_, placed(*ship_, 600, 120, 8, 1.5f), sizeOf(*ship_),
                         Color(255, 128, 64));
    renderer.drawTexture(*button_, placed(*button_, 860, 110, 0, 0.7f), sizeOf(*button_), Color());
    renderer.drawTexture(*label_, placed(*label_, 512, 520, 0, 1.0f), sizeOf(*label_),
                         Color(255, 220, 0));
    renderer.drawTexture(*small_, placed(*small_, 512, 300, -5, 1.0f), sizeOf(*small_),
                         Color(255, 255, 255, 200));
    renderer.endFrame();
}
