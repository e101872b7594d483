#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Display.h"
#include "engine/Renderer.h"
#include "platform/ImageDecodeQueue.h"
#include "platform/ImageLimit.h"
#include "platform/LabelFonts.h"

struct SDL_FRect;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;
class Backdrop;
class SdlTexture;
typedef struct _TTF_Font TTF_Font;

struct SdlRendererOptions {
    bool headless = false;  // no window: draw into an offscreen surface
    int width = 0;          // points; 0 = fit the display (1024 x 768 headless)
    int height = 0;
    bool fullscreen = false;
    std::string title = "Tolvo";
    // Pixels per point that labels are rasterised at; 0 = the window's own
    // (2 on a high-DPI display, else 1; always 1 headless).
    double textScale = 0.0;
};

// The SDL2 drawing backend. In a window it uses an accelerated renderer where
// one exists (software otherwise) with a logical size, so the game keeps the
// size in points it started with and is letterboxed when the window changes.
// The window asks for high-DPI pixels: it draws at its drawable size, and
// labels are rasterised at that many pixels per point, keeping their size in
// points, so text stays sharp.
// Headless it draws with the software renderer into an offscreen surface.
// Constructing it ends the program with one line if no display can be used.
//
// A large unturned image drawn at the same size two frames running (a
// screen's background, the course picture) is scaled once into a texture of
// its size in output pixels, which later frames copy unscaled; a new size
// (a resize, a zoom) makes a new copy, and a copy unused for a few frames is
// dropped. The picture stays exactly the same: with the software renderer
// any such draw is pre-scaled; with an accelerated one only a draw whose
// box falls on whole pixels of an unscaled output.
//
// Images are read at loadImage and decoded on the decode queue's workers
// while the game goes on; the texture is made on this thread when the image
// is first drawn (waiting for it if need be), or at the end of a frame.
// Work done for later frames (textures of decoded images, pre-scaled copies,
// the composed backdrop) is spread, two pieces a frame.
//
// Thread: the thread that started SDL's video, for every call. Lifetime:
// the SDL session outlives it; textures it made may outlive it (they check
// that it still exists before they touch SDL).
class SdlRenderer : public Renderer, public Display {
public:
    // decoder: the queue images are decoded on (one made here if none),
    // perhaps with images already on their way (ImageDecodeQueue::prefetch).
    explicit SdlRenderer(const SdlRendererOptions& options,
                         std::unique_ptr<ImageDecodeQueue> decoder = nullptr);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    std::shared_ptr<Texture> loadImage(const std::string& path) override;
    std::shared_ptr<Texture> renderText(const std::string& fontPath, int pointSize,
                                        const std::string& text) override;
    void drawTexture(const Texture& texture, const Affine& world, Size content,
                     Color tint) override;
    void fillRect(const Affine& world, Size size, Color color) override;
    void beginFrame() override;
    void endFrame() override;
    bool saveScreenshot(const std::string& path) override;
    std::string lastError() const override { return lastError_; }
    Size outputSize() const override;

    // Display: endFrame finishes the frame (and keeps the copy a screenshot
    // asked for); present shows it.
    void present() override;
    void captureNextFrame() override { captureNext_ = true; }
    bool hasVsync() const override { return vsync_; }
    // How long the last present took (a present that waits for the
    // display's refresh takes a good part of a frame).
    std::int64_t lastPresentNanos() const { return lastPresentNanos_; }
    SDL_Window* window() const { return window_; }
    void toggleFullscreen();
    // Pixels per point of the labels (see SdlRendererOptions::textScale).
    double textScale() const { return textScale_; }
    // Pre-scaled copies on (the default) or off (every image scaled as it
    // is drawn; the copies are dropped as they go unused).
    void setPrescaling(bool on);
    // Draws of the frame under way (or the last one) that copied a
    // pre-scaled image; pre-scaled copies made so far, and those kept now.
    // Draws of the last frame taken from the composed backdrop.
    int backdropDraws() const;
    int prescaledDraws() const { return prescaledDraws_; }
    int prescaledMade() const { return prescaledMade_; }
    int prescaledKept() const;

private:
    void openWindow(const SdlRendererOptions& options);
    void openOffscreen(const SdlRendererOptions& options);
    SDL_Surface* readFrame();
    // Makes the textures of images decoded and not drawn yet, as the frame's
    // preparations allow.
    void finishDecodedImages();
    // Whether the frame may still do one piece of work for later frames
    // (and counts it).
    bool takePreparation();
    // The pre-scaled copy of source for a draw at dst, made when this is the
    // second frame running to ask; null when the draw is to be scaled.
    SDL_Texture* scaledCopy(const SdlTexture& source, const SDL_FRect& dst);
    // A draw large enough to be pre-scaled or part of the backdrop.
    bool isLarge(const SDL_FRect& dst) const;
    SDL_Texture* makeScaledCopy(const SdlTexture& source, int width, int height);
    void dropScaledCopies(std::int64_t unusedSince);
    static int watchEvents(void* self, SDL_Event* event);

    // A pre-scaled image: its source's pixels and its size in output pixels.
    using ScaledKey = std::tuple<std::uint64_t, int, int>;
    struct ScaledCopy {
        SDL_Texture* texture = nullptr;  // null: asked for once so far, or failed
        std::int64_t lastFrame = 0;
        bool failed = false;
    };

    SDL_Window* window_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* captured_ = nullptr;
    int width_ = 1024;
    int height_ = 768;
    bool vsync_ = false;
    bool captureNext_ = false;
    std::int64_t lastPresentNanos_ = 0;
    double textScale_ = 1.0;
    std::string lastError_;
    std::shared_ptr<int> alive_;
    std::unique_ptr<ImageDecodeQueue> decoder_;
    bool decodesAhead_ = false;
    int maxImageSide_ = ImageLimit::MAX_SIDE;  // the longest side of an image loaded
    std::vector<std::weak_ptr<SdlTexture>> pendingTextures_;
    LabelFonts fonts_;
    std::map<ScaledKey, ScaledCopy> scaled_;
    bool prescaling_ = true;
    bool softwareRenderer_ = false;
    std::atomic<bool> scaledCopiesLost_{false};  // the window was resized or its targets reset
    std::int64_t frame_ = 0;
    int preparationsLeft_ = 0;
    long outputPixels_ = 0;
    int prescaledDraws_ = 0;
    int prescaledMade_ = 0;
    std::unique_ptr<Backdrop> backdrop_;
};
