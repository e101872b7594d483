#pragma once

#include <string>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

// What an image's texture looks like once loaded, whichever way it was
// decoded.
class SdlImageFormat {
public:
    // An image without any alpha (no alpha channel, palette or colour key):
    // blending it under an opaque tint gives the same pixels as copying it,
    // and the software renderer copies a scaled image several times faster.
    static bool hasNoAlpha(const SDL_Surface* surface);
    // Blended, and linearly scaled whatever the hint says.
    static void finishTexture(SDL_Texture* texture);
    // An image file of any kind SDL_image reads, decoded now and made a
    // finished texture; null with error saying why. opaque: hasNoAlpha.
    // An image with alpha has its transparent edges filled
    // (TransparentEdges), as the decoding queue fills PngReader's.
    static SDL_Texture* decodeWithSdlImage(SDL_Renderer* renderer, const std::string& bytes,
                                           bool& opaque, std::string& error);
    // Whether SDL would give SDL_image's RGB and RGBA surfaces textures of
    // the formats PngReader decodes into (RGB888 and ABGR8888) on this
    // renderer, so that a texture made from PngReader's pixels is the very
    // one SDL_CreateTextureFromSurface would make.
    static bool takesPngReaderPixels(SDL_Renderer* renderer);
};
