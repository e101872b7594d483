/*
 * Decides how decoded images become textures, and decodes those that go through SDL_image. A
 * decoded surface is classed as opaque or not, gets its transparent edges filled if not, and is
 * then uploaded and given its blend and scale modes. A separate check predicts which texture
 * formats SDL would pick on a renderer, without creating any texture.
 */
#include "platform/sdl/SdlImageFormat.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

#include "platform/QuietStderr.h"
#include "platform/TransparentEdges.h"

namespace {

// The texture format SDL_CreateTextureFromSurface picks for a surface of
// this format without a colour key: the same format if the renderer has
// it, else the first one that has an alpha channel when the surface has one
// and none when it has none.
Uint32 textureFormatFor(const SDL_RendererInfo& info, Uint32 surfaceFormat) {
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        if (info.texture_formats[i] == surfaceFormat) {
            return surfaceFormat;
        }
    }
    const bool needAlpha = SDL_ISPIXELFORMAT_ALPHA(surfaceFormat) != 0;
    for (Uint32 i = 0; i < info.num_texture_formats; ++i) {
        const Uint32 format = info.texture_formats[i];
        // FourCC formats (YUV) are skipped, as they would pass for formats without alpha. For an
        // RGB24 surface and a list of ARGB8888, RGB888, the first fails on alpha and RGB888 is
        // returned.
        if (!SDL_ISPIXELFORMAT_FOURCC(format) && (SDL_ISPIXELFORMAT_ALPHA(format) != 0) == needAlpha) {
            return format;
        }
    }
    if (info.num_texture_formats == 0) {
        return SDL_PIXELFORMAT_UNKNOWN;
    }
    return info.texture_formats[0];
}

}  // namespace

// Palette images are excluded because their colours may carry alpha. The cast is needed only
// because SDL_HasColorKey takes a non-const pointer.
bool SdlImageFormat::hasNoAlpha(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_INDEXED(format) &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(surface));
}

void SdlImageFormat::finishTexture(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Said outright: the hint goes with any SDL_Quit, another engine's too.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
}

bool SdlImageFormat::takesPngReaderPixels(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return false;
    }
    // Both must hold. A renderer that lists RGB24 itself fails the first test, since SDL would
    // then keep RGB24.
    return textureFormatFor(info, SDL_PIXELFORMAT_RGB24) == SDL_PIXELFORMAT_RGB888 &&
           textureFormatFor(info, SDL_PIXELFORMAT_ABGR8888) == SDL_PIXELFORMAT_ABGR8888;
}

SDL_Texture* SdlImageFormat::decodeWithSdlImage(SDL_Renderer* renderer, const std::string& bytes,
                                                bool& opaque, std::string& error) {
    SDL_Surface* surface = nullptr;
    {
        QuietStderr quiet;
        // The stream reads straight from bytes without copying; it is closed by the load, while
        // bytes is still alive.
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        surface = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    }
    if (surface == nullptr) {
        error = IMG_GetError();
        return nullptr;
    }
    // Asked before the conversion below, which gives every surface an alpha channel. Opaque images
    // skip that and keep their own format.
    opaque = hasNoAlpha(surface);
    if (!opaque) {
        // RGBA32 means the byte order R, G, B, A on any machine, so the pixels can be edited as
        // bytes.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (rgba == nullptr) {
            error = SDL_GetError();
            return nullptr;
        }
        surface = rgba;
        SDL_LockSurface(surface);
        TransparentEdges::fill(static_cast<std::uint8_t*>(surface->pixels), surface->w,
                               surface->h, surface->pitch, 3);
        SDL_UnlockSurface(surface);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The texture has its own copy of the pixels, so the surface goes whether or not it was made.
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        error = SDL_GetError();
        return nullptr;
    }
    finishTexture(texture);
    return texture;
}
