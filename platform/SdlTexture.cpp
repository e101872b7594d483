#include "platform/SdlTexture.h"

#include <SDL.h>

SdlTexture::SdlTexture(SDL_Texture* texture, int width, int height,
                       std::weak_ptr<void> rendererAlive)
    : texture_(texture), width_(width), height_(height), rendererAlive_(std::move(rendererAlive)) {}

SdlTexture::~SdlTexture() {
    if (texture_ != nullptr && !rendererAlive_.expired()) {
        SDL_DestroyTexture(texture_);
    }
}
