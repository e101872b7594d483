#pragma once

#include <memory>
#include <string>
#include <vector>

class Renderer;
class Texture;

// A frame with one of everything a renderer draws: an opaque image as the
// background, one faded, blended sprites tinted and translucent, turned and
// scaled ones, colour layers (one turned) and text labels. Drawn through
// the Renderer interface only, so any backend draws the same calls.
class SampleScene {
public:
    // Loads the images and labels from the built asset folder. False with
    // the renderer's reason when one does not load.
    bool load(Renderer& renderer, std::string& error);
    // beginFrame, the calls, endFrame.
    void drawFrame(Renderer& renderer) const;

private:
    std::shared_ptr<Texture> mosaic_, intro_, ship_, coin_, popup_, button_, label_, small_;
};
