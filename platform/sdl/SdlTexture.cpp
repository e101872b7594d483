#include "platform/sdl/SdlTexture.h"

#include <SDL.h>

#include <atomic>
#include <utility>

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

SdlTexture::~SdlTexture() {
    if (texture_ != nullptr && !rendererAlive_.expired()) {
        SDL_DestroyTexture(texture_);
    }
}

bool SdlTexture::replaceContents(Texture& fresh) {
    auto* other = dynamic_cast<SdlTexture*>(&fresh);
    if (other == nullptr || rendererAlive_.expired() || other->rendererAlive_.expired() ||
        rendererAlive_.lock() != other->rendererAlive_.lock()) {
        return false;
    }
    std::swap(texture_, other->texture_);
    std::swap(width_, other->width_);
    std::swap(height_, other->height_);
    std::swap(opaque_, other->opaque_);
    std::swap(pixelsId_, other->pixelsId_);
    return true;
}
