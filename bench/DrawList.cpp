/*
 * Turns one drawing of a node tree into DrawItems by walking the tree twice. The first walk maps
 * each texture pointer to its source: sprites through the cache, labels by drawing each one alone
 * into a recording renderer. The second walk records the whole drawing, and each recorded call is
 * then joined to its source by that pointer. The join works only if the tree draws with the same
 * texture objects in both walks, so nothing may change the tree in between.
 */
#include "bench/DrawList.h"

#include <map>
#include <memory>

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/TextureCache.h"

namespace {

// A renderer that draws nothing and keeps every call.
class NoteRenderer : public Renderer {
public:
    struct Call {
        const Texture* texture;  // null for a fill
        Affine world;
        Size size;
        Color color;
    };
    std::vector<Call> calls;

    // A node that asks this renderer for a texture gets null; only the drawing calls are kept.
    std::shared_ptr<Texture> loadImage(const std::string&) override { return nullptr; }
    std::shared_ptr<Texture> renderText(const std::string&, int, const std::string&) override {
        return nullptr;
    }
    void drawTexture(const Texture& texture, const Affine& world, Size content,
                     Color tint) override {
        calls.push_back(Call{&texture, world, content, tint});
    }
    void fillRect(const Affine& world, Size size, Color color) override {
        calls.push_back(Call{nullptr, world, size, color});
    }
    void beginFrame() override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
};

// Covers the node and, by recursion, all its descendants. A node that is neither a sprite nor a
// label adds no entry, but its children are still searched.
void nameTextures(Node& node, TextureCache& cache, std::map<const Texture*, DrawItem>& sources) {
    if (auto* sprite = dynamic_cast<Sprite*>(&node)) {
        DrawItem item;
        item.kind = DrawItem::Image;
        item.file = sprite->getFile();
        // The sprite is found again only if the cache returns the very object the sprite draws
        // with. Sprites of one file write equal entries, so overwriting does no harm.
        sources[cache.get(sprite->getFile()).get()] = item;
    } else if (auto* label = dynamic_cast<TextLabel*>(&node)) {
        // A label's texture is its own: draw the label alone to see it.
        NoteRenderer probe;
        label->visit(probe, Affine::identity());
        // Only the first call is taken as the label's own. A label that draws nothing here gets no
        // entry.
        if (!probe.calls.empty() && probe.calls.front().texture != nullptr) {
            DrawItem item;
            item.kind = DrawItem::Text;
            item.file = label->getFontFile();
            // Sizes below 1 are noted as 1: 0 becomes 1, 24 stays 24.
            item.pointSize = label->getPointSize() < 1 ? 1 : label->getPointSize();
            item.text = label->getString();
            sources[probe.calls.front().texture] = item;
        }
    }
    for (Node* child : node.getChildren()) {
        nameTextures(*child, cache, sources);
    }
}

}  // namespace

bool captureDrawList(Node& root, TextureCache& cache, std::vector<DrawItem>& items,
                     std::string& error) {
    std::map<const Texture*, DrawItem> sources;
    nameTextures(root, cache, sources);
    NoteRenderer notes;
    root.visit(notes, Affine::identity());
    items.clear();
    for (const NoteRenderer::Call& call : notes.calls) {
        DrawItem item;
        if (call.texture == nullptr) {
            item.kind = DrawItem::Fill;
        } else {
            auto it = sources.find(call.texture);
            // On this exit items holds just the calls before the unknown texture, so callers must
            // not use the list after false.
            if (it == sources.end()) {
                error = "a texture drawn belongs to no sprite or label";
                return false;
            }
            // Copies the source, since one texture may be drawn many times: two sprites of one
            // file give two items with the same file, each with its own transform and tint below.
            item = it->second;
        }
        item.world = call.world;
        item.content = call.size;
        item.tint = call.color;
        items.push_back(item);
    }
    return true;
}
