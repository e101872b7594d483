/*
 * Turns a queued decoding job into a texture: from the job's pixels where the queue decoded them,
 * otherwise through SDL_image from the job's bytes.
 */
#include "platform/sdl/PendingImage.h"

#include <SDL.h>

#include "platform/sdl/SdlImageFormat.h"

PendingImage::PendingImage(std::string path, std::shared_ptr<ImageDecodeQueue::Job> job,
                           ImageDecodeQueue& queue, SDL_Renderer* renderer)
    : path_(std::move(path)), job_(std::move(job)), queue_(queue), renderer_(renderer) {}

bool PendingImage::decoded() const { return queue_.done(*job_); }

SDL_Texture* PendingImage::makeTexture(bool& opaque, std::string& error) {
    // The job's result and pixels are read only after this wait.
    queue_.wait(job_);
    const ImageDecodeQueue::Job& job = *job_;
    if (job.result == PngReader::Result::Damaged) {
        error = job.error;
        return nullptr;
    }
    if (job.result == PngReader::Result::NotHandled) {
        return SdlImageFormat::decodeWithSdlImage(renderer_, job.bytes, opaque, error);
    }
    // Both formats take four bytes a pixel, hence the row length of width * 4 below.
    const Uint32 format = job.alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, job.width, job.height);
    if (texture == nullptr ||
        SDL_UpdateTexture(texture, nullptr, job.pixels.data(), job.width * 4) != 0) {
        // The message is copied before the texture is destroyed, since further SDL calls may
        // replace it.
        error = SDL_GetError();
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        return nullptr;
    }
    opaque = !job.alpha;
    SdlImageFormat::finishTexture(texture);
    return texture;
}
