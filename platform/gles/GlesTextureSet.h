#pragma once

#include <unordered_set>
#include <vector>

class GlesTexture;

// The textures of one GlesRenderer that are alive, in no order. Textures
// enter when they are made and leave when they are destroyed; the renderer
// walks them when its GL context is lost or replaced. It also counts the GL
// textures they asked the driver for.
class GlesTextureSet {
public:
    void add(GlesTexture* texture) { live_.insert(texture); }
    void remove(GlesTexture* texture) { live_.erase(texture); }
    std::vector<GlesTexture*> all() const { return {live_.begin(), live_.end()}; }
    std::size_t size() const { return live_.size(); }
    void countCreated() { ++created_; }
    long created() const { return created_; }

private:
    std::unordered_set<GlesTexture*> live_;
    long created_ = 0;
};
