#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A saved frame's RGB pixels, and how two frames of the same size differ.
struct PictureDifference {
    int largest = 0;        // largest difference of one channel, 0 to 255
    double mean = 0.0;      // mean difference per channel
    double farShare = 0.0;  // share of pixels with a channel further off than the tolerance
};

class Picture {
public:
    // Reads a PNG; empty (width 0) when it cannot.
    static Picture load(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint8_t* pixel(int x, int y) const { return &rgb_[(y * width_ + x) * 3u]; }
    // Frames of unlike sizes differ entirely (largest 255, farShare 1).
    PictureDifference differenceFrom(const Picture& other, int tolerance) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> rgb_;
};
