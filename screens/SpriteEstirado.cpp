#include "screens/SpriteEstirado.h"

#include "engine/Renderer.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"

SpriteEstirado* SpriteEstirado::create(const std::string& archivo) {
    return new SpriteEstirado(TextureCache::instance()->get(archivo), archivo);
}

SpriteEstirado::SpriteEstirado(std::shared_ptr<Texture> tex, std::string archivo)
    : Sprite(tex, std::move(archivo)), textura(std::move(tex)) {}

void SpriteEstirado::draw(Renderer& renderer, const Affine& nodeToWorld) {
    if (!textura || getOpacity() == 0) {
        return;
    }
    // The image fills a box estiramientoX times as wide, moved left by half
    // the extra width so that both boxes share their centre.
    const Size imagen = getContentSize();
    const Size caja(imagen.width * estiramientoX, imagen.height);
    const Affine centrar = Affine::translation(-(caja.width - imagen.width) * 0.5f, 0.0f);
    renderer.drawTexture(*textura, nodeToWorld * centrar, caja, Color(255, 255, 255, getOpacity()));
}
