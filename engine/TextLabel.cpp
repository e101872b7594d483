#include "TextLabel.h"

#include "Fatal.h"
#include "Renderer.h"
#include "Texture.h"
#include "TextureCache.h"

namespace {
std::uint64_t gDiscardRound = 0;
}

void TextLabel::discardRenderedTextures() { ++gDiscardRound; }

TextLabel* TextLabel::create(const std::string& text, const std::string& fontFile,
                             int pointSize) {
    return new TextLabel(text, fontFile, pointSize);
}

TextLabel::TextLabel(const std::string& text, std::string fontFile, int pointSize)
    : text_(text), fontFile_(std::move(fontFile)), pointSize_(pointSize) {
    anchor_ = Point(0.5f, 0.5f);
    // Rendered at once so that a missing font shows up where the label is made.
    refresh();
}

void TextLabel::setString(const std::string& text) {
    if (text != text_) {
        text_ = text;
        dirty_ = true;
    }
}

void TextLabel::setColor(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    color_ = Color(r, g, b, 255);
}

Size TextLabel::getContentSize() const {
    refresh();
    if (!texture_) {
        return Size();
    }
    return Size(static_cast<float>(texture_->width()), static_cast<float>(texture_->height()));
}

void TextLabel::refresh() const {
    if (!dirty_ && round_ == gDiscardRound) {
        return;
    }
    TextureCache* cache = TextureCache::instance();
    if (cache == nullptr) {
        fatalError("cannot load asset " + fontFile_ + ": no engine is running");
    }
    // A new text in the texture this label alone shows, where the renderer
    // can write it in place (a clock changes every update).
    if (texture_ && round_ == gDiscardRound && texture_.use_count() == 1 &&
        cache->renderer().updateText(*texture_, text_)) {
        dirty_ = false;
        return;
    }
    texture_.reset();
    const std::string path = cache->path(fontFile_);
    // Sizes below one point cannot be rendered; they draw at one point.
    const int size = pointSize_ < 1 ? 1 : pointSize_;
    texture_ = cache->renderer().renderText(path, size, text_);
    if (!texture_) {
        fatalError("cannot load asset " + path + ": " + cache->renderer().lastError());
    }
    dirty_ = false;
    round_ = gDiscardRound;
}

void TextLabel::draw(Renderer& renderer, const Affine& nodeToWorld) {
    refresh();
    if (texture_ && texture_->width() > 0 && getOpacity() > 0) {
        renderer.drawTexture(*texture_, nodeToWorld, getContentSize(),
                             Color(color_.r, color_.g, color_.b, getOpacity()));
    }
}
