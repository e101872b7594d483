#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "engine/Renderer.h"
#include "platform/gles/GlesQuadBatch.h"
#include "platform/LabelFonts.h"
#include "platform/gles/GlesTexture.h"

class GlesTextureSet;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

struct GlesRendererOptions {
    int width = 1024;  // the drawing area in points
    int height = 768;
    // Framebuffer pixels per point (a phone's surface is usually denser
    // than the game's points); labels are rasterised at this many pixels
    // per point, up to 4, so text stays sharp.
    double pixelScale = 1.0;
};

// The GL ES 2.0 drawing backend: draws into whatever framebuffer is bound
// in the GL ES context current on the calling thread, as a phone's GL
// surface view has it on its render thread. It opens no window and uses no
// SDL renderer: images are decoded with SDL2_image and labels rendered with
// SDL2_ttf into memory, then uploaded as GL textures.
//
// Pictures: origin bottom-left, y up, in points; the viewport covers
// width x height points at pixelScale. Textures hold premultiplied alpha
// (see GlesTexture for the formats), so linear filtering never mixes the
// colour of transparent texels into an edge; tints and colour layers are
// premultiplied in the shaders. An opaque image under an opaque tint is
// drawn with blending off, and one that covers the whole picture hides what
// was drawn before it in the frame: that is not drawn at all (a race draws
// its course over the screen's background). One program draws textured
// quads, one colour layers; consecutive quads of the same texture and blend
// state are one draw call, sent at endFrame (or before a screenshot).
// endFrame does not swap: the host presents the surface.
//
// Threads and lifetime:
// - Construct it, call every method, and destroy it and every texture it
//   made, on one thread, with the same GL ES context current (or, after
//   recreateGlObjects, the new one). Nothing here is thread-safe.
// - Textures are shared by nodes and may outlive the renderer; once it is
//   gone they free nothing (the context usually went with it).
// - When the host's context is destroyed and a new one made current (a
//   phone app coming back to the foreground), call recreateGlObjects: the
//   old GL names are forgotten (not deleted: they died with the context),
//   shaders are built again and every live texture and label is uploaded
//   again from its source, in the same Texture object.
// - If the context is gone and no new one will come, call forgetGlObjects
//   before destroying the renderer and its textures.
// - When the host hands over a surface again with the same context still
//   current, call releaseGlObjects first: the old names are deleted, so
//   the upload that follows leaks nothing.
// - A surface of another size than the first is fitted as a resized
//   desktop window is: the picture keeps its size in points, is scaled to
//   the largest size that fits and centred, with black bars on the sides
//   left over (setSurfaceSize).
// - SDL2_image and SDL2_ttf are started here (SDL_ttf is reference-counted
//   and stopped with the renderer); SDL itself needs no subsystem.
// Shaders that do not build end the program with one line.
class GlesRenderer : public Renderer {
public:
    explicit GlesRenderer(const GlesRendererOptions& options);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    std::shared_ptr<Texture> loadImage(const std::string& path) override;
    // A picture of this file, width x height pixels, with no pixels yet: it
    // draws nothing until replaceContents gives it those of a loadImage of
    // the same file (a file still on its way when it is asked for).
    std::shared_ptr<Texture> blankImage(const std::string& path, int width, int height);
    std::shared_ptr<Texture> renderText(const std::string& fontPath, int pointSize,
                                        const std::string& text) override;
    // A label of this renderer gets its new text in place: its GL texture is
    // written again, and made larger under the same name only when the text
    // no longer fits. No GL texture is made.
    bool updateText(Texture& label, const std::string& text) override;
    void drawTexture(const Texture& texture, const Affine& world, Size content,
                     Color tint) override;
    void fillRect(const Affine& world, Size size, Color color) override;
    void beginFrame() override;
    void endFrame() override;
    // Reads the framebuffer back (what was drawn since beginFrame) and saves
    // it as an RGB PNG, top row first.
    bool saveScreenshot(const std::string& path) override;
    std::string lastError() const override { return lastError_; }
    Size outputSize() const override;

    // The context was replaced (see above). Returns how many textures could
    // not be uploaded again (their source is no longer readable); those
    // draw nothing until replaced. The reason is in lastError.
    int recreateGlObjects();
    // Renderer: recreateGlObjects; the textures that could not be uploaded
    // again draw nothing (lastError says why).
    bool recreateDeviceObjects() override {
        recreateGlObjects();
        return true;
    }
    void forgetGlObjects();
    // Deletes every GL object it made in the current context (the textures
    // keep their sources for the next recreateGlObjects).
    void releaseGlObjects();
    // Whether the GL objects it made are alive in the current context.
    bool ownsLiveGlObjects() const { return batch_.isAlive(); }
    // The surface drawn into, in pixels: the viewport and the scale of
    // points to pixels follow (see above). Labels are rasterised at the
    // new scale when they are next uploaded.
    void setSurfaceSize(int widthPixels, int heightPixels);
    // The same surface, of another size, with the GL objects made in it
    // still alive (a page's canvas turned): setSurfaceSize, and the live
    // labels rasterised again at once when the pixels per point changed.
    void resizeSurface(int widthPixels, int heightPixels);

    // The picture's size in pixels (the viewport).
    int pixelWidth() const;
    int pixelHeight() const;
    // The whole surface in pixels.
    int surfaceWidth() const { return surfaceWidth_; }
    int surfaceHeight() const { return surfaceHeight_; }
    // Draw calls and quads of the last finished frame (endFrame).
    int lastFrameDrawCalls() const { return lastDrawCalls_; }
    int lastFrameQuads() const { return lastQuads_; }
    // Textures alive (made by this renderer and not yet destroyed).
    int liveTextures() const;
    // GL textures asked of the driver since the renderer was made.
    long texturesCreated() const;
    // Texture memory the live textures ask for, in bytes.
    std::size_t textureBytes() const;

    // Where a quad lands: the corners of the local box (0,0)-(size) under
    // the world transform, bottom-left, bottom-right, top-right, top-left
    // of the box, in points. An unturned, unflipped box lands on whole
    // pixels as the SDL renderer puts it: its top-left corner (counted from
    // the top) and its size are cut to whole pixels, so images stay as
    // crisp as on the desktop and both pictures agree.
    static void quadCorners(const Affine& world, Size size, float pixelScale, float heightPixels,
                            Point out[4]);

private:
    // An opaque quad with these corners (quadCorners) about to be drawn:
    // what the frame holds so far is dropped when it hides all of it.
    void hideUnder(const Point at[4]);
    SDL_Surface* decode(const GlesTexture::Source& source);
    SDL_Surface* rasterise(const std::string& fontPath, int pointSize, const std::string& text,
                           int& width, int& height);
    void buildPipeline();
    void rasteriseLabelsAgain();
    void checkThread() const;

    int width_;
    int height_;
    double pixelScale_;
    double textScale_;
    int surfaceWidth_;
    int surfaceHeight_;
    int originX_ = 0;  // the viewport's bottom-left corner on the surface
    int originY_ = 0;
    GlesQuadBatch batch_;
    std::shared_ptr<GlesTextureSet> textures_;
    std::unique_ptr<LabelFonts> fonts_;  // made once SDL_ttf is up
    std::string lastError_;
    int maxImageSide_ = 0;  // the longest side of an image loaded (ImageLimit)
    int lastDrawCalls_ = 0;
    int lastQuads_ = 0;
    GLint largestTexture_ = 0;  // the driver's largest texture side
    std::thread::id thread_;
};
