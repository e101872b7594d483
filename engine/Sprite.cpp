/*
 * Shows a texture from the shared cache at its own pixel size, faded by the node's opacity.
 */
#include "Sprite.h"

#include "Fatal.h"
#include "Renderer.h"
#include "Texture.h"
#include "TextureCache.h"

Sprite* Sprite::create(const std::string& file) {
    TextureCache* cache = TextureCache::instance();
    if (cache == nullptr) {
        fatalError("cannot load asset " + file + ": no engine is running");
    }
    return new Sprite(cache->get(file), file);
}

Sprite::Sprite(std::shared_ptr<Texture> texture, std::string file)
    : texture_(std::move(texture)), file_(std::move(file)) {
    anchor_ = Point(0.5f, 0.5f);
}

Size Sprite::getContentSize() const {
    // Without a texture the size falls back to the node's own contentSize_.
    if (!texture_) {
        return contentSize_;
    }
    return Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
}

void Sprite::draw(Renderer& renderer, const Affine& nodeToWorld) {
    // At opacity 0 the draw call is skipped; otherwise the white tint keeps the image's colours
    // and only alpha varies.
    if (texture_ && getOpacity() > 0) {
        renderer.drawTexture(*texture_, nodeToWorld, getContentSize(),
                             Color(255, 255, 255, getOpacity()));
    }
}
