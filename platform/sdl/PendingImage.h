#pragma once

#include <memory>
#include <string>

#include "platform/ImageDecodeQueue.h"

struct SDL_Renderer;
struct SDL_Texture;

// An image file read and handed to the decoding queue, on its way to
// becoming an SDL texture. Images the queue does not decode (one with a
// transparent colour) are decoded by SDL_image when the texture is made.
//
// Thread: the renderer's. Lifetime: the queue and the SDL renderer outlive
// it, or it is never used again (SdlTexture checks).
class PendingImage {
public:
    PendingImage(std::string path, std::shared_ptr<ImageDecodeQueue::Job> job,
                 ImageDecodeQueue& queue, SDL_Renderer* renderer);

    const std::string& path() const { return path_; }
    // Whether the texture can be made without waiting for the decoding.
    bool decoded() const;
    // Waits for the decoding if need be, then makes the texture (blended,
    // linearly scaled). Null, with error saying why, for a damaged file.
    // opaque: the image has no alpha at all.
    SDL_Texture* makeTexture(bool& opaque, std::string& error);

private:
    std::string path_;
    std::shared_ptr<ImageDecodeQueue::Job> job_;
    ImageDecodeQueue& queue_;
    SDL_Renderer* renderer_;
};
