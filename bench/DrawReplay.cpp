/*
 * Rebuilds a captured list's textures in another renderer and repeats its calls there. prepare
 * fills itemTextures_ in step with items_, and draw reads both by the same index, so it needs a
 * prepare that returned true.
 */
#include "bench/DrawReplay.h"

#include <utility>

#include "engine/Renderer.h"

DrawReplay::DrawReplay(Renderer& renderer, std::function<std::string(const std::string&)> pathOf)
    : renderer_(renderer), pathOf_(std::move(pathOf)) {}

bool DrawReplay::prepare(const std::vector<DrawItem>& items, std::string& error) {
    items_ = items;
    itemTextures_.clear();
    for (const DrawItem& item : items_) {
        if (item.kind == DrawItem::Fill) {
            itemTextures_.push_back(nullptr);
            continue;
        }
        const bool text = item.kind == DrawItem::Text;
        // Texts share a texture only if font, size and words all agree, as in "a.ttf", 24 and "Go"
        // joined by newlines; an image is keyed by its file alone.
        const std::string key =
            text ? item.file + "\n" + std::to_string(item.pointSize) + "\n" + item.text : item.file;
        std::shared_ptr<Texture>& texture = loaded_[key];
        if (!texture) {
            const std::string path = pathOf_(item.file);
            texture = text ? renderer_.renderText(path, item.pointSize, item.text)
                           : renderer_.loadImage(path);
        }
        if (!texture) {
            error = "cannot load " + pathOf_(item.file) + ": " + renderer_.lastError();
            // The lookup above has already inserted a null entry, which is taken out again.
            // itemTextures_ is now shorter than items_, so draw must not follow.
            loaded_.erase(key);
            return false;
        }
        itemTextures_.push_back(texture.get());
    }
    return true;
}

void DrawReplay::draw() const {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const DrawItem& item = items_[i];
        if (itemTextures_[i] == nullptr) {
            renderer_.fillRect(item.world, item.content, item.tint);
        } else {
            renderer_.drawTexture(*itemTextures_[i], item.world, item.content, item.tint);
        }
    }
}
