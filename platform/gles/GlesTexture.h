#pragma once

#include <GLES2/gl2.h>

#include <memory>
#include <string>

#include "engine/Texture.h"

class GlesTextureSet;
struct SDL_Surface;

// A texture owned by a GlesRenderer: a GL texture name and where its pixels
// came from (an image file, or a text in a font), so that the renderer can
// upload them again into a new GL context while every node keeps this
// object. Used and destroyed on the renderer's thread with its context
// current; once the renderer is gone it frees nothing.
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
    // No alpha in the image at all: drawn without blending when its tint is
    // opaque too.
    bool isOpaque() const { return opaque_; }
    const Source& source() const { return source_; }

    // Uploads decoded pixels (any SDL format) into a new GL texture of the
    // current context, replacing the one it had. False, with the reason,
    // when they cannot be converted or are larger than the driver takes.
    bool upload(SDL_Surface* pixels, bool opaque, std::string& error);
    // Lets go of the GL texture without deleting it (its context is gone).
    void forget() { name_ = 0; }

private:
    void release();

    Source source_;
    int width_;
    int height_;
    GLuint name_ = 0;
    bool opaque_ = false;
    std::weak_ptr<GlesTextureSet> set_;
};
