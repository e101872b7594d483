#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/DrawList.h"

class Renderer;
class Texture;

// Draws a captured draw list into any renderer, with textures that renderer
// made itself from the items' sources (each image or text loaded once), so
// the frame a scene drew through one backend can be drawn through another.
class DrawReplay {
public:
    // pathOf resolves an asset name to a file.
    DrawReplay(Renderer& renderer, std::function<std::string(const std::string&)> pathOf);

    // Loads what the items need. False with the reason when a file does not load.
    bool prepare(const std::vector<DrawItem>& items, std::string& error);
    // The items' drawing calls, in order (no beginFrame or endFrame).
    void draw() const;

    // The texture each item draws with (null for a fill), in item order.
    const std::vector<const Texture*>& itemTextures() const { return itemTextures_; }
    const std::vector<DrawItem>& items() const { return items_; }

private:
    Renderer& renderer_;
    std::function<std::string(const std::string&)> pathOf_;
    std::map<std::string, std::shared_ptr<Texture>> loaded_;
    std::vector<DrawItem> items_;
    std::vector<const Texture*> itemTextures_;
};
