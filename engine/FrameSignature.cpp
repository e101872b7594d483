/*
 * Hashes a frame by walking the scene as if to draw it, with itself as the renderer. Each draw
 * call feeds its arguments into one running hash, so the order of calls counts as well as their
 * content.
 */
#include "FrameSignature.h"

#include <cstring>

#include "Scene.h"

std::uint64_t FrameSignature::of(Scene& scene) {
    FrameSignature signature;
    scene.visit(signature, Affine::identity());
    return signature.value();
}

void FrameSignature::mix(std::uint64_t value) {
    // FNV-1a over the value's bytes.
    for (int i = 0; i < 8; ++i) {
        // Takes the lowest byte first by shifting, so the result does not depend on the machine's
        // byte order.
        hash_ ^= (value >> (8 * i)) & 0xffu;
        hash_ *= 1099511628211ull;
    }
}

void FrameSignature::mix(float value) {
    std::uint32_t bits = 0;
    // Hashes the exact bit pattern: 0.0 and -0.0 count as different.
    std::memcpy(&bits, &value, sizeof bits);
    mix(static_cast<std::uint64_t>(bits));
}

void FrameSignature::mix(const Affine& world) {
    for (float v : {world.a, world.b, world.c, world.d, world.tx, world.ty}) {
        mix(v);
    }
}

void FrameSignature::drawTexture(const Texture& texture, const Affine& world, Size content,
                                 Color tint) {
    // A leading tag, 1 here and 2 in fillRect, keeps the two kinds of call apart.
    mix(std::uint64_t{1});
    mix(texture.serial());
    mix(world);
    mix(content.width);
    mix(content.height);
    // Packs one channel per byte, red lowest. Alpha is widened before its shift so that bit 31
    // stays an ordinary value bit.
    mix(static_cast<std::uint64_t>(tint.r) | tint.g << 8 | tint.b << 16 |
        static_cast<std::uint64_t>(tint.a) << 24);
}

void FrameSignature::fillRect(const Affine& world, Size size, Color color) {
    mix(std::uint64_t{2});
    mix(world);
    mix(size.width);
    mix(size.height);
    mix(static_cast<std::uint64_t>(color.r) | color.g << 8 | color.b << 16 |
        static_cast<std::uint64_t>(color.a) << 24);
}
