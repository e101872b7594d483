#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/Color.h"

// One image drawn by the SDL renderer: what it draws and where, in output
// pixels of an unscaled output.
struct SdlDraw {
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{0, 0, 0, 0};
    Color tint;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    double angle = 0.0;
    std::uint64_t key = 0;  // the same for the same texture, place, size, tint

    void drawOn(SDL_Renderer* renderer) const;
};

// A frame's backdrop: its first two draws when both are large unturned
// images (a screen's background and the course picture over it). When the
// same two open two frames running, their picture is composed once into a
// texture of the output's size, and later frames copy that one texture
// instead of drawing and blending both. Only for the software renderer on
// an unscaled output, where a copy of the composed pixels is exactly what
// drawing the two gives.
//
// The renderer hands it each draw of a frame in order (take), and lets it
// go before anything else is drawn (flush) and at the frame's end.
// Thread and lifetime: those of the renderer that owns it.
class Backdrop {
public:
    Backdrop() = default;
    ~Backdrop();
    Backdrop(const Backdrop&) = delete;
    Backdrop& operator=(const Backdrop&) = delete;

    void beginFrame(SDL_Renderer* renderer, std::uint32_t outputFormat, int width, int height,
                    bool usable);
    // True when the draw was taken (held back or drawn as part of the
    // backdrop); false: the caller draws it now. Composing the picture is
    // one of the frame's preparations: it waits for a frame with one left.
    bool take(const SdlDraw& draw, bool large, int& preparationsLeft);
    // Draws what is held back.
    void flush();
    // Forgets the composed picture (a resize, lost targets).
    void drop();
    int composedDraws() const { return composedDraws_; }

private:
    bool compose(const SdlDraw& first, const SdlDraw& second);
    // Forgets what the picture showed; its texture is drawn over next time.
    void forget();
    void show();

    SDL_Renderer* renderer_ = nullptr;
    std::uint32_t format_ = 0;
    int width_ = 0;
    int height_ = 0;
    bool usable_ = false;
    int index_ = 0;
    std::int64_t frame_ = 0;
    bool holding_ = false;
    SdlDraw held_;
    std::uint64_t firstKey_ = 0;
    std::uint64_t secondKey_ = 0;
    std::int64_t seenFrame_ = -10;
    SDL_Texture* picture_ = nullptr;
    bool pictureShown_ = false;  // picture_ holds the current two draws
    int composedDraws_ = 0;
};
