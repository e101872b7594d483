#pragma once

#include <SDL.h>

// While it lives, the renderer draws into a texture made for it
// (SDL_TEXTUREACCESS_TARGET), cleared to one colour first; then it draws
// where it drew before. ok() says whether the texture took the draws.
// Thread and lifetime: the renderer's thread, within one frame.
class TextureTarget {
public:
    TextureTarget(SDL_Renderer* renderer, SDL_Texture* target, SDL_Color clear)
        : renderer_(renderer), before_(SDL_GetRenderTarget(renderer)) {
        ok_ = SDL_SetRenderTarget(renderer_, target) == 0;
        if (ok_) {
            SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
            SDL_RenderClear(renderer_);
        }
    }
    ~TextureTarget() {
        if (ok_) {
            SDL_SetRenderTarget(renderer_, before_);
        }
    }
    TextureTarget(const TextureTarget&) = delete;
    TextureTarget& operator=(const TextureTarget&) = delete;

    bool ok() const { return ok_; }

private:
    SDL_Renderer* renderer_;
    SDL_Texture* before_;
    bool ok_ = false;
};
