#pragma once

// A width and height in points (or pixels for an image's content size).
struct Size {
    float width = 0.0f;
    float height = 0.0f;

    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
};
