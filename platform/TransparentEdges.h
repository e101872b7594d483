#pragma once

#include <cstdint>

// Straight-alpha images filtered linearly mix the colour of their fully
// transparent texels into every edge: a white disc on transparent black
// pixels gets a grey rim when it is scaled or turned. This gives each fully
// transparent texel near a visible one the colour of its coloured
// neighbours (visible ones weighted by their alpha), so the filter mixes in
// the edge's
// own colour (a few rings of pixels out, for draws filtered twice); its
// alpha stays 0, so nothing else of the picture changes.
// For renderers that cannot blend premultiplied alpha (SDL's software one).
class TransparentEdges {
public:
    // pixels: height rows of pitch bytes, width pixels of 4 bytes each with
    // the alpha at byte alphaAt (0 to 3) and the colour in the other three.
    static void fill(std::uint8_t* pixels, int width, int height, int pitch, int alphaAt);
};
