#pragma once

#include <map>
#include <memory>
#include <string>

class Renderer;
class Texture;

// Images loaded once and shared by every scene. One instance, owned by the
// Engine. Asset names resolve inside the asset folder.
class TextureCache {
public:
    static TextureCache* instance();

    TextureCache(Renderer& renderer, std::string assetDir);
    ~TextureCache();

    // Ends the program with one line naming the file (exit status 1) when the
    // image is missing or cannot be decoded.
    std::shared_ptr<Texture> get(const std::string& file);
    // Resolved path of an asset name.
    std::string path(const std::string& file) const;
    Renderer& renderer() { return renderer_; }
    void clear();

    // After the drawing surface was re-created: decodes every cached image
    // again and puts its pixels into the Texture object already shared by
    // the sprites (Texture::replaceContents), so nothing has to look its
    // texture up again. An image that cannot be read any more keeps its old
    // pixels. A backend whose textures cannot take new pixels keeps them
    // all as they are (they survive the surface) and nothing more is decoded.
    // Returns how many textures took new pixels.
    int reloadAll();

private:
    Renderer& renderer_;
    std::string assetDir_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
};
