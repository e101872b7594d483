/*
 * Replaces a frame's first two large draws with one copy of their composed picture when they
 * repeat. beginFrame starts the count of draws, and take holds the first one back until the second
 * shows whether the pair is known. A held draw must reach the output before anything else does, so
 * take or flush draws it whenever the pair does not work out.
 */
#include "platform/sdl/Backdrop.h"

#include "platform/sdl/TextureTarget.h"

void SdlDraw::drawOn(SDL_Renderer* renderer) const {
    // These settings live on the texture, which other draws may share, so they are set anew before
    // each copy.
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    if (angle == 0.0) {
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);  // the faster path
    } else {
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
}

Backdrop::~Backdrop() { drop(); }

void Backdrop::beginFrame(SDL_Renderer* renderer, std::uint32_t outputFormat, int width,
                          int height, bool usable) {
    if (renderer != renderer_ || outputFormat != format_ || width != width_ || height != height_) {
        drop();
    }
    renderer_ = renderer;
    format_ = outputFormat;
    width_ = width;
    height_ = height;
    usable_ = usable;
    index_ = 0;
    holding_ = false;
    composedDraws_ = 0;
    ++frame_;
}

bool Backdrop::take(const SdlDraw& draw, bool large, int& preparationsLeft) {
    const int index = index_++;
    if (!usable_) {
        return false;
    }
    if (index == 0) {
        if (large && draw.angle == 0.0) {
            held_ = draw;
            holding_ = true;
            return true;
        }
        return false;
    }
    if (index != 1 || !holding_) {
        flush();
        return false;
    }
    holding_ = false;
    if (!large || draw.angle != 0.0) {
        // The caller draws the second image as soon as it gets false, so the first must go under
        // it now.
        held_.drawOn(renderer_);
        return false;
    }
    const bool again = held_.key == firstKey_ && draw.key == secondKey_;
    if (!again) {
        forget();
        firstKey_ = held_.key;
        secondKey_ = draw.key;
    }
    // A pair new in frame 10 is drawn singly and noted; in frame 11 it is composed and shown at
    // once. With no preparation left, frame 12 tries again.
    const bool lastFrameToo = again && seenFrame_ == frame_ - 1;
    seenFrame_ = frame_;
    if (again && !pictureShown_ && lastFrameToo && preparationsLeft > 0) {
        --preparationsLeft;
        pictureShown_ = compose(held_, draw);
    }
    if (again && pictureShown_) {
        show();
        return true;
    }
    held_.drawOn(renderer_);
    return false;
}

void Backdrop::flush() {
    if (holding_) {
        holding_ = false;
        held_.drawOn(renderer_);
    }
}

void Backdrop::forget() {
    pictureShown_ = false;
    // frame_ counts up from 0, so this never equals frame_ - 1: after a drop, even a known pair
    // must be seen in two frames running.
    seenFrame_ = -10;
}

void Backdrop::drop() {
    if (picture_ != nullptr) {
        SDL_DestroyTexture(picture_);
        picture_ = nullptr;
    }
    forget();
}

bool Backdrop::compose(const SdlDraw& first, const SdlDraw& second) {
    // The texture of an earlier picture is drawn over: making one costs
    // about as much as drawing it.
    SDL_Texture* picture = picture_;
    // Given up until the new picture is complete, so a failure leaves no pointer to a destroyed
    // texture.
    picture_ = nullptr;
    if (picture == nullptr) {
        picture = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, width_, height_);
    }
    if (picture == nullptr) {
        return false;
    }
    bool made = false;
    {
        // As the frame starts: cleared to opaque black.
        TextureTarget into(renderer_, picture, SDL_Color{0, 0, 0, 255});
        if (into.ok()) {
            first.drawOn(renderer_);
            second.drawOn(renderer_);
            made = true;
        }
    }
    if (!made) {
        SDL_DestroyTexture(picture);
        return false;
    }
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    picture_ = picture;
    return true;
}

void Backdrop::show() {
    // The picture is complete and opaque, so it replaces the pixels without blending.
    SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(picture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(picture_, 255);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    // One copy stands for two draws.
    composedDraws_ += 2;
}
