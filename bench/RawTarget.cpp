/*
 * Turns a list of draw items into ready SDL copies and fills, then replays them into an offscreen
 * surface. Preparing does the slow work: it loads or renders each texture once, caches it,
 * converts the y-up scene placement to SDL's y-down rectangles and stretches unturned pictures to
 * their drawn size. Drawing then walks the finished list. The textures belong to the caches, and
 * the list just borrows their pointers, so one texture may serve several draws.
 */
#include "bench/RawTarget.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>

RawTarget::RawTarget(int width, int height) : width_(width), height_(height) {
    // SDL reads this hint when a texture is created, so it is set before any texture exists; "1"
    // asks for linear filtering.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        std::fprintf(stderr, "tolvo_bench: cannot make the raw SDL target: %s\n", SDL_GetError());
        std::exit(1);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Textures go before the renderer that made them, because destroying the renderer frees its
// remaining textures too; the surface goes last, since the renderer draws into it.
RawTarget::~RawTarget() {
    for (auto& entry : textures_) {
        SDL_DestroyTexture(entry.second);
    }
    for (auto& entry : fonts_) {
        TTF_CloseFont(entry.second);
    }
    for (auto& entry : sized_) {
        SDL_DestroyTexture(entry.second);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

SDL_Texture* RawTarget::image(const std::string& path, std::string& error) {
    auto it = textures_.find(path);
    if (it != textures_.end()) {
        return it->second;
    }
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr) {
        error = "cannot load " + path + ": " + IMG_GetError();
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, loaded);
    // An image without alpha is copied, one with alpha blended, as any SDL
    // program would.
    const Uint32 format = loaded->format->format;
    // A palette entry can carry alpha and a colour key makes pixels transparent, so neither kind
    // counts as opaque even though its format has no alpha channel.
    const bool opaque = !SDL_ISPIXELFORMAT_ALPHA(format) && !SDL_ISPIXELFORMAT_INDEXED(format) &&
                        !SDL_HasColorKey(loaded);
    SDL_FreeSurface(loaded);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        if (opaque) {
            opaque_.insert(texture);
        }
    }
    textures_[path] = texture;
    return texture;
}

SDL_Texture* RawTarget::text(const std::string& fontPath, int pointSize, const std::string& text,
                             std::string& error) {
    // Text shares the cache with images, whose keys are plain paths. The line breaks keep the
    // parts apart: size 1 with text "23" and size 12 with text "3" give different keys.
    const std::string key = fontPath + "\n" + std::to_string(pointSize) + "\n" + text;
    auto it = textures_.find(key);
    if (it != textures_.end()) {
        return it->second;
    }
    // A reference into the map, so opening the font also stores it; after a failed opening the
    // entry stays null and the next request tries again.
    TTF_Font*& font = fonts_[std::make_pair(fontPath, pointSize)];
    if (font == nullptr) {
        font = TTF_OpenFont(fontPath.c_str(), pointSize);
    }
    if (font == nullptr) {
        error = "cannot open " + fontPath + ": " + TTF_GetError();
        return nullptr;
    }
    // Rendered in white because the colour modulation at drawing time multiplies: white times the
    // tint is the tint, so one texture serves every colour.
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (rendered == nullptr) {
        error = "cannot render \"" + text + "\": " + TTF_GetError();
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, rendered);
    SDL_FreeSurface(rendered);
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    textures_[key] = texture;
    return texture;
}

SDL_Texture* RawTarget::atSize(SDL_Texture* texture, int w, int h, std::string& error) {
    Uint32 format = 0;
    int width = 0;
    int height = 0;
    SDL_QueryTexture(texture, &format, nullptr, &width, &height);
    // A size of zero cannot be made into a texture. It arises when a picture under one pixel wide
    // is cut to an integer, as 0.6 becomes 0; the unscaled texture is used then.
    if (w <= 0 || h <= 0 || (w == width && h == height)) {
        return texture;
    }
    const auto key = std::make_tuple(texture, w, h);
    auto it = sized_.find(key);
    if (it != sized_.end()) {
        return it->second;
    }
    // Stretched by the renderer itself, into a texture of the source's
    // format, so that copying it blends exactly as the stretch would.
    SDL_Texture* sized = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (sized == nullptr || SDL_SetRenderTarget(renderer_, sized) != 0) {
        error = std::string("cannot make a texture at screen size: ") + SDL_GetError();
        SDL_DestroyTexture(sized);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    // Blending is off so that colour and alpha are written as they are. Blended onto the
    // transparent target, white at alpha 128 would be stored as about 128 grey and darkened again
    // to about 64 when drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture, nullptr, nullptr);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetTextureBlendMode(sized, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(sized, SDL_ScaleModeNearest);
    if (opaque_.count(texture) != 0) {
        opaque_.insert(sized);
    }
    sized_[key] = sized;
    return sized;
}

bool RawTarget::prepareItem(const DrawItem& item, const std::string& path, std::string& error) {
    Draw draw{};
    draw.color = SDL_Color{item.tint.r, item.tint.g, item.tint.b, item.tint.a};
    if (item.kind == DrawItem::Fill) {
        // Fills are drawn as upright rectangles without an angle, so a transform with rotation or
        // skew is refused.
        if (item.world.b != 0.0f || item.world.c != 0.0f) {
            error = "a turned fill";
            return false;
        }
        const Point a = item.world.apply(Point(0, 0));
        const Point b = item.world.apply(Point(item.content.width, item.content.height));
        // A mirroring transform can swap the two corners, so the left edge and the upper edge are
        // picked by comparison. In a target 720 high, a fill from y 100 to 150 gets its top at 720
        // - 150 = 570.
        const float x0 = a.x < b.x ? a.x : b.x;
        const float y1 = a.y > b.y ? a.y : b.y;
        draw.dst = SDL_FRect{x0, height_ - y1, std::abs(b.x - a.x), std::abs(b.y - a.y)};
        if (item.tint.a != 0) {
            draws_.push_back(draw);
        }
        return true;
    }
    draw.texture = item.kind == DrawItem::Image ? image(path, error)
                                                : text(path, item.pointSize, item.text, error);
    if (draw.texture == nullptr) {
        return false;
    }
    // The transforms of a scene are similarities: centre, scale, rotation.
    const Point centre = item.world.apply(Point(item.content.width * 0.5f, item.content.height * 0.5f));
    const float scale = item.world.uniformScale();
    const float w = item.content.width * scale;
    const float h = item.content.height * scale;
    draw.dst = SDL_FRect{centre.x - w * 0.5f, (height_ - centre.y) - h * 0.5f, w, h};
    draw.angle = item.world.clockwiseDegrees();
    // Turned pictures keep their source texture and are stretched and rotated on every frame.
    if (draw.angle == 0.0) {
        draw.texture = atSize(draw.texture, static_cast<int>(w), static_cast<int>(h), error);
        if (draw.texture == nullptr) {
            return false;
        }
    }
    // Looked up after atSize, which passes the opaque mark on to the scaled texture. A tint alpha
    // below 255 still needs blending, even for an opaque picture.
    draw.copy = opaque_.count(draw.texture) != 0 && item.tint.a == 255;
    if (item.tint.a != 0) {
        draws_.push_back(draw);
    }
    return true;
}

void RawTarget::drawFrame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (const Draw& d : draws_) {
        if (d.texture == nullptr) {
            SDL_SetRenderDrawColor(renderer_, d.color.r, d.color.g, d.color.b, d.color.a);
            SDL_RenderFillRectF(renderer_, &d.dst);
            continue;
        }
        // Mode and modulation are state of the texture, and another draw may share it, so they are
        // set anew for each copy.
        SDL_SetTextureBlendMode(d.texture, d.copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(d.texture, d.color.r, d.color.g, d.color.b);
        SDL_SetTextureAlphaMod(d.texture, d.color.a);
        if (d.angle == 0.0) {
            SDL_RenderCopyF(renderer_, d.texture, nullptr, &d.dst);
        } else {
            SDL_RenderCopyExF(renderer_, d.texture, nullptr, &d.dst, d.angle, nullptr,
                              SDL_FLIP_NONE);
        }
    }
    SDL_RenderPresent(renderer_);
}
