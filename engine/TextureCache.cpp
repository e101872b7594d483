/*
 * Loads images through the renderer on first request and keeps them under the name asked for, so
 * that later requests and a reload work on the same Texture objects.
 */
#include "TextureCache.h"

#include "AssetPath.h"
#include "Fatal.h"
#include "Renderer.h"

namespace {
TextureCache* gCache = nullptr;
}

TextureCache* TextureCache::instance() { return gCache; }

TextureCache::TextureCache(Renderer& renderer, std::string assetDir)
    : renderer_(renderer), assetDir_(std::move(assetDir)) {
    gCache = this;
}

TextureCache::~TextureCache() {
    // A newer cache may have taken the pointer over; only the current one clears it.
    if (gCache == this) {
        gCache = nullptr;
    }
}

std::shared_ptr<Texture> TextureCache::get(const std::string& file) {
    auto it = textures_.find(file);
    if (it != textures_.end()) {
        return it->second;
    }
    const std::string resolved = path(file);
    std::shared_ptr<Texture> texture = renderer_.loadImage(resolved);
    if (!texture) {
        fatalError("cannot load asset " + resolved + ": " + renderer_.lastError());
    }
    // The key is the name as passed, not the resolved path: two spellings of one file give two
    // textures.
    textures_.emplace(file, texture);
    return texture;
}

std::string TextureCache::path(const std::string& file) const { return assetPath(assetDir_, file); }

void TextureCache::clear() { textures_.clear(); }

int TextureCache::reloadAll() {
    int reloaded = 0;
    for (auto& [file, texture] : textures_) {
        std::shared_ptr<Texture> fresh = renderer_.loadImage(path(file));
        if (!fresh) {
            continue;
        }
        if (!texture->replaceContents(*fresh)) {
            break;
        }
        ++reloaded;
    }
    return reloaded;
}
