#include "platform/sdl/PendingImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include "platform/sdl/QuietStderr.h"
#include "platform/sdl/SdlImageFormat.h"

PendingImage::PendingImage(std::string path, std::shared_ptr<ImageDecodeQueue::Job> job,
                           ImageDecodeQueue& queue, SDL_Renderer* renderer)
    : path_(std::move(path)), job_(std::move(job)), queue_(queue), renderer_(renderer) {}

bool PendingImage::decoded() const { return queue_.done(*job_); }

SDL_Texture* PendingImage::makeTexture(bool& opaque, std::string& error) {
    queue_.wait(job_);
    const ImageDecodeQueue::Job& job = *job_;
    if (job.result == PngReader::Result::Damaged) {
        error = job.error;
        return nullptr;
    }
    if (job.result == PngReader::Result::NotHandled) {
        return fromSdlImage(opaque, error);
    }
    const Uint32 format = job.alpha ? SDL_PIXELFORMAT_ABGR8888 : SDL_PIXELFORMAT_RGB888;
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STATIC, job.width, job.height);
    if (texture == nullptr ||
        SDL_UpdateTexture(texture, nullptr, job.pixels.data(), job.width * 4) != 0) {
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

SDL_Texture* PendingImage::fromSdlImage(bool& opaque, std::string& error) {
    SDL_Surface* surface = nullptr;
    {
        QuietStderr quiet;
        SDL_RWops* stream = SDL_RWFromConstMem(job_->bytes.data(), static_cast<int>(job_->bytes.size()));
        surface = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    }
    if (surface == nullptr) {
        error = IMG_GetError();
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    opaque = SdlImageFormat::hasNoAlpha(surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    SdlImageFormat::finishTexture(texture);
    return texture;
}
