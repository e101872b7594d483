#pragma once

#include <cstdint>
#include <memory>

#include "engine/Texture.h"

struct SDL_Texture;
class PendingImage;

// A texture owned by an SdlRenderer. It frees its SDL texture only while the
// renderer is still alive (a node may outlive the renderer at shutdown).
//
// An image may still be decoding when its texture is handed out: its size
// is known from the file, and its SDL texture is made the first time it is
// asked for (sdl(), isOpaque()), waiting for the decoding if need be. A file
// found damaged then ends the program with one line naming it.
class SdlTexture : public Texture {
public:
    // opaque: the image has no alpha at all (drawn without blending when
    // its tint is opaque too).
    SdlTexture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive,
               bool opaque = false);
    SdlTexture(std::unique_ptr<PendingImage> pending, int width, int height,
               std::weak_ptr<void> rendererAlive);
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // May be null for an empty text.
    SDL_Texture* sdl() const {
        finish();
        return texture_;
    }
    bool isOpaque() const {
        finish();
        return opaque_;
    }
    // Whether the image is still on its way (or decoded, not yet a texture).
    bool pending() const { return pending_ != nullptr; }
    // Whether the pending image can become a texture without waiting.
    bool decoded() const;
    // Makes the SDL texture now if its image is decoded; no wait.
    void finishIfDecoded();
    // Names these pixels for as long as the process lives: never given to
    // other pixels, even once this texture is gone (scaled copies are kept
    // by it).
    std::uint64_t pixelsId() const { return pixelsId_; }
    // Takes the pixels of a freshly decoded texture of the same renderer
    // (the surface was re-created); the fresh one leaves with the old ones.
    // A fresh image found damaged leaves this one as it was.
    bool replaceContents(Texture& fresh) override;

private:
    void finish() const {
        if (pending_ != nullptr) {
            makeTexture();
        }
    }
    void makeTexture() const;

    mutable SDL_Texture* texture_;
    int width_;
    int height_;
    std::weak_ptr<void> rendererAlive_;
    mutable bool opaque_;
    std::uint64_t pixelsId_;
    mutable std::unique_ptr<PendingImage> pending_;
};
