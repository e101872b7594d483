#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "engine/Fatal.h"
#include "platform/sdl/Backdrop.h"
#include "platform/ImageDecodeQueue.h"
#include "platform/sdl/PendingImage.h"
#include "platform/PngReader.h"
#include "platform/PngFile.h"
#include "platform/ImageLimit.h"
#include "platform/RegularFile.h"
#include "platform/sdl/SdlImageFormat.h"
#include "platform/sdl/SdlTexture.h"
#include "platform/sdl/TextureTarget.h"

namespace {

// Default window: the design size, shrunk to fit nine tenths of the display.
void fitDisplay(int& width, int& height) {
    width = 1024;
    height = 768;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) {
        return;
    }
    const double fit = std::min({1.0, 0.9 * usable.w / 1024.0, 0.9 * usable.h / 768.0});
    width = static_cast<int>(1024 * fit);
    height = static_cast<int>(768 * fit);
}

bool displayRunsAt60(SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display < 0 || SDL_GetDesktopDisplayMode(display, &mode) != 0) {
        return false;
    }
    return mode.refresh_rate >= 59 && mode.refresh_rate <= 61;
}

// Whether the player named a renderer (SDL_RENDER_DRIVER): it is kept
// whatever it is.
bool pickedByName() {
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    return asked != nullptr && asked[0] != '\0';
}

// Whether the machine has a graphics device that GL could draw with (a DRM
// device, or NVIDIA's own).
bool hasGpuDevice() {
    for (const char* device : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"}) {
        if (access(device, F_OK) == 0) {
            return true;
        }
    }
    return false;
}

// Whether an accelerated renderer SDL picked by itself is GL that the
// processor draws (Mesa's llvmpipe or softpipe).
bool drawsOnTheCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (pickedByName() || SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::strncmp(info.name, "opengl", 6) != 0) {
        return false;
    }
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString != nullptr ? getString(kGlRenderer) : nullptr;
    if (name == nullptr) {
        return false;
    }
    const std::string gl(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"}) {
        if (gl.find(software) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// What makes one draw the same as another: the texture's pixels, the box
// and the tint.
std::uint64_t drawKey(std::uint64_t serial, const SDL_FRect& dst, Color tint, SDL_BlendMode blend) {
    std::uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(serial);
    for (float v : {dst.x, dst.y, dst.w, dst.h}) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &v, sizeof bits);
        mix(bits);
    }
    mix(static_cast<std::uint64_t>(tint.r) | tint.g << 8 | tint.b << 16 |
        static_cast<std::uint64_t>(tint.a) << 24 | static_cast<std::uint64_t>(blend) << 32);
    return hash;
}

// A draw is pre-scaled when it covers at least this share of the output.
const long LARGE_DRAW_SHARE = 16;  // one sixteenth
// Work done once for later frames (a texture made from a decoded image, a
// pre-scaled copy, a composed backdrop) costs a few milliseconds each: a
// frame takes on this many, so that none runs late for it. What a frame
// draws is made in time all the same.
const int PREPARATIONS_PER_FRAME = 2;
// A pre-scaled copy not drawn for this many frames is dropped.
const std::int64_t KEEP_UNUSED_FRAMES = 3;

bool whole(float value) { return value == std::floor(value); }

}  // namespace

SdlRenderer::SdlRenderer(const SdlRendererOptions& options,
                         std::unique_ptr<ImageDecodeQueue> decoder)
    : alive_(std::make_shared<int>(0)),
      decoder_(decoder ? std::move(decoder)
                       : std::make_unique<ImageDecodeQueue>(ImageDecodeQueue::defaultWorkers())),
      backdrop_(std::make_unique<Backdrop>()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (options.headless) {
        openOffscreen(options);
    } else {
        openWindow(options);
    }
    if (options.textScale > 0.0) {
        textScale_ = std::clamp(options.textScale, 1.0, 4.0);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    softwareRenderer_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && std::strcmp(info.name, "software") == 0;
    decodesAhead_ = SdlImageFormat::takesPngReaderPixels(renderer_);
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        maxImageSide_ =
            ImageLimit::sideFor(std::min(info.max_texture_width, info.max_texture_height));
    }
    if (window_ != nullptr) {
        SDL_AddEventWatch(&SdlRenderer::watchEvents, this);
    }
}

SdlRenderer::~SdlRenderer() {
    if (window_ != nullptr) {
        SDL_DelEventWatch(&SdlRenderer::watchEvents, this);
    }
    dropScaledCopies(std::numeric_limits<std::int64_t>::max());
    backdrop_.reset();  // its picture goes before the renderer
    alive_.reset();
    decoder_.reset();
    if (captured_ != nullptr) {
        SDL_FreeSurface(captured_);
    }
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    if (offscreen_ != nullptr) {
        SDL_FreeSurface(offscreen_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
    }
}

void SdlRenderer::openOffscreen(const SdlRendererOptions& options) {
    width_ = options.width > 0 ? options.width : 1024;
    height_ = options.height > 0 ? options.height : 768;
    offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (offscreen_ == nullptr) {
        fatalError(std::string("cannot create the offscreen surface: ") + SDL_GetError());
    }
    renderer_ = SDL_CreateSoftwareRenderer(offscreen_);
    if (renderer_ == nullptr) {
        fatalError(std::string("cannot create the offscreen renderer: ") + SDL_GetError());
    }
}

void SdlRenderer::openWindow(const SdlRendererOptions& options) {
    if (options.width > 0 && options.height > 0) {
        width_ = options.width;
        height_ = options.height;
    } else if (options.fullscreen) {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            width_ = mode.w;
            height_ = mode.h;
        }
    } else {
        fitDisplay(width_, height_);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, width_, height_, flags);
    if (window_ == nullptr) {
        fatalError(std::string("cannot open a window: ") + SDL_GetError());
    }
    // The software renderer (asked for, or the only one) draws into the
    // window's surface; SDL would otherwise show that surface through an
    // accelerated renderer's texture every frame, which on a software GL
    // costs several times the drawing itself. Straight to the window
    // system instead (XShm on X11), unless the environment says otherwise.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (displayRunsAt60(window_)) {
        rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    }
    if (!pickedByName() && !hasGpuDevice()) {
        // No GPU device at all: GL would be drawn by the processor, and
        // making its context alone costs a tenth of a second.
        rendererFlags = SDL_RENDERER_SOFTWARE;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
    if (renderer_ != nullptr && drawsOnTheCpu(renderer_)) {
        // GL drawn by the processor costs several times SDL's own software
        // renderer for the same picture: take that one instead.
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (renderer_ == nullptr) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer_ == nullptr) {
        fatalError(std::string("cannot create a renderer for the window: ") + SDL_GetError());
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    SDL_RenderSetLogicalSize(renderer_, width_, height_);
    // A high-DPI display gives the window more pixels than points.
    int pixelsWide = 0;
    int pixelsHigh = 0;
    int pointsWide = 0;
    int pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    if (SDL_GetRendererOutputSize(renderer_, &pixelsWide, &pixelsHigh) == 0 && pointsWide > 0) {
        textScale_ = std::clamp(static_cast<double>(pixelsWide) / pointsWide, 1.0, 4.0);
    }
}

void SdlRenderer::toggleFullscreen() {
    if (window_ == nullptr) {
        return;
    }
    const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

Size SdlRenderer::outputSize() const {
    return Size(static_cast<float>(width_), static_cast<float>(height_));
}

std::shared_ptr<Texture> SdlRenderer::loadImage(const std::string& path) {
    std::shared_ptr<ImageDecodeQueue::Job> job = decoder_->takePrefetched(path);
    std::string bytes;
    if (job == nullptr &&
        !RegularFile::read(path, ImageDecodeQueue::MAX_IMAGE_BYTES, bytes, lastError_)) {
        return nullptr;
    }
    PngHeader header;
    if (!ImageLimit::fits(job ? job->bytes : bytes, maxImageSide_, header, lastError_)) {
        return nullptr;
    }
    if (decodesAhead_ && PngReader::handles(header)) {
        // Decoded on a worker while the scene is built; the texture is made
        // when it is first drawn, or at the end of a frame once decoded.
        if (job == nullptr) {
            job = decoder_->submit(std::move(bytes));
        }
        auto pending = std::make_unique<PendingImage>(path, job, *decoder_, renderer_);
        auto texture =
            std::make_shared<SdlTexture>(std::move(pending), header.width, header.height, alive_);
        pendingTextures_.push_back(texture);
        return texture;
    }
    // Any other image is decoded now, by SDL_image.
    bool opaque = false;
    SDL_Texture* texture = SdlImageFormat::decodeWithSdlImage(renderer_, job ? job->bytes : bytes,
                                                              opaque, lastError_);
    if (texture == nullptr) {
        return nullptr;
    }
    int w = 0;
    int h = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
    return std::make_shared<SdlTexture>(texture, w, h, alive_, opaque);
}

bool SdlRenderer::takePreparation() {
    if (preparationsLeft_ <= 0) {
        return false;
    }
    --preparationsLeft_;
    return true;
}

void SdlRenderer::finishDecodedImages() {
    auto kept = pendingTextures_.begin();
    for (const std::weak_ptr<SdlTexture>& entry : pendingTextures_) {
        std::shared_ptr<SdlTexture> texture = entry.lock();
        if (texture && preparationsLeft_ > 0 && texture->decoded() && takePreparation()) {
            texture->finishIfDecoded();
        }
        if (texture && texture->pending()) {
            *kept++ = entry;
        }
    }
    pendingTextures_.erase(kept, pendingTextures_.end());
}

std::shared_ptr<Texture> SdlRenderer::renderText(const std::string& fontPath, int pointSize,
                                                 const std::string& text) {
    TTF_Font* f = fonts_.font(fontPath, pointSize, lastError_);
    if (f == nullptr) {
        return nullptr;
    }
    const int lineHeight = TTF_FontHeight(f);
    if (text.empty()) {
        return std::make_shared<SdlTexture>(nullptr, 0, lineHeight, alive_);
    }
    int w = 0;
    int h = lineHeight;
    std::string unshaped;
    SDL_Surface* surface = fonts_.render(f, fontPath, pointSize, text, textScale_, w, h, unshaped);
    if (surface == nullptr) {
        // The font is fine but this text cannot be shaped: show nothing.
        return std::make_shared<SdlTexture>(nullptr, 0, lineHeight, alive_);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    return std::make_shared<SdlTexture>(texture, texture != nullptr ? w : 0, h, alive_);
}

void SdlRenderer::drawTexture(const Texture& texture, const Affine& world, Size content,
                              Color tint) {
    const SdlTexture& ours = static_cast<const SdlTexture&>(texture);
    SDL_Texture* sdl = ours.sdl();
    if (sdl == nullptr || tint.a == 0) {
        return;
    }
    const SDL_BlendMode blend =
        ours.isOpaque() && tint.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    // The world transform is a similarity: centre, uniform scale, rotation.
    const Point centre = world.apply(Point(content.width * 0.5f, content.height * 0.5f));
    const float scale = world.uniformScale();
    const float w = content.width * scale;
    const float h = content.height * scale;
    const SDL_FRect dst{centre.x - w * 0.5f, (height_ - centre.y) - h * 0.5f, w, h};
    const float angle = world.clockwiseDegrees();
    if (angle == 0.0f && prescaling_) {
        SDL_Texture* copy = scaledCopy(ours, dst);
        if (copy != nullptr) {
            sdl = copy;
            ++prescaledDraws_;
        }
    }
    SdlDraw draw;
    draw.texture = sdl;
    draw.dst = dst;
    draw.tint = tint;
    draw.blend = blend;
    draw.angle = angle;
    draw.key = drawKey(ours.serial(), dst, tint, blend);
    if (!backdrop_->take(draw, angle == 0.0f && isLarge(dst), preparationsLeft_)) {
        draw.drawOn(renderer_);
    }
}

bool SdlRenderer::isLarge(const SDL_FRect& dst) const {
    return static_cast<double>(dst.w) * dst.h * LARGE_DRAW_SHARE >= outputPixels_;
}

// The software renderer places a copy on the whole pixels its box starts
// in and sizes it to the whole pixels of its size, so a pre-scaled copy of
// that size, made by the same stretch, copies to the very same pixels.
// An accelerated one samples the image at each pixel's centre, which a copy
// only repeats exactly when the box is on whole pixels of an unscaled output.
SDL_Texture* SdlRenderer::scaledCopy(const SdlTexture& source, const SDL_FRect& dst) {
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    if (!softwareRenderer_ && !(scaleX == 1.0f && scaleY == 1.0f && whole(dst.x) &&
                                whole(dst.y) && whole(dst.w) && whole(dst.h))) {
        return nullptr;
    }
    const float pixelsWide = dst.w * scaleX;
    const float pixelsHigh = dst.h * scaleY;
    if (!(pixelsWide >= 1.0f && pixelsHigh >= 1.0f && pixelsWide < 16384.0f &&
          pixelsHigh < 16384.0f)) {
        return nullptr;
    }
    const int width = static_cast<int>(pixelsWide);
    const int height = static_cast<int>(pixelsHigh);
    if (static_cast<long>(width) * height * LARGE_DRAW_SHARE < outputPixels_) {
        return nullptr;
    }
    int sourceWidth = 0;
    int sourceHeight = 0;
    SDL_QueryTexture(source.sdl(), nullptr, nullptr, &sourceWidth, &sourceHeight);
    if (width == sourceWidth && height == sourceHeight) {
        return nullptr;  // copied unscaled anyway
    }
    // A nearest-pixel stretch picks its pixels by where the box lies.
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (SDL_GetTextureScaleMode(source.sdl(), &mode) != 0 || mode != SDL_ScaleModeLinear) {
        return nullptr;
    }
    const ScaledKey key(source.pixelsId(), width, height);
    auto found = scaled_.find(key);
    if (found == scaled_.end()) {
        // Asked for once: perhaps a size on its way somewhere else.
        scaled_[key].lastFrame = frame_;
        return nullptr;
    }
    ScaledCopy& copy = found->second;
    if (copy.texture == nullptr && !copy.failed && copy.lastFrame < frame_ && takePreparation()) {
        copy.texture = makeScaledCopy(source, width, height);
        copy.failed = copy.texture == nullptr;
    }
    copy.lastFrame = frame_;
    return copy.texture;
}

SDL_Texture* SdlRenderer::makeScaledCopy(const SdlTexture& source, int width, int height) {
    // The source's own pixel format: the software renderer blends each
    // format its own way.
    Uint32 format = 0;
    if (SDL_QueryTexture(source.sdl(), &format, nullptr, nullptr, nullptr) != 0) {
        return nullptr;
    }
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, width, height);
    if (copy == nullptr) {
        return nullptr;
    }
    bool made = false;
    {
        TextureTarget into(renderer_, copy, SDL_Color{0, 0, 0, 0});
        if (into.ok()) {
            SDL_SetTextureBlendMode(source.sdl(), SDL_BLENDMODE_NONE);
            SDL_SetTextureColorMod(source.sdl(), 255, 255, 255);
            SDL_SetTextureAlphaMod(source.sdl(), 255);
            made = SDL_RenderCopy(renderer_, source.sdl(), nullptr, nullptr) == 0;
        }
    }
    if (!made) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    // Copied pixel for pixel from now on.
    SDL_SetTextureScaleMode(copy, SDL_ScaleModeNearest);
    ++prescaledMade_;
    return copy;
}

void SdlRenderer::dropScaledCopies(std::int64_t unusedSince) {
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (it->second.lastFrame < unusedSince) {
            if (it->second.texture != nullptr) {
                SDL_DestroyTexture(it->second.texture);
            }
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::setPrescaling(bool on) { prescaling_ = on; }

int SdlRenderer::backdropDraws() const { return backdrop_->composedDraws(); }

int SdlRenderer::prescaledKept() const {
    int kept = 0;
    for (const auto& entry : scaled_) {
        kept += entry.second.texture != nullptr ? 1 : 0;
    }
    return kept;
}

// Called by SDL as each event is queued (on the thread that queues it).
int SdlRenderer::watchEvents(void* self, SDL_Event* event) {
    auto* renderer = static_cast<SdlRenderer*>(self);
    const bool resized = event->type == SDL_WINDOWEVENT &&
                         event->window.event == SDL_WINDOWEVENT_SIZE_CHANGED &&
                         event->window.windowID == SDL_GetWindowID(renderer->window_);
    if (resized || event->type == SDL_RENDER_TARGETS_RESET ||
        event->type == SDL_RENDER_DEVICE_RESET) {
        renderer->scaledCopiesLost_ = true;
    }
    return 0;
}

void SdlRenderer::fillRect(const Affine& world, Size size, Color color) {
    if (color.a == 0) {
        return;
    }
    backdrop_->flush();
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const Point corners[4] = {world.apply(Point(0, 0)), world.apply(Point(size.width, 0)),
                              world.apply(Point(size.width, size.height)),
                              world.apply(Point(0, size.height))};
    if (world.b == 0.0f && world.c == 0.0f) {
        const float x0 = std::min(corners[0].x, corners[2].x);
        const float x1 = std::max(corners[0].x, corners[2].x);
        const float y0 = std::min(corners[0].y, corners[2].y);
        const float y1 = std::max(corners[0].y, corners[2].y);
        const SDL_FRect rect{x0, height_ - y1, x1 - x0, y1 - y0};
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &rect);
        return;
    }
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = SDL_FPoint{corners[i].x, height_ - corners[i].y};
        vertices[i].color = SDL_Color{color.r, color.g, color.b, color.a};
        vertices[i].tex_coord = SDL_FPoint{0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void SdlRenderer::beginFrame() {
    ++frame_;
    preparationsLeft_ = PREPARATIONS_PER_FRAME;
    prescaledDraws_ = 0;
    if (scaledCopiesLost_.exchange(false)) {
        dropScaledCopies(std::numeric_limits<std::int64_t>::max());
        backdrop_->drop();
    }
    int pixelsWide = width_;
    int pixelsHigh = height_;
    SDL_GetRendererOutputSize(renderer_, &pixelsWide, &pixelsHigh);
    outputPixels_ = static_cast<long>(pixelsWide) * pixelsHigh;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The backdrop is composed only where copying it gives the very pixels
    // drawing it would: the software renderer, an unscaled output.
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    const Uint32 format = offscreen_ != nullptr ? offscreen_->format->format
                                                : SDL_GetWindowPixelFormat(window_);
    backdrop_->beginFrame(renderer_, format, pixelsWide, pixelsHigh,
                         prescaling_ && softwareRenderer_ && scaleX == 1.0f && scaleY == 1.0f &&
                             pixelsWide == width_ && pixelsHigh == height_);
}

void SdlRenderer::endFrame() {
    backdrop_->flush();
    // After what this frame draws had its turn.
    finishDecodedImages();
    if (captureNext_) {
        captureNext_ = false;
        if (captured_ != nullptr) {
            SDL_FreeSurface(captured_);
        }
        captured_ = readFrame();
    }
    dropScaledCopies(frame_ - KEEP_UNUSED_FRAMES);
}

void SdlRenderer::present() {
    if (window_ == nullptr) {
        return;  // an offscreen surface is shown by nobody
    }
    const auto start = std::chrono::steady_clock::now();
    SDL_RenderPresent(renderer_);
    lastPresentNanos_ = std::chrono::duration_cast<std::chrono::nanoseconds>(
                            std::chrono::steady_clock::now() - start)
                            .count();
}

SDL_Surface* SdlRenderer::readFrame() {
    int w = width_;
    int h = height_;
    if (window_ != nullptr) {
        // The whole window at its pixel resolution, letterbox included.
        SDL_RenderSetLogicalSize(renderer_, 0, 0);
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
    if (frame == nullptr) {
        lastError_ = SDL_GetError();
    } else if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, frame->pixels,
                                    frame->pitch) != 0) {
        lastError_ = SDL_GetError();
        SDL_FreeSurface(frame);
        frame = nullptr;
    }
    if (window_ != nullptr) {
        SDL_RenderSetLogicalSize(renderer_, width_, height_);
    }
    return frame;
}

bool SdlRenderer::saveScreenshot(const std::string& path) {
    SDL_Surface* frame = nullptr;
    if (window_ != nullptr && captured_ != nullptr) {
        frame = captured_;
        captured_ = nullptr;
    } else {
        // The offscreen surface keeps what was drawn last.
        frame = readFrame();
    }
    if (frame == nullptr) {
        return false;
    }
    const bool saved = PngFile::save(frame, path, lastError_);
    SDL_FreeSurface(frame);
    return saved;
}
