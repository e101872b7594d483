#include "platform/sdl/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/Fatal.h"
#include "platform/sdl/PngFile.h"
#include "platform/RegularFile.h"
#include "platform/sdl/QuietStderr.h"
#include "platform/sdl/SdlTexture.h"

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

// An image without any alpha (no alpha channel, palette or colour key):
// blending it under an opaque tint gives the same pixels as copying it, and
// the software renderer copies a scaled image several times faster.
bool hasNoAlpha(const SDL_Surface* surface) {
    const Uint32 format = surface->format->format;
    return !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_INDEXED(format) &&
           !SDL_HasColorKey(const_cast<SDL_Surface*>(surface));
}

}  // namespace

SdlRenderer::SdlRenderer(const SdlRendererOptions& options) : alive_(std::make_shared<int>(0)) {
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
}

SdlRenderer::~SdlRenderer() {
    for (auto& entry : fonts_) {
        TTF_CloseFont(entry.second);
    }
    alive_.reset();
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
    Uint32 rendererFlags = SDL_RENDERER_ACCELERATED;
    if (displayRunsAt60(window_)) {
        rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, rendererFlags);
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
    if (!RegularFile::readable(path, lastError_)) {
        return nullptr;
    }
    SDL_Surface* surface = nullptr;
    {
        QuietStderr quiet;
        surface = IMG_Load(path.c_str());
    }
    if (surface == nullptr) {
        lastError_ = IMG_GetError();
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    const int w = surface->w;
    const int h = surface->h;
    const bool opaque = hasNoAlpha(surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        lastError_ = SDL_GetError();
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return std::make_shared<SdlTexture>(texture, w, h, alive_, opaque);
}

TTF_Font* SdlRenderer::font(const std::string& path, int pointSize) {
    const auto key = std::make_pair(path, pointSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        return it->second;
    }
    if (!RegularFile::readable(path, lastError_)) {
        return nullptr;
    }
    TTF_Font* opened = TTF_OpenFont(path.c_str(), pointSize);
    if (opened == nullptr) {
        lastError_ = TTF_GetError();
        return nullptr;
    }
    fonts_.emplace(key, opened);
    return opened;
}

std::shared_ptr<Texture> SdlRenderer::renderText(const std::string& fontPath, int pointSize,
                                                 const std::string& text) {
    TTF_Font* f = font(fontPath, pointSize);
    if (f == nullptr) {
        return nullptr;
    }
    const int lineHeight = TTF_FontHeight(f);
    if (text.empty()) {
        return std::make_shared<SdlTexture>(nullptr, 0, lineHeight, alive_);
    }
    // On a high-DPI window the pixels come from a larger size of the font;
    // the label keeps the size in points it has at its own size.
    TTF_Font* pixels = f;
    if (textScale_ > 1.0) {
        pixels = font(fontPath, static_cast<int>(std::lround(pointSize * textScale_)));
        if (pixels == nullptr) {
            pixels = f;
        }
    }
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(pixels, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface == nullptr) {
        // The font is fine but this text cannot be shaped: show nothing.
        return std::make_shared<SdlTexture>(nullptr, 0, lineHeight, alive_);
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    int w = surface->w;
    int h = surface->h;
    if (pixels != f && TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) {
        w = static_cast<int>(std::lround(surface->w / textScale_));
        h = lineHeight;
    }
    SDL_FreeSurface(surface);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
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
    SDL_SetTextureBlendMode(sdl, ours.isOpaque() && tint.a == 255 ? SDL_BLENDMODE_NONE
                                                                  : SDL_BLENDMODE_BLEND);
    // The world transform is a similarity: centre, uniform scale, rotation.
    const Point centre = world.apply(Point(content.width * 0.5f, content.height * 0.5f));
    const float scale = world.uniformScale();
    const float w = content.width * scale;
    const float h = content.height * scale;
    const SDL_FRect dst{centre.x - w * 0.5f, (height_ - centre.y) - h * 0.5f, w, h};
    SDL_SetTextureColorMod(sdl, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdl, tint.a);
    const float angle = world.clockwiseDegrees();
    if (angle == 0.0f) {
        SDL_RenderCopyF(renderer_, sdl, nullptr, &dst);  // the faster path
    } else {
        SDL_RenderCopyExF(renderer_, sdl, nullptr, &dst, angle, nullptr, SDL_FLIP_NONE);
    }
}

void SdlRenderer::fillRect(const Affine& world, Size size, Color color) {
    if (color.a == 0) {
        return;
    }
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
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::endFrame() {
    if (captureNext_) {
        captureNext_ = false;
        if (captured_ != nullptr) {
            SDL_FreeSurface(captured_);
        }
        captured_ = readFrame();
    }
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
