/*
 * Keeps an image in one of two states: a pending decode, or an SDL texture with its opacity. The
 * first access that needs the texture moves it from the former to the latter, and replaceContents
 * swaps finished contents between two textures of one renderer. The weak reference to the renderer
 * guards the SDL calls made here.
 */
#include "platform/sdl/SdlTexture.h"

#include <SDL.h>

#include <atomic>
#include <string>
#include <utility>

#include "engine/Fatal.h"
#include "platform/sdl/PendingImage.h"

namespace {

std::uint64_t newPixelsId() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

}  // namespace

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height,
                       std::weak_ptr<void> rendererAlive, bool opaque)
    : texture_(texture),
      width_(width),
      height_(height),
      rendererAlive_(std::move(rendererAlive)),
      opaque_(opaque),
      pixelsId_(newPixelsId()) {}

SdlTexture::SdlTexture(std::unique_ptr<PendingImage> pending, int width, int height,
                       std::weak_ptr<void> rendererAlive)
    : SdlTexture(nullptr, width, height, std::move(rendererAlive)) {
    pending_ = std::move(pending);
}

SdlTexture::~SdlTexture() {
    if (texture_ != nullptr && !rendererAlive_.expired()) {
        SDL_DestroyTexture(texture_);
    }
}

void SdlTexture::makeTexture() const {
    // Taking the pending image out first means this runs once per image, even when it returns
    // early or makes no texture.
    std::unique_ptr<PendingImage> pending = std::move(pending_);
    if (rendererAlive_.expired()) {
        return;  // the renderer is gone: nothing to draw with
    }
    std::string why;
    texture_ = pending->makeTexture(opaque_, why);
    if (texture_ == nullptr) {
        fatalError("cannot load asset " + pending->path() + ": " + why);
    }
}

bool SdlTexture::decoded() const {
    // With the renderer gone there is nothing to wait for, since makeTexture then just drops the
    // pending image.
    return pending_ != nullptr && (rendererAlive_.expired() || pending_->decoded());
}

void SdlTexture::finishIfDecoded() {
    if (decoded()) {
        makeTexture();
    }
}

bool SdlTexture::replaceContents(Texture& fresh) {
    auto* other = dynamic_cast<SdlTexture*>(&fresh);
    if (other == nullptr || rendererAlive_.expired() || other->rendererAlive_.expired() ||
        rendererAlive_.lock() != other->rendererAlive_.lock()) {
        return false;
    }
    // Made here rather than through other->finish(), which would end the program on a damaged
    // image.
    if (other->pending_ != nullptr) {
        std::unique_ptr<PendingImage> pending = std::move(other->pending_);
        std::string why;
        other->texture_ = pending->makeTexture(other->opaque_, why);
        if (other->texture_ == nullptr) {
            return true;  // damaged now: the old pixels stay
        }
    }
    // A decode still pending here would later overwrite the swapped-in texture, so it is settled
    // first.
    finish();
    std::swap(texture_, other->texture_);
    std::swap(width_, other->width_);
    std::swap(height_, other->height_);
    std::swap(opaque_, other->opaque_);
    // The id travels with its pixels, so scaled copies kept under the old id are not used for the
    // new image.
    std::swap(pixelsId_, other->pixelsId_);
    return true;
}
