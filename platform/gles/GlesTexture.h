#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Texture.h"

class GlesTextureSet;
struct SDL_Surface;

// A texture owned by a GlesRenderer: a GL texture name and where its pixels
// came from (an image file, or a text in a font), so that the renderer can
// upload them again into a new GL context while every node keeps this
// object. Used and destroyed on the renderer's thread with its context
// current; once the renderer is gone it frees nothing.
//
// How the pixels are kept:
// - an image with alpha: RGBA, premultiplied at upload;
// - an image without alpha, or one whose alpha never lets more than 1/255
//   of what lies below show through: RGB, drawn without blending under an
//   opaque tint (the picture changes by at most one step of 255);
// - a label (white text): its coverage alone, GL_ALPHA. A label's GL texture
//   may be larger than its text; a new text that fits is written into it in
//   place, and one that does not makes it larger under the same GL name.
class GlesTexture : public Texture {
public:
    struct Source {
        enum Kind { Image, Text };
        Kind kind = Image;
        std::string path;   // the image file, or the font file of a text
        int pointSize = 0;  // Text
        std::string text;   // Text
    };

    // width, height: the size nodes see, in points.
    GlesTexture(Source source, int width, int height, std::weak_ptr<GlesTextureSet> set);
    ~GlesTexture() override;
    GlesTexture(const GlesTexture&) = delete;
    GlesTexture& operator=(const GlesTexture&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // Takes the GL texture, size and source of a fresh texture of the same
    // renderer; the fresh one leaves with the old ones.
    bool replaceContents(Texture& fresh) override;

    // 0 while it has no pixels (an empty text, or a source that could not be
    // read again after the context was re-created).
    GLuint name() const { return name_; }
    // No alpha in the image: drawn without blending when its tint is opaque.
    bool isOpaque() const { return opaque_; }
    // A label: coverage only, drawn as white.
    bool isCoverage() const { return source_.kind == Source::Text; }
    const Source& source() const { return source_; }
    // The share of the GL texture the pixels cover, from its top-left corner
    // (less than 1 for a label whose texture has room to spare).
    float right() const { return right_; }
    float bottom() const { return bottom_; }
    // Bytes of texture memory the GL texture asks for.
    std::size_t bytes() const;

    // Uploads decoded pixels (any SDL format) into a GL texture of the
    // current context, replacing the one it had. largest: the driver's
    // largest texture side. False, with the reason, when they cannot be
    // converted, are larger than the driver takes, or are refused.
    bool upload(SDL_Surface* pixels, int largest, std::string& error);
    // A label's new text: its pixels, and its size in points. Written into
    // the GL texture the label has when they fit; no GL error is asked for.
    bool replaceText(const std::string& text, SDL_Surface* pixels, int width, int height,
                     int largest, std::string& error);
    // Lets go of the GL texture without deleting it (its context is gone).
    void forget() { name_ = 0; }

private:
    void release();
    void setPixelSize(int pixelsWide, int pixelsHigh);
    bool allocate(int wide, int high, std::string& error);
    // The texels of pixels as this texture keeps them, in a texture of
    // wide x high (a label's may be larger than its text); an image's
    // opaque_ is decided here.
    bool texelsOf(SDL_Surface* pixels, int wide, int high, int largest,
                  std::vector<std::uint8_t>& texels, std::string& error);

    Source source_;
    int width_;
    int height_;
    GLuint name_ = 0;
    bool opaque_ = false;
    int textureWidth_ = 0;  // pixels of the GL texture
    int textureHeight_ = 0;
    float right_ = 1.0f;
    float bottom_ = 1.0f;
    std::weak_ptr<GlesTextureSet> set_;
};
