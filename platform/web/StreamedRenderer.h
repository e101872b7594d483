#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Renderer.h"

class AssetArrival;

// The page's renderer while the game's files stream in: a picture asked for
// before its file is written comes back at once as a texture of the image's
// real size (from the site's listing) that draws nothing, and the file is
// asked for before the others. Once it is written its pixels go into that
// same texture, so every sprite already holding it shows them. Everything
// else goes to the renderer it wraps.
//
// Thread and lifetime: those of the wrapped renderer; the arrival outlives it.
class StreamedRenderer : public Renderer {
public:
    // A texture of width x height pixels for this file that draws nothing
    // and can take the pixels of a loadImage of the same renderer
    // (Texture::replaceContents).
    using BlankImage = std::function<std::shared_ptr<Texture>(const std::string& path, int width,
                                                              int height)>;

    StreamedRenderer(std::unique_ptr<Renderer> inner, AssetArrival& arrival, BlankImage blank);

    // Once per display frame: the pictures whose files were written since
    // get their pixels. Returns whether any picture the game still holds is
    // on its way. A file that could not be fetched, or that came but cannot
    // be decoded, ends the game (fatalError, one line naming it).
    bool settle();

    std::shared_ptr<Texture> loadImage(const std::string& path) override;
    std::shared_ptr<Texture> renderText(const std::string& fontPath, int pointSize,
                                        const std::string& text) override {
        return inner_->renderText(fontPath, pointSize, text);
    }
    bool updateText(Texture& label, const std::string& text) override {
        return inner_->updateText(label, text);
    }
    void drawTexture(const Texture& texture, const Affine& world, Size content,
                     Color tint) override {
        inner_->drawTexture(texture, world, content, tint);
    }
    void fillRect(const Affine& world, Size size, Color color) override {
        inner_->fillRect(world, size, color);
    }
    void beginFrame() override { inner_->beginFrame(); }
    void endFrame() override { inner_->endFrame(); }
    bool saveScreenshot(const std::string& path) override { return inner_->saveScreenshot(path); }
    std::string lastError() const override;
    Size outputSize() const override { return inner_->outputSize(); }
    bool recreateDeviceObjects() override { return inner_->recreateDeviceObjects(); }

private:
    struct Awaited {
        std::string path;
        std::weak_ptr<Texture> texture;
    };
    void fill(Texture& blank, const std::string& path);

    std::unique_ptr<Renderer> inner_;
    AssetArrival& arrival_;
    BlankImage blank_;
    std::vector<Awaited> awaited_;
    std::string error_;  // why our own last loadImage failed ("" : ask the inner one)
};
