#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gles/GlesProgram.h"

// One corner of a quad: world position in points, texture coordinate, and
// the colour it is multiplied by (straight alpha, 0 to 255; the shaders
// premultiply it).
struct GlesVertex {
    float x, y;
    float u, v;
    std::uint8_t r, g, b, a;
};

// Collects a frame's quads in drawing order and draws every run of quads
// that share a texture and a blend state with one glDrawElements. Quads
// without a texture are colour layers, drawn with the colour program.
// All the frame's corners go to the GPU in one buffer upload per flush.
class GlesQuadBatch {
public:
    // Quads one flush holds (16-bit indices); more make another flush.
    static constexpr int MAX_QUADS = 16384;

    GlesQuadBatch() = default;
    GlesQuadBatch(const GlesQuadBatch&) = delete;
    GlesQuadBatch& operator=(const GlesQuadBatch&) = delete;

    // Builds the two programs and the buffers in the current context. False,
    // with the reason, when the driver refuses.
    bool build(std::string& error);
    void destroy();
    // Lets go of every GL object without deleting it (the context is gone).
    void forget();
    // Whether the programs and buffers it built are alive in the current
    // context (the one they were built in is still current).
    bool isAlive() const;

    // Sets the GL state the batch draws with, for an output of this size in
    // points (origin bottom-left, y up).
    void begin(float widthPoints, float heightPoints);
    // texture 0: a colour layer. Opaque quads (blend false) are drawn with
    // blending off. alphaOnly: the texture holds coverage only (a label),
    // drawn as white.
    void add(GLuint texture, bool blend, bool alphaOnly, const GlesVertex (&quad)[4]);
    // Draws what was added.
    void flush();
    // Forgets what was added since the last flush, undrawn (a quad that
    // hides all of it follows).
    void dropQueued();
    // Something else bound GL_TEXTURE_2D and put 0 back (an upload).
    void forgetBinding() { boundTexture_ = 0; }

    // glDrawElements calls made since the last resetDrawCalls.
    int drawCalls() const { return drawCalls_; }
    int quadsDrawn() const { return quadsDrawn_; }
    void resetDrawCalls() {
        drawCalls_ = 0;
        quadsDrawn_ = 0;
    }

private:
    struct Run {
        GLuint texture;
        bool blend;
        bool alphaOnly;
        int firstQuad;
        int quads;
    };
    void bindAttributes();
    void useState(const Run& run);

    GlesProgram textured_;
    GlesProgram colour_;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<GlesVertex> vertices_;
    std::vector<Run> runs_;
    // State set by the last draw of this frame (0 / -1: unknown).
    GLuint boundProgram_ = 0;
    GLuint boundTexture_ = 0;
    int blending_ = -1;
    int alphaOnly_ = -1;
    GLint alphaOnlyUniform_ = -1;
    // u_toClip of the textured and the colour program, looked up once.
    GLint texturedToClip_ = -1;
    GLint colourToClip_ = -1;
    int drawCalls_ = 0;
    int quadsDrawn_ = 0;
};
