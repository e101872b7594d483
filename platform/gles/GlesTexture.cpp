/*
 * Turns decoded SDL surfaces into GL textures and keeps name, size and source of each together.
 * Pixels pass through texelsOf, which packs them as one, three or four bytes a pixel, then
 * allocate, which binds a name and records the sides, and then a GL upload call. An image's
 * opaque_ is settled in texelsOf, so the GL format can be chosen after it and not before. Whether
 * the weak set_ can still be locked decides if the destructor makes GL calls.
 */
#include "platform/gles/GlesTexture.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/gles/GlesTextureSet.h"

namespace {

// Alpha this high lets at most one step of 255 of what lies below through:
// such an image is kept and drawn as an opaque one.
const std::uint8_t NEARLY_OPAQUE = 254;
// A label's GL texture is this many pixels wider at most than its text, so
// that a text that changes by a few pixels (a clock) fits in place.
const int LABEL_WIDTH_STEP = 16;

// What SDL makes of any surface: bytes R, G, B, A in memory. Null with the
// reason in error. A colour key becomes transparent pixels here.
SDL_Surface* toRgba(SDL_Surface* pixels, std::string& error) {
    // This is a new surface that the caller must free; the one passed in is left to its owner.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        error = SDL_GetError();
    }
    return rgba;
}

const std::uint8_t* row(const SDL_Surface* rgba, int y) {
    // Rows are stepped by pitch, which may be larger than w * 4. The cast comes first so that the
    // product is not computed as an int.
    return static_cast<const std::uint8_t*>(rgba->pixels) +
           static_cast<std::size_t>(y) * rgba->pitch;
}

bool nearlyOpaque(const SDL_Surface* rgba) {
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* at = row(rgba, y);
        for (int x = 0; x < rgba->w; ++x) {
            // One pixel at 253 is enough to keep the alpha channel, while 254 and 255 pass.
            if (at[x * 4 + 3] < NEARLY_OPAQUE) {
                return false;
            }
        }
    }
    return true;
}

// Every pixel of an RGBA surface through write(from, to), into tight rows
// of bytesOut bytes a pixel.
template <class Write>
std::vector<std::uint8_t> eachPixel(const SDL_Surface* rgba, int bytesOut, Write write) {
    // The rows carry no padding, which is why the uploads set the unpack alignment to 1.
    std::vector<std::uint8_t> out(static_cast<std::size_t>(rgba->w) * rgba->h * bytesOut);
    std::uint8_t* to = out.data();
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* from = row(rgba, y);
        for (int x = 0; x < rgba->w; ++x, to += bytesOut, from += 4) {
            write(from, to);
        }
    }
    return out;
}

std::vector<std::uint8_t> rgbOf(const SDL_Surface* rgba) {
    return eachPixel(rgba, 3, [](const std::uint8_t* from, std::uint8_t* to) {
        to[0] = from[0];
        to[1] = from[1];
        to[2] = from[2];
    });
}

std::vector<std::uint8_t> premultipliedOf(const SDL_Surface* rgba) {
    return eachPixel(rgba, 4, [](const std::uint8_t* from, std::uint8_t* to) {
        const unsigned a = from[3];
        for (int c = 0; c < 3; ++c) {
            // Adding 127 rounds to the nearest step: 100 at alpha 129 gives 13027 / 255 = 51,
            // where plain division gives 50. A channel of 255 gives exactly a, so no colour
            // exceeds its alpha.
            to[c] = static_cast<std::uint8_t>((from[c] * a + 127) / 255);
        }
        to[3] = from[3];
    });
}

// The coverage of white text, in a texture wide x high (zero beyond the text).
std::vector<std::uint8_t> coverageOf(const SDL_Surface* rgba, int wide, int high) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(wide) * high, 0);
    for (int y = 0; y < rgba->h && y < high; ++y) {
        const std::uint8_t* from = row(rgba, y);
        std::uint8_t* to = &out[static_cast<std::size_t>(y) * wide];
        // Both bounds are checked, so a surface larger than the texture is cut instead of running
        // into the next row.
        for (int x = 0; x < rgba->w && x < wide; ++x) {
            to[x] = from[x * 4 + 3];
        }
    }
    return out;
}

int labelWidth(int pixelsWide) {
    // Rounds up to a multiple of the step: 33 gives 48 / 16 * 16 = 48, and 32 stays 32.
    return (pixelsWide + LABEL_WIDTH_STEP - 1) / LABEL_WIDTH_STEP * LABEL_WIDTH_STEP;
}

// Must agree with the GL formats chosen in upload: GL_ALPHA, GL_RGB and GL_RGBA.
int bytesPerPixel(bool coverage, bool opaque) { return coverage ? 1 : opaque ? 3 : 4; }

}  // namespace

GlesTexture::GlesTexture(Source source, int width, int height, std::weak_ptr<GlesTextureSet> set)
    : source_(std::move(source)), width_(width), height_(height), set_(std::move(set)) {
    // The set keeps this raw address, so the destructor has to take it out again.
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
    // Zeroing the name makes a second call harmless, and after forget nothing is deleted.
    if (name_ != 0) {
        glDeleteTextures(1, &name_);
        name_ = 0;
    }
}

bool GlesTexture::replaceContents(Texture& fresh) {
    auto* other = dynamic_cast<GlesTexture*>(&fresh);
    auto mine = set_.lock();
    // Two expired sets would both lock to null and compare equal, hence the separate test of mine.
    // GL names may be exchanged only within one set, which is also why set_ itself is not swapped.
    if (other == nullptr || mine == nullptr || mine != other->set_.lock()) {
        return false;
    }
    std::swap(source_, other->source_);
    std::swap(width_, other->width_);
    std::swap(height_, other->height_);
    std::swap(name_, other->name_);
    std::swap(opaque_, other->opaque_);
    std::swap(textureWidth_, other->textureWidth_);
    std::swap(textureHeight_, other->textureHeight_);
    std::swap(right_, other->right_);
    std::swap(bottom_, other->bottom_);
    // Both show other pixels now: a frame showing either is drawn again.
    renewSerial();
    other->renewSerial();
    return true;
}

std::size_t GlesTexture::bytes() const {
    // release and forget leave the recorded sides as they were, so the name decides whether there
    // is memory to count.
    if (name_ == 0) {
        return 0;
    }
    return static_cast<std::size_t>(textureWidth_) * textureHeight_ *
           bytesPerPixel(isCoverage(), opaque_);
}

void GlesTexture::setPixelSize(int pixelsWide, int pixelsHigh) {
    // Text 50 pixels wide in a texture of 64 gives 50 / 64 = 0.78125. A side of zero gives 1
    // instead of a division by zero.
    right_ = textureWidth_ > 0 ? static_cast<float>(pixelsWide) / textureWidth_ : 1.0f;
    bottom_ = textureHeight_ > 0 ? static_cast<float>(pixelsHigh) / textureHeight_ : 1.0f;
}

bool GlesTexture::allocate(int wide, int high, std::string& error) {
    if (name_ == 0) {
        glGenTextures(1, &name_);
        // Counted before the name is tested, so a request the driver turns down counts too.
        if (auto live = set_.lock()) {
            live->countCreated();
        }
        if (name_ == 0) {
            error = "the GL driver gives no texture";
            return false;
        }
        glBindTexture(GL_TEXTURE_2D, name_);
        // No mipmaps are uploaded, and GL's default minifying filter would need them. ES 2.0 also
        // requires edge clamping for sides that are not powers of two. These settings stay with
        // the name, so a reused one needs just binding.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glBindTexture(GL_TEXTURE_2D, name_);
    }
    // Records the sides alone; the storage comes from the caller's glTexImage2D. The texture is
    // left bound for that call.
    textureWidth_ = wide;
    textureHeight_ = high;
    return true;
}

bool GlesTexture::texelsOf(SDL_Surface* pixels, int wide, int high, int largest,
                           std::vector<std::uint8_t>& texels, std::string& error) {
    // Tested on the padded label width, and before anything is converted or changed.
    if (wide > largest || high > largest) {
        error = "the picture is larger than the GL driver's textures (" +
                std::to_string(largest) + " pixels)";
        return false;
    }
    SDL_Surface* rgba = toRgba(pixels, error);
    if (rgba == nullptr) {
        return false;
    }
    // SDL requires the lock before pixels are read from surfaces such as run-length encoded ones.
    SDL_LockSurface(rgba);
    const bool coverage = isCoverage();
    opaque_ = !coverage && nearlyOpaque(rgba);
    texels = coverage ? coverageOf(rgba, wide, high) : opaque_ ? rgbOf(rgba) : premultipliedOf(rgba);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

bool GlesTexture::upload(SDL_Surface* pixels, int largest, std::string& error) {
    const int wide = isCoverage() ? labelWidth(pixels->w) : pixels->w;
    const int high = pixels->h;
    std::vector<std::uint8_t> texels;
    if (!texelsOf(pixels, wide, high, largest, texels, error)) {
        return false;
    }
    const GLenum format = isCoverage() ? GL_ALPHA : opaque_ ? GL_RGB : GL_RGBA;
    // The old texture goes once the new texels are ready, so a failed conversion leaves it in use.
    // A failure after this point leaves the name at 0.
    release();
    // Errors left by whoever drew before us are not ours (a few at most:
    // a lost context may repeat its error forever).
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    if (!allocate(wide, high, error)) {
        return false;
    }
    // The default alignment is 4: an RGB row 5 pixels wide has 15 bytes, and GL would step 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);  // rows packed tight
    glTexImage2D(GL_TEXTURE_2D, 0, format, wide, high, 0, format, GL_UNSIGNED_BYTE,
                 texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    if (glGetError() != GL_NO_ERROR) {
        error = "the GL driver refuses the texture";
        release();
        return false;
    }
    setPixelSize(pixels->w, pixels->h);
    return true;
}

bool GlesTexture::replaceText(const std::string& text, SDL_Surface* pixels, int width, int height,
                              int largest, std::string& error) {
    assert(isCoverage());
    // Text and size are stored before any upload, so source_ already holds the new text if the
    // context is replaced later.
    source_.text = text;
    width_ = width;
    height_ = height;
    renewSerial();
    if (pixels == nullptr) {
        return true;  // nothing to show: the GL texture waits for the next text
    }
    if (name_ == 0) {
        return upload(pixels, largest, error);
    }
    const bool fits = pixels->w <= textureWidth_ && pixels->h <= textureHeight_;
    // A texture grows and never shrinks here: text of 50 x 18 in a texture of 48 x 20 makes it 64
    // x 20.
    const int wide = fits ? textureWidth_ : labelWidth(std::max(pixels->w, textureWidth_));
    const int high = fits ? textureHeight_ : std::max(pixels->h, textureHeight_);
    std::vector<std::uint8_t> texels;
    if (!texelsOf(pixels, wide, high, largest, texels, error)) {
        return false;
    }
#ifndef NDEBUG
    // Clears older errors so that the assert below speaks for this write alone. With NDEBUG
    // neither is compiled, which spares a glGetError call that may wait for the driver.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
#endif
    // The name is not 0 here, so this binds and records the sides and cannot fail.
    allocate(wide, high, error);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (fits) {
        // Writes the whole texture, not just the text's box, so the zeros around a shorter text
        // wipe out the longer one before it.
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, wide, high, GL_ALPHA, GL_UNSIGNED_BYTE,
                        texels.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, wide, high, 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                     texels.data());
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    assert(glGetError() == GL_NO_ERROR && "a label's text could not be written in place");
    // Has to follow allocate, because it divides by the sides recorded there.
    setPixelSize(pixels->w, pixels->h);
    return true;
}
