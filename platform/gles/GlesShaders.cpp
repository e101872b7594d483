/*
 * Holds the GLSL sources for textured quads and for plain coloured ones. Both vertex stages scale
 * positions to clip space and premultiply the vertex colour, so the fragment stages need no
 * further alpha step.
 */
#include "platform/gles/GlesShaders.h"

const char* const GlesShaders::TEXTURED_VERTEX = R"(
attribute vec2 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_colour;
uniform vec2 u_toClip;
varying vec2 v_texcoord;
varying vec4 v_colour;
void main() {
    v_texcoord = a_texcoord;
    v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
    gl_Position = vec4(a_position * u_toClip - 1.0, 0.0, 1.0);
}
)";

// With u_alphaOnly at 1 a texel (0, 0, 0, 0.5) becomes (0.5, 0.5, 0.5, 0.5); at 0 it stays as
// sampled. High precision, where offered, keeps coordinates exact on large textures.
const char* const GlesShaders::TEXTURED_FRAGMENT = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_texture;
uniform float u_alphaOnly;
varying vec2 v_texcoord;
varying vec4 v_colour;
void main() {
    vec4 texel = texture2D(u_texture, v_texcoord);
    texel.rgb += vec3(u_alphaOnly * texel.a);
    gl_FragColor = texel * v_colour;
}
)";

const char* const GlesShaders::COLOUR_VERTEX = R"(
attribute vec2 a_position;
attribute vec4 a_colour;
uniform vec2 u_toClip;
varying vec4 v_colour;
void main() {
    v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
    gl_Position = vec4(a_position * u_toClip - 1.0, 0.0, 1.0);
}
)";

const char* const GlesShaders::COLOUR_FRAGMENT = R"(
precision mediump float;
varying vec4 v_colour;
void main() {
    gl_FragColor = v_colour;
}
)";
