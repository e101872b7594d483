#include "platform/TransparentEdges.h"

#include <cstddef>
#include <vector>

namespace {

// Rings of transparent pixels around the visible ones that get a colour: a
// draw scaled and then turned (two filterings, as SDL's software renderer
// does it) reaches a few pixels past the edge.
const int RINGS = 4;

struct Picture {
    std::uint8_t* pixels;
    int width;
    int height;
    int pitch;
    int alphaAt;

    std::uint8_t* at(int x, int y) const {
        return pixels + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 4;
    }
};

// The colour of a pixel's coloured neighbours: visible ones weighted by
// their alpha, ones filled by an earlier ring by 1. False when it has none.
bool neighbourColour(const Picture& p, const std::vector<std::uint8_t>& coloured, int x, int y,
                     std::uint8_t* into) {
    unsigned sum[4] = {0, 0, 0, 0};
    unsigned weight = 0;
    for (int ny = y - 1; ny <= y + 1; ++ny) {
        for (int nx = x - 1; nx <= x + 1; ++nx) {
            if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height ||
                coloured[static_cast<std::size_t>(ny) * p.width + nx] == 0) {
                continue;
            }
            const std::uint8_t* n = p.at(nx, ny);
            const unsigned w = n[p.alphaAt] > 0 ? n[p.alphaAt] : 1;
            weight += w;
            for (int c = 0; c < 4; ++c) {
                sum[c] += n[c] * w;
            }
        }
    }
    if (weight == 0) {
        return false;
    }
    for (int c = 0; c < 4; ++c) {
        if (c != p.alphaAt) {
            into[c] = static_cast<std::uint8_t>((sum[c] + weight / 2) / weight);
        }
    }
    return true;
}

}  // namespace

void TransparentEdges::fill(std::uint8_t* pixels, int width, int height, int pitch, int alphaAt) {
    const Picture p{pixels, width, height, pitch, alphaAt};
    // 1: has a colour of its own or from an earlier ring.
    std::vector<std::uint8_t> coloured(static_cast<std::size_t>(width) * height, 0);
    std::vector<int> waiting;  // transparent pixels, as y * width + x
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (p.at(x, y)[alphaAt] > 0) {
                coloured[static_cast<std::size_t>(y) * width + x] = 1;
            } else {
                waiting.push_back(y * width + x);
            }
        }
    }
    std::vector<int> ring;
    for (int r = 0; r < RINGS && !waiting.empty(); ++r) {
        ring.clear();
        std::size_t kept = 0;
        for (int index : waiting) {
            const int x = index % width;
            const int y = index / width;
            if (neighbourColour(p, coloured, x, y, p.at(x, y))) {
                ring.push_back(index);
            } else {
                waiting[kept++] = index;
            }
        }
        waiting.resize(kept);
        for (int index : ring) {
            coloured[static_cast<std::size_t>(index)] = 1;
        }
    }
}
