#pragma once

#include <cstdint>
#include <memory>

#include "engine/Texture.h"

struct SDL_Texture;

// A texture owned by an SdlRenderer. It frees its SDL texture only while the
// renderer is still alive (a node may outlive the renderer at shutdown).
class SdlTexture : public Texture {
public:
    // opaque: the image has no alpha at all (drawn without blending when
    // its tint is opaque too).
    SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive,
               bool opaque = false);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // May be null for an empty text.
    SDL_Texture* sdl() const { return texture_; }
    bool isOpaque() const { return opaque_; }
    // Names these pixels for as long as the process lives: never given to
    // other pixels, even once this texture is gone (scaled copies are kept
    // by it).
    std::uint64_t pixelsId() const { return pixelsId_; }
    // Takes the pixels of a freshly decoded texture of the same renderer
    // (the surface was re-created); the fresh one leaves with the old ones.
    bool replaceContents(Texture& fresh) override;

private:
    SDL_Texture* texture_;
    int width_;
    int height_;
    std::weak_ptr<void> rendererAlive_;
    bool opaque_;
    std::uint64_t pixelsId_;
};
