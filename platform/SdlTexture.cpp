/*
 * Holds an SDL texture and destroys it only while rendererAlive_ hasn't expired, because SDL frees
 * a renderer's textures along with it.
 */
#include "platform/SdlTexture.h"

#include <SDL.h>

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height,
                       std::weak_ptr<void> rendererAlive, bool opaque)
    : texture_(texture),
      width_(width),
      height_(height),
      rendererAlive_(std::move(rendererAlive)),
      opaque_(opaque) {}

SdlTexture::~SdlTexture() {
    if (texture_ != nullptr && !rendererAlive_.expired()) {
        SDL_DestroyTexture(texture_);
    }
}
