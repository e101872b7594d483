#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Affine.h"
#include "Color.h"
#include "Size.h"
#include "Texture.h"

// What the scene graph needs from a drawing backend; the game never sees
// it. Implemented by SdlRenderer (platform/sdl: the desktop window and
// headless runs), GlesRenderer (platform/gles: the phone's GL ES surface)
// and the engine's own FrameSignature, which draws nothing and hashes a
// frame's calls to tell whether the picture changed.
//
// World coordinates: origin bottom-left of the window, y up, in points.
//
// Thread: every call on the host's frame thread, the one its drawing
// context belongs to. Lifetime: owned by the engine's backends; destroyed
// after the scenes, before the platform session. Textures it hands out are
// shared by the nodes that show them and may outlive it: a texture whose
// renderer is gone holds nothing and draws nothing.
class Renderer {
public:
    virtual ~Renderer() = default;

    // Loads an image file (a path the caller has already resolved).
    // Returns nullptr when the file is missing or cannot be decoded.
    virtual std::shared_ptr<Texture> loadImage(const std::string& path) = 0;

    // Renders UTF-8 text in white with the given TrueType font at a whole point
    // size. Returns nullptr when the font cannot be opened. An empty text gives
    // a texture of zero width and the font's line height.
    virtual std::shared_ptr<Texture> renderText(const std::string& fontPath, int pointSize,
                                                const std::string& text) = 0;

    // Renders a new text into a texture this renderer's renderText made
    // (same font and size) in place, so that it shows the new text (and
    // takes a new serial). False when the backend cannot: the caller asks
    // renderText for a new texture instead.
    virtual bool updateText(Texture& label, const std::string& text) {
        (void)label;
        (void)text;
        return false;
    }

    // Draws a texture whose local box is (0,0)-(content) under the given
    // world transform, colour-modulated by tint (tint.a is the opacity).
    virtual void drawTexture(const Texture& texture, const Affine& world, Size content,
                             Color tint) = 0;

    // Fills the local box (0,0)-(size) under the world transform, blended.
    virtual void fillRect(const Affine& world, Size size, Color color) = 0;

    virtual void beginFrame() = 0;
    virtual void endFrame() = 0;

    // Saves the last drawn frame as a PNG. Returns false on failure.
    virtual bool saveScreenshot(const std::string& path) = 0;

    // Why the last loadImage, renderText or saveScreenshot failed.
    virtual std::string lastError() const { return "cannot be read"; }
    // Size of the drawing area in points.
    virtual Size outputSize() const { return Size(1024, 768); }

    // The drawing surface was made anew and the backend's device objects
    // are gone with the old one: build them again, and upload every live
    // texture and label again into the same Texture objects. Returns false
    // when the backend keeps nothing on the device (its textures are then
    // restored by the texture cache, from their files).
    virtual bool recreateDeviceObjects() { return false; }
};
