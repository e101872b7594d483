#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <SDL.h>

#include "bench/DrawList.h"

typedef struct _TTF_Font TTF_Font;

// Bare SDL2 drawing: an offscreen ARGB surface with the software renderer,
// textures loaded straight with SDL_image and SDL_ttf, and a frame drawn as
// a plain list of SDL calls worked out beforehand. Every unturned image is
// scaled to the size it is drawn at while preparing, so that a frame only
// copies it: the least any program can do to draw the same picture.
class RawTarget {
public:
    RawTarget(int width, int height);
    ~RawTarget();
    RawTarget(const RawTarget&) = delete;
    RawTarget& operator=(const RawTarget&) = delete;

    // Loads what the items need (asset names resolve with pathOf) and places
    // every item. Returns false with the reason when a file does not load.
    template <typename PathOf>
    bool prepare(const std::vector<DrawItem>& items, PathOf pathOf, std::string& error);

    // Clear, every copy and fill, present.
    void drawFrame();
    SDL_Surface* surface() const { return surface_; }
    std::size_t drawCount() const { return draws_.size(); }

private:
    struct Draw {
        SDL_Texture* texture;  // null for a fill
        SDL_FRect dst;
        double angle;
        SDL_Color color;
        bool copy;  // an image without alpha under an opaque tint
    };
    bool prepareItem(const DrawItem& item, const std::string& path, std::string& error);
    SDL_Texture* image(const std::string& path, std::string& error);
    SDL_Texture* text(const std::string& fontPath, int pointSize, const std::string& text,
                      std::string& error);
    // The texture stretched once to w x h pixels (itself when that is its size).
    SDL_Texture* atSize(SDL_Texture* texture, int w, int h, std::string& error);

    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::vector<Draw> draws_;
    std::set<const SDL_Texture*> opaque_;
    std::map<std::tuple<SDL_Texture*, int, int>, SDL_Texture*> sized_;
};

template <typename PathOf>
bool RawTarget::prepare(const std::vector<DrawItem>& items, PathOf pathOf, std::string& error) {
    draws_.clear();
    for (const DrawItem& item : items) {
        if (!prepareItem(item, item.kind == DrawItem::Fill ? std::string() : pathOf(item.file),
                         error)) {
            return false;
        }
    }
    return true;
}
