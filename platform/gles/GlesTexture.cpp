#include "platform/gles/GlesTexture.h"

#include <SDL.h>

#include <utility>

#include "platform/gles/GlesTextureSet.h"

GlesTexture::GlesTexture(Source source, int width, int height, std::weak_ptr<GlesTextureSet> set)
    : source_(std::move(source)), width_(width), height_(height), set_(std::move(set)) {
    if (auto live = set_.lock()) {
        live->add(this);
    }
}

GlesTexture::~GlesTexture() {
    if (auto live = set_.lock()) {
        live->remove(this);
        release();
    }
}

void GlesTexture::release() {
    if (name_ != 0) {
        glDeleteTextures(1, &name_);
        name_ = 0;
    }
}

bool GlesTexture::replaceContents(Texture& fresh) {
    auto* other = dynamic_cast<GlesTexture*>(&fresh);
    auto mine = set_.lock();
    if (other == nullptr || mine == nullptr || mine != other->set_.lock()) {
        return false;
    }
    std::swap(source_, other->source_);
    std::swap(width_, other->width_);
    std::swap(height_, other->height_);
    std::swap(name_, other->name_);
    std::swap(opaque_, other->opaque_);
    return true;
}

bool GlesTexture::upload(SDL_Surface* pixels, bool opaque, std::string& error) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (pixels->w > largest || pixels->h > largest) {
        error = "the image is larger than the GL driver's textures (" + std::to_string(largest) +
                " pixels)";
        return false;
    }
    // Bytes R, G, B, A in memory, as GL_RGBA / GL_UNSIGNED_BYTE reads them;
    // a colour key becomes transparent pixels here.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        error = SDL_GetError();
        return false;
    }
    release();
    // Errors left by whoever drew before us are not ours (a few at most:
    // a lost context may repeat its error forever).
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glGenTextures(1, &name_);
    glBindTexture(GL_TEXTURE_2D, name_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // rows of whole RGBA pixels
    SDL_LockSurface(rgba);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba->pixels);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR) {
        error = "the GL driver refuses the texture";
        release();
        return false;
    }
    opaque_ = opaque;
    return true;
}
