#pragma once

// An image living on the renderer's side. Created by a Renderer, shared by
// every node that shows it (through std::shared_ptr), freed with the last one.
class Texture {
public:
    virtual ~Texture() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
};
