/*
 * Draws images, text labels and filled rectangles through one GlesQuadBatch and makes the textures
 * they use. Between beginFrame() and endFrame() a draw call turns a world transform into four
 * corners in points and queues them; GL draws them when the batch is flushed. A texture carries
 * the Source it came from, so decode() can produce its pixels again after the context is replaced
 * or, for labels, after the text scale changes. textures_ lists the textures for those passes.
 * Failures that are not fatal leave their reason in lastError_.
 */
#include "platform/gles/GlesRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/Fatal.h"
#include "platform/QuietStderr.h"
#include "platform/ImageDecodeQueue.h"
#include "platform/ImageLimit.h"
#include "platform/PngFile.h"
#include "platform/PngReader.h"
#include "platform/RegularFile.h"
#include "platform/gles/GlesTexture.h"
#include "platform/gles/GlesTextureSet.h"

namespace {

void setCorner(GlesVertex& corner, const Point& at, float u, float v, Color colour) {
    corner = GlesVertex{at.x, at.y, u, v, colour.r, colour.g, colour.b, colour.a};
}

}  // namespace

// Needs a current GL context, and the constructing thread becomes the one checkThread() expects.
// Sizes and scales of zero or less fall back to defaults. Labels are rasterised at a scale between
// 1 and 4, so a pixelScale of 0.5 still gives them scale 1.
GlesRenderer::GlesRenderer(const GlesRendererOptions& options)
    : width_(options.width > 0 ? options.width : 1024),
      height_(options.height > 0 ? options.height : 768),
      pixelScale_(options.pixelScale > 0.0 ? options.pixelScale : 1.0),
      textScale_(std::clamp(pixelScale_, 1.0, 4.0)),
      textures_(std::make_shared<GlesTextureSet>()),
      thread_(std::this_thread::get_id()) {
    surfaceWidth_ = pixelWidth();
    surfaceHeight_ = pixelHeight();
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) {
        fatalError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    fonts_ = std::make_unique<LabelFonts>();
    buildPipeline();
    // Has to follow buildPipeline(), which asks the driver for largestTexture_.
    maxImageSide_ = ImageLimit::sideFor(largestTexture_);
}

GlesRenderer::~GlesRenderer() {
    fonts_.reset();  // closed while SDL_ttf is still up
    TTF_Quit();
    // Walks textures_, so it runs before that pointer is reset, and it needs the GL context to be
    // current still.
    releaseGlObjects();
    textures_.reset();  // textures still shared by nodes free nothing from now on
}

void GlesRenderer::releaseGlObjects() {
    for (GlesTexture* texture : textures_->all()) {
        if (texture->name() != 0) {
            const GLuint name = texture->name();
            glDeleteTextures(1, &name);
            // Nodes may hold the texture longer than the renderer lives, so it must not keep a
            // deleted name.
            texture->forget();
        }
    }
    batch_.destroy();
}

void GlesRenderer::setSurfaceSize(int widthPixels, int heightPixels) {
    // An empty surface keeps the last geometry, so the scale does not drop to 0.
    if (widthPixels <= 0 || heightPixels <= 0) {
        return;
    }
    surfaceWidth_ = widthPixels;
    surfaceHeight_ = heightPixels;
    // The smaller ratio makes the whole output fit with its proportions kept. An output of 1024 by
    // 768 on a surface of 1920 by 1080 has ratios 1.875 and 1.40625; the second gives a picture of
    // 1440 by 1080, with originX_ 240 and originY_ 0.
    pixelScale_ = std::min(static_cast<double>(widthPixels) / width_,
                           static_cast<double>(heightPixels) / height_);
    textScale_ = std::clamp(pixelScale_, 1.0, 4.0);
    // pixelWidth() and pixelHeight() read pixelScale_, so the margins are worked out after it is
    // set.
    originX_ = (widthPixels - pixelWidth()) / 2;
    originY_ = (heightPixels - pixelHeight()) / 2;
}

void GlesRenderer::resizeSurface(int widthPixels, int heightPixels) {
    const double textScale = textScale_;
    setSurfaceSize(widthPixels, heightPixels);
    // The clamped scales are compared, so going from a pixel scale of 5 to 6 redoes no label: both
    // give 4.
    if (textScale_ != textScale) {
        rasteriseLabelsAgain();
    }
}

void GlesRenderer::rasteriseLabelsAgain() {
    for (GlesTexture* texture : textures_->all()) {
        // A label without a GL texture is uploaded with the others when
        // the renderer's objects are made again.
        if (!texture->isCoverage() || texture->name() == 0 || texture->width() == 0) {
            continue;
        }
        SDL_Surface* pixels = decode(texture->source());
        std::string error;
        if (pixels == nullptr || !texture->upload(pixels, largestTexture_, error)) {
            // An empty error means decode() failed and has already filled lastError_; otherwise
            // the upload gave the reason.
            lastError_ = texture->source().path + ": " + (error.empty() ? lastError_ : error);
        }
        if (pixels != nullptr) {
            SDL_FreeSurface(pixels);
        }
    }
    // The uploads change the GL_TEXTURE_2D binding behind the batch's back; with a stale cache it
    // could skip a bind it needs.
    batch_.forgetBinding();
}

void GlesRenderer::buildPipeline() {
    std::string error;
    if (!batch_.build(error)) {
        fatalError("cannot set up GL ES drawing: " + error);
    }
    largestTexture_ = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largestTexture_);
}

void GlesRenderer::checkThread() const {
    // Checked in builds with assertions on; NDEBUG removes it.
    assert(std::this_thread::get_id() == thread_ && "GlesRenderer used off its GL thread");
}

// Gives the corners in points, in the order bottom left, bottom right, top right, top left.
// heightPixels is the height of the drawn picture, without the margins around it.
void GlesRenderer::quadCorners(const Affine& world, Size size, float pixelScale, float heightPixels,
                               Point out[4]) {
    // Unturned, unmirrored boxes are snapped to whole pixels, with y measured from the top. At
    // scale 1 and 768 pixels high, a box 20 high at ty 10.5 has its top at trunc(737.5) = 737 and
    // so runs from y 11 to 31. The size is cut separately from the position, so a moving box keeps
    // its pixel size.
    if (world.b == 0.0f && world.c == 0.0f && world.a > 0.0f && world.d > 0.0f) {
        const float left = std::trunc(world.tx * pixelScale);
        const float fromTop =
            std::trunc(heightPixels - (world.ty + size.height * world.d) * pixelScale);
        const float width = std::trunc(size.width * world.a * pixelScale);
        const float height = std::trunc(size.height * world.d * pixelScale);
        const float x0 = left / pixelScale;
        const float x1 = (left + width) / pixelScale;
        const float y1 = (heightPixels - fromTop) / pixelScale;
        const float y0 = (heightPixels - fromTop - height) / pixelScale;
        out[0] = Point(x0, y0);
        out[1] = Point(x1, y0);
        out[2] = Point(x1, y1);
        out[3] = Point(x0, y1);
        return;
    }
    // Turned, skewed or mirrored boxes keep their exact corners, as snapping them would bend their
    // shape.
    out[0] = world.apply(Point(0, 0));
    out[1] = world.apply(Point(size.width, 0));
    out[2] = world.apply(Point(size.width, size.height));
    out[3] = world.apply(Point(0, size.height));
}

Size GlesRenderer::outputSize() const {
    return Size(static_cast<float>(width_), static_cast<float>(height_));
}

int GlesRenderer::pixelWidth() const { return static_cast<int>(std::lround(width_ * pixelScale_)); }

int GlesRenderer::pixelHeight() const {
    return static_cast<int>(std::lround(height_ * pixelScale_));
}

int GlesRenderer::liveTextures() const { return static_cast<int>(textures_->size()); }

long GlesRenderer::texturesCreated() const { return textures_->created(); }

std::size_t GlesRenderer::textureBytes() const {
    std::size_t bytes = 0;
    for (const GlesTexture* texture : textures_->all()) {
        bytes += texture->bytes();
    }
    return bytes;
}

// The caller frees the surface. If the font cannot be had, width and height stay as they were
// passed in.
SDL_Surface* GlesRenderer::rasterise(const std::string& fontPath, int pointSize,
                                     const std::string& text, int& width, int& height) {
    TTF_Font* f = fonts_->font(fontPath, pointSize, lastError_);
    if (f == nullptr) {
        return nullptr;
    }
    return fonts_->render(f, fontPath, pointSize, text, textScale_, width, height, lastError_);
}

// Serves first loads as well as the later passes over existing textures. The caller frees the
// surface; null means failure, with the reason in lastError_.
SDL_Surface* GlesRenderer::decode(const GlesTexture::Source& source) {
    if (source.kind == GlesTexture::Source::Text) {
        int width = 0;
        int height = 0;
        return rasterise(source.path, source.pointSize, source.text, width, height);
    }
    // Read once from what was opened; the size is checked before decoding.
    std::string bytes;
    PngHeader header;
    if (!RegularFile::read(source.path, ImageDecodeQueue::MAX_IMAGE_BYTES, bytes, lastError_) ||
        !ImageLimit::fits(bytes, maxImageSide_, header, lastError_)) {
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    {
        QuietStderr quiet;
        // The stream reads straight from bytes without a copy, so bytes has to live until decoding
        // ends.
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        // The 1 makes IMG_Load_RW close the stream, on failure too.
        surface = stream != nullptr ? IMG_Load_RW(stream, 1) : nullptr;
    }
    if (surface == nullptr) {
        lastError_ = IMG_GetError();
        return nullptr;
    }
    return surface;
}

std::shared_ptr<Texture> GlesRenderer::loadImage(const std::string& path) {
    checkThread();
    GlesTexture::Source source;
    // kind keeps its default; decode() treats whatever is not Text as an image file.
    source.path = path;
    SDL_Surface* pixels = decode(source);
    if (pixels == nullptr) {
        return nullptr;
    }
    auto texture = std::make_shared<GlesTexture>(source, pixels->w, pixels->h, textures_);
    const bool uploaded = texture->upload(pixels, largestTexture_, lastError_);
    batch_.forgetBinding();
    SDL_FreeSurface(pixels);
    // After a failed upload the local pointer is the texture's last owner here, so it goes away on
    // return.
    return uploaded ? texture : nullptr;
}

// Reads no file and uploads nothing: the caller supplies the size. The path is kept in the source,
// so recreateGlObjects() can load the picture from it.
std::shared_ptr<Texture> GlesRenderer::blankImage(const std::string& path, int width,
                                                  int height) {
    checkThread();
    GlesTexture::Source source;
    source.path = path;
    return std::make_shared<GlesTexture>(source, width, height, textures_);
}

// Null means the font could not be had. Text that is empty, cannot be rasterised or does not
// upload still gives a texture, of width 0, which takes up height but draws nothing.
std::shared_ptr<Texture> GlesRenderer::renderText(const std::string& fontPath, int pointSize,
                                                  const std::string& text) {
    checkThread();
    TTF_Font* f = fonts_->font(fontPath, pointSize, lastError_);
    if (f == nullptr) {
        return nullptr;
    }
    GlesTexture::Source source;
    source.kind = GlesTexture::Source::Text;
    source.path = fontPath;
    source.pointSize = pointSize;
    source.text = text;
    const int lineHeight = TTF_FontHeight(f);
    if (text.empty()) {
        return std::make_shared<GlesTexture>(source, 0, lineHeight, textures_);
    }
    int width = 0;
    int height = lineHeight;
    SDL_Surface* pixels = rasterise(fontPath, pointSize, text, width, height);
    if (pixels == nullptr) {
        // The font is fine but this text cannot be shaped: show nothing.
        return std::make_shared<GlesTexture>(source, 0, lineHeight, textures_);
    }
    auto texture = std::make_shared<GlesTexture>(source, width, height, textures_);
    std::string error;
    const bool uploaded = texture->upload(pixels, largestTexture_, error);
    batch_.forgetBinding();
    if (!uploaded) {
        // Too wide for the driver: the label shows nothing, like one that
        // cannot be shaped.
        lastError_ = error;
        SDL_FreeSurface(pixels);
        // A fresh texture replaces the failed one because width 0 is what makes the later passes
        // skip it.
        return std::make_shared<GlesTexture>(source, 0, height, textures_);
    }
    SDL_FreeSurface(pixels);
    return texture;
}

// Rewrites an existing label in place, so whoever holds the texture sees the new text. False for a
// texture that is not a label, a missing font or a failed write.
bool GlesRenderer::updateText(Texture& label, const std::string& text) {
    checkThread();
    auto* ours = dynamic_cast<GlesTexture*>(&label);
    if (ours == nullptr || !ours->isCoverage()) {
        return false;
    }
    // Refers into the label itself, so it is read before replaceText() and not after.
    const GlesTexture::Source& source = ours->source();
    TTF_Font* f = fonts_->font(source.path, source.pointSize, lastError_);
    if (f == nullptr) {
        return false;
    }
    int width = 0;
    int height = TTF_FontHeight(f);
    SDL_Surface* pixels =
        text.empty() ? nullptr : rasterise(source.path, source.pointSize, text, width, height);
    std::string error;
    // Null pixels stand for empty text or text that could not be rasterised; both are passed on
    // with width 0.
    const bool written = ours->replaceText(text, pixels, pixels != nullptr ? width : 0, height,
                                           largestTexture_, error);
    batch_.forgetBinding();
    if (pixels != nullptr) {
        SDL_FreeSurface(pixels);
    }
    if (!written) {
        lastError_ = error;
    }
    return written;
}

void GlesRenderer::drawTexture(const Texture& texture, const Affine& world, Size content,
                               Color tint) {
    // Unchecked cast: the texture has to be one of this renderer's own kind.
    const auto& ours = static_cast<const GlesTexture&>(texture);
    if (ours.name() == 0 || tint.a == 0) {
        return;
    }
    // Image rows run top to bottom; the local box has y up.
    Point at[4];
    quadCorners(world, content, static_cast<float>(pixelScale_), static_cast<float>(pixelHeight()),
                at);
    const float right = ours.right();
    const float bottom = ours.bottom();
    GlesVertex quad[4];
    setCorner(quad[0], at[0], 0.0f, bottom, tint);
    setCorner(quad[1], at[1], right, bottom, tint);
    setCorner(quad[2], at[2], right, 0.0f, tint);
    setCorner(quad[3], at[3], 0.0f, 0.0f, tint);
    // Both must be solid: an opaque picture tinted with alpha 128 still has to blend.
    const bool opaque = ours.isOpaque() && tint.a == 255;
    // Comes before add(), or the quad would be dropped along with those it hides.
    if (opaque) hideUnder(at);
    batch_.add(ours.name(), !opaque, ours.isCoverage(), quad);
}

// Saves drawing what cannot be seen: if the box covers the whole output, the quads still queued
// are discarded. Callers pass only boxes that are solid throughout.
void GlesRenderer::hideUnder(const Point at[4]) {
    // An unturned box: corners 0 and 3 share x, 0 and 1 share y, and so on.
    const bool upright = at[0].x == at[3].x && at[1].x == at[2].x && at[0].y == at[1].y &&
                         at[2].y == at[3].y;
    if (!upright) return;
    // min and max let a mirrored box count as well, since its left and right corners are swapped.
    const float left = std::min(at[0].x, at[1].x);
    const float right = std::max(at[0].x, at[1].x);
    const float bottom = std::min(at[0].y, at[3].y);
    const float top = std::max(at[0].y, at[3].y);
    if (left <= 0.0f && bottom <= 0.0f && right >= static_cast<float>(width_) &&
        top >= static_cast<float>(height_)) {
        batch_.dropQueued();
    }
}

void GlesRenderer::fillRect(const Affine& world, Size size, Color color) {
    if (color.a == 0) {
        return;
    }
    Point at[4];
    quadCorners(world, size, static_cast<float>(pixelScale_), static_cast<float>(pixelHeight()), at);
    GlesVertex quad[4];
    for (int i = 0; i < 4; ++i) {
        setCorner(quad[i], at[i], 0.0f, 0.0f, color);
    }
    // Blended, but an opaque colour replaces what is under it all the same.
    if (color.a == 255) hideUnder(at);
    // Texture 0 selects the colour program, which takes no texture. Blending stays on for solid
    // colours too, so neighbouring layers share one run whatever their alpha.
    batch_.add(0, true, false, quad);
}

void GlesRenderer::beginFrame() {
    checkThread();
    batch_.resetDrawCalls();
    // Goes before glClear, which obeys the scissor test and the colour mask that begin() resets.
    batch_.begin(static_cast<float>(width_), static_cast<float>(height_));
    glViewport(originX_, originY_, pixelWidth(), pixelHeight());
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    // The viewport does not limit a clear, so the margins around the picture turn black too.
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::endFrame() {
    batch_.flush();
    // Read after the flush, which does the counting. Flushes forced earlier in the frame by a full
    // batch are included.
    lastDrawCalls_ = batch_.drawCalls();
    lastQuads_ = batch_.quadsDrawn();
}

bool GlesRenderer::saveScreenshot(const std::string& path) {
    checkThread();
    // Draws what is still queued, so the picture holds everything added so far.
    batch_.flush();
    const int w = surfaceWidth_;
    const int h = surfaceHeight_;
    std::vector<Uint8> rgba(static_cast<std::size_t>(w) * h * 4);
    // Empties out older errors, so the check below speaks for glReadPixels. The limit of 8 keeps a
    // context that goes on reporting errors from hanging the loop.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        lastError_ = "cannot read the frame back from GL";
        return false;
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (frame == nullptr) {
        lastError_ = SDL_GetError();
        return false;
    }
    // GL's first row is the bottom one.
    for (int y = 0; y < h; ++y) {
        // With h at 768, output row 0 is taken from GL row 767.
        const Uint8* from = &rgba[static_cast<std::size_t>(h - 1 - y) * w * 4];
        // Rows are stepped by pitch because SDL may pad them beyond w * 3 bytes.
        Uint8* to = static_cast<Uint8*>(frame->pixels) + static_cast<std::size_t>(y) * frame->pitch;
        for (int x = 0; x < w; ++x) {
            to[x * 3] = from[x * 4];
            to[x * 3 + 1] = from[x * 4 + 1];
            to[x * 3 + 2] = from[x * 4 + 2];
        }
    }
    const bool saved = PngFile::save(frame, path, lastError_);
    SDL_FreeSurface(frame);
    return saved;
}

// Deletes nothing: in a new context the same numbers may already name other objects.
void GlesRenderer::forgetGlObjects() {
    batch_.forget();
    for (GlesTexture* texture : textures_->all()) {
        texture->forget();
    }
}

int GlesRenderer::recreateGlObjects() {
    // The new context may be current on a new thread (a host that made its
    // view again): that thread is the renderer's from now on.
    thread_ = std::this_thread::get_id();
    // Comes before buildPipeline(), whose batch_.build() starts with destroy() and would otherwise
    // delete the old names in the new context.
    forgetGlObjects();
    buildPipeline();
    // Counts the textures that could not be restored. One failure does not stop the rest, and
    // lastError_ ends up naming the last of them.
    int failed = 0;
    for (GlesTexture* texture : textures_->all()) {
        if (texture->width() == 0) {
            continue;  // an empty label has no pixels to upload
        }
        SDL_Surface* pixels = decode(texture->source());
        std::string error;
        if (pixels == nullptr || !texture->upload(pixels, largestTexture_, error)) {
            // An empty error means decode() failed and lastError_ already holds the reason, to
            // which the path is then added.
            if (!error.empty()) {
                lastError_ = error;
            }
            lastError_ = texture->source().path + ": " + lastError_;
            ++failed;
        }
        if (pixels != nullptr) {
            SDL_FreeSurface(pixels);
        }
    }
    return failed;
}
