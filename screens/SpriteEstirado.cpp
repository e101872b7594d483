#include "screens/SpriteEstirado.h"

#include "engine/TextureCache.h"

SpriteEstirado* SpriteEstirado::create(const std::string& archivo) {
    return new SpriteEstirado(TextureCache::instance()->get(archivo), archivo);
}

SpriteEstirado::SpriteEstirado(std::shared_ptr<Texture> textura, std::string archivo)
    : Sprite(std::move(textura), std::move(archivo)) {}

void SpriteEstirado::draw(Renderer& renderer, const Affine& nodeToWorld) {
    // Stretch the local box about its centre before the node's transform.
    Affine estirar;
    estirar.a = estiramientoX;
    estirar.tx = (1.0f - estiramientoX) * getContentSize().width * 0.5f;
    Sprite::draw(renderer, nodeToWorld * estirar);
}
