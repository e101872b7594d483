#pragma once

#include <cstdint>

#include "Renderer.h"

class Scene;

// A renderer that draws nothing and hashes every draw call instead: which
// texture, where, how big, in which colour. Two frames with the same
// signature show the same picture, so a frame whose signature equals the
// last drawn one need not be drawn and presented again.
class FrameSignature : public Renderer {
public:
    // The signature of the scene as it would be drawn now.
    static std::uint64_t of(Scene& scene);

    std::uint64_t value() const { return hash_; }

    std::shared_ptr<Texture> loadImage(const std::string&) override { return nullptr; }
    std::shared_ptr<Texture> renderText(const std::string&, int, const std::string&) override {
        return nullptr;
    }
    void drawTexture(const Texture& texture, const Affine& world, Size content,
                     Color tint) override;
    void fillRect(const Affine& world, Size size, Color color) override;
    void beginFrame() override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }

private:
    void mix(std::uint64_t value);
    void mix(float value);
    void mix(const Affine& world);

    std::uint64_t hash_ = 1469598103934665603ull;
};
