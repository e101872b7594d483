#pragma once

#include <cstdint>

// An image living on the renderer's side. Created by a Renderer, shared by
// every node that shows it (through std::shared_ptr), freed with the last one.
class Texture {
public:
    Texture();
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    // Unique for the life of the process (an address may be reused), and
    // for the pixels: a texture whose pixels change in place takes a new one.
    std::uint64_t serial() const { return serial_; }
    virtual int width() const = 0;
    virtual int height() const = 0;

    // Takes over the pixels and size of a texture the same renderer has just
    // made from the same file, so that every node showing this texture shows
    // the new pixels; fresh is left with what this one had. False when the
    // backend cannot do it; its textures then outlive a re-created drawing
    // surface as they are.
    virtual bool replaceContents(Texture& fresh) {
        (void)fresh;
        return false;
    }

protected:
    // The pixels changed in place (see serial).
    void renewSerial();

private:
    std::uint64_t serial_;
};
