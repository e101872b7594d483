#pragma once

#include <memory>
#include <string>

#include "engine/Sprite.h"

// A sprite drawn with an extra horizontal stretch about its centre, on top
// of its uniform scale: for panels that must span a window of another
// aspect than the design. Its content size stays the image's.
class SpriteEstirado : public Sprite {
public:
    static SpriteEstirado* create(const std::string& archivo);

    SpriteEstirado(std::shared_ptr<Texture> textura, std::string archivo);

    // Horizontal factor applied after the node's own scale (1 = none).
    void setEstiramientoX(float factor) { estiramientoX = factor; }
    float getEstiramientoX() const { return estiramientoX; }

protected:
    void draw(Renderer& renderer, const Affine& nodeToWorld) override;

private:
    std::shared_ptr<Texture> textura;
    float estiramientoX = 1.0f;
};
