#pragma once

// The GL ES 2.0 (and WebGL 1) shader sources of the quad batch, shared with
// the benchmark that draws the same quads by hand.
//
// Textures hold premultiplied alpha and are blended with
// glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA): the vertex colour (the tint,
// straight alpha 0 to 255 as the nodes give it) is premultiplied here, so
// its opacity scales all four channels. A label is an alpha-only texture
// (its texels read (0, 0, 0, coverage)): with u_alphaOnly at 1 it is read as
// premultiplied white.
struct GlesShaders {
    static const char* const TEXTURED_VERTEX;
    static const char* const TEXTURED_FRAGMENT;
    static const char* const COLOUR_VERTEX;
    static const char* const COLOUR_FRAGMENT;
};
