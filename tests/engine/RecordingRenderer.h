/*
 * Lets tests check drawing without a screen: loading gives textures that hold just a name and a
 * size, and drawing appends records that a test reads back afterwards. An image loads only if the
 * test has put its path in the map first. Drawing casts the texture back to FakeTexture without a
 * check, so textures of another class must not be passed in. The records last until the next
 * beginFrame, while the load and render counters keep rising.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Renderer.h"

// A renderer that draws nothing and remembers what it was asked to draw.
class FakeTexture : public Texture {
public:
    FakeTexture(std::string name, int w, int h, bool replaceable = true)
        : name_(std::move(name)), w_(w), h_(h), replaceable_(replaceable) {}
    int width() const override { return w_; }
    int height() const override { return h_; }
    // Swaps instead of copying, so fresh leaves with the old name and size. The replaceable_ flag
    // stays with each object.
    bool replaceContents(Texture& fresh) override {
        if (!replaceable_) {
            return false;
        }
        FakeTexture& other = static_cast<FakeTexture&>(fresh);
        std::swap(name_, other.name_);
        std::swap(w_, other.w_);
        std::swap(h_, other.h_);
        return true;
    }
    const std::string& name() const { return name_; }

private:
    std::string name_;
    int w_;
    int h_;
    bool replaceable_;
};

class RecordingRenderer : public Renderer {
public:
    struct Draw {
        std::string what;  // texture name, or "fill"
        Affine world;
        Size content;
        Color color;
    };

    // Images that "exist", by resolved path.
    std::map<std::string, Size> images;
    std::vector<Draw> draws;
    int imageLoads = 0;
    int textRenders = 0;
    // Whether its images can take new pixels in place (Texture::replaceContents).
    bool replaceableImages = true;

    // The count rises before the lookup, so a failed load counts too.
    std::shared_ptr<Texture> loadImage(const std::string& path) override {
        ++imageLoads;
        auto it = images.find(path);
        if (it == images.end()) {
            return nullptr;
        }
        return std::make_shared<FakeTexture>(path, static_cast<int>(it->second.width),
                                             static_cast<int>(it->second.height),
                                             replaceableImages);
    }
    // Width is bytes times half the point size: 8 bytes at 20 points give 80. A font path
    // containing "missing" plays the font that can't be loaded.
    std::shared_ptr<Texture> renderText(const std::string& fontPath, int pointSize,
                                        const std::string& text) override {
        ++textRenders;
        if (fontPath.find("missing") != std::string::npos) {
            return nullptr;
        }
        return std::make_shared<FakeTexture>("text:" + text,
                                             static_cast<int>(text.size()) * pointSize / 2,
                                             pointSize);
    }
    void drawTexture(const Texture& texture, const Affine& world, Size content,
                     Color tint) override {
        draws.push_back({static_cast<const FakeTexture&>(texture).name(), world, content, tint});
    }
    void fillRect(const Affine& world, Size size, Color color) override {
        draws.push_back({"fill", world, size, color});
    }
    void beginFrame() override { draws.clear(); }
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }

    std::vector<std::string> drawnNames() const {
        std::vector<std::string> names;
        for (const Draw& d : draws) {
            names.push_back(d.what);
        }
        return names;
    }
};
