/*
 * Queues quads in memory and draws them in order, with one indexed draw for each run of neighbours
 * that share a texture and a blend state. begin() sets the fixed state and the vertex layout,
 * add() appends corners and extends or starts a run, and flush() uploads the corners and draws the
 * runs. The bound program, texture, blending and alpha-only flag are cached, so useState() sends
 * GL just the changes. A successful build() comes first, then begin() before anything is flushed.
 */
#include "platform/gles/GlesQuadBatch.h"

#include <cstddef>

#include "platform/gles/GlesShaders.h"


bool GlesQuadBatch::build(std::string& error) {
    destroy();
    if (!textured_.build(GlesShaders::TEXTURED_VERTEX, GlesShaders::TEXTURED_FRAGMENT, error) ||
        !colour_.build(GlesShaders::COLOUR_VERTEX, GlesShaders::COLOUR_FRAGMENT, error)) {
        destroy();
        return false;
    }
    glUseProgram(textured_.name());
    // Uniforms belong to the program in use, hence glUseProgram first. The sampler stays on
    // texture unit 0, the unit begin() makes active.
    glUniform1i(textured_.uniform("u_texture"), 0);
    alphaOnlyUniform_ = textured_.uniform("u_alphaOnly");
    glUniform1f(alphaOnlyUniform_, 0.0f);
    texturedToClip_ = textured_.uniform("u_toClip");
    colourToClip_ = colour_.uniform("u_toClip");
    // Two triangles a quad, corners 0 1 2 and 0 2 3.
    std::vector<GLushort> indices(static_cast<std::size_t>(MAX_QUADS) * 6);
    for (int q = 0; q < MAX_QUADS; ++q) {
        // Quad 2 starts at corner 8 and gets the indices 8 9 10 and 8 10 11. The last quad, 16383,
        // ends at corner 65535, the largest value a GLushort holds, so MAX_QUADS cannot grow with
        // this index type.
        const GLushort first = static_cast<GLushort>(q * 4);
        GLushort* at = &indices[static_cast<std::size_t>(q) * 6];
        at[0] = first;
        at[1] = static_cast<GLushort>(first + 1);
        at[2] = static_cast<GLushort>(first + 2);
        at[3] = first;
        at[4] = static_cast<GLushort>(first + 2);
        at[5] = static_cast<GLushort>(first + 3);
    }
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &vertexBuffer_);
    // The error check also catches an index upload the driver had no memory for, which non-zero
    // buffer names would not show.
    if (glGetError() != GL_NO_ERROR || indexBuffer_ == 0 || vertexBuffer_ == 0) {
        error = "cannot make the vertex and index buffers";
        destroy();
        return false;
    }
    return true;
}

// Needs the context the objects were built in. forget() then zeroes the names, so a second call
// deletes nothing.
void GlesQuadBatch::destroy() {
    textured_.destroy();
    colour_.destroy();
    if (vertexBuffer_ != 0) {
        glDeleteBuffers(1, &vertexBuffer_);
    }
    if (indexBuffer_ != 0) {
        glDeleteBuffers(1, &indexBuffer_);
    }
    forget();
}

// Non-zero names alone prove nothing after a context is lost, so the driver is asked whether it
// still knows them.
bool GlesQuadBatch::isAlive() const {
    return textured_.name() != 0 && colour_.name() != 0 && indexBuffer_ != 0 &&
           glIsProgram(textured_.name()) == GL_TRUE && glIsProgram(colour_.name()) == GL_TRUE &&
           glIsBuffer(indexBuffer_) == GL_TRUE;
}

// Makes no GL call. The cached state is reset too, as it described a context that may no longer
// exist.
void GlesQuadBatch::forget() {
    textured_.forget();
    colour_.forget();
    vertexBuffer_ = 0;
    indexBuffer_ = 0;
    vertices_.clear();
    runs_.clear();
    boundProgram_ = 0;
    boundTexture_ = 0;
    blending_ = -1;
    alphaOnly_ = -1;
}

void GlesQuadBatch::begin(float widthPoints, float heightPoints) {
    vertices_.clear();
    runs_.clear();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);
    // Premultiplied alpha (textures are premultiplied at upload, colours in
    // the shaders): colour over what is there, and the coverage adds up in
    // the destination alpha.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBlendEquation(GL_FUNC_ADD);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    // Clip space is 2 units wide, so an output of 1024 points gives 2/1024 per point. A size of
    // zero or less gives a factor of 0 instead of a division by zero.
    const GLfloat toClipX = widthPoints > 0.0f ? 2.0f / widthPoints : 0.0f;
    const GLfloat toClipY = heightPoints > 0.0f ? 2.0f / heightPoints : 0.0f;
    glUseProgram(textured_.name());
    glUniform2f(texturedToClip_, toClipX, toClipY);
    glUseProgram(colour_.name());
    glUniform2f(colourToClip_, toClipX, toClipY);
    // Matches the glUseProgram just above; a stale value would make useState() skip a switch that
    // is needed.
    boundProgram_ = colour_.name();
    boundTexture_ = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
    // -1 equals neither 0 nor 1, so the first draw sets blending whatever state GL was left in.
    blending_ = -1;
    alphaOnly_ = -1;
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    bindAttributes();
}

void GlesQuadBatch::bindAttributes() {
    // glVertexAttribPointer records the buffer bound at the time of the call, so this bind has to
    // precede the three pointers.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = sizeof(GlesVertex);
    glVertexAttribPointer(GlesProgram::POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlesVertex, x)));
    glVertexAttribPointer(GlesProgram::TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GlesVertex, u)));
    // Normalised: a colour byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlesProgram::COLOUR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GlesVertex, r)));
    glEnableVertexAttribArray(GlesProgram::POSITION);
    glEnableVertexAttribArray(GlesProgram::TEXCOORD);
    glEnableVertexAttribArray(GlesProgram::COLOUR);
}

void GlesQuadBatch::add(GLuint texture, bool blend, bool alphaOnly, const GlesVertex (&quad)[4]) {
    const int quads = static_cast<int>(vertices_.size() / 4);
    // A full batch is drawn before the new quad is stored. flush() empties runs_, so the quad then
    // opens a run at quad 0.
    if (quads == MAX_QUADS) {
        flush();
    }
    // Only the last run can grow, which keeps the drawing order: textures 5, 5, 7, 5 make three
    // runs. alphaOnly is not compared; the run keeps its first quad's value, so quads with the
    // same texture have to agree on it.
    if (runs_.empty() || runs_.back().texture != texture || runs_.back().blend != blend) {
        runs_.push_back(
            Run{texture, blend, alphaOnly, static_cast<int>(vertices_.size() / 4), 0});
    }
    ++runs_.back().quads;
    vertices_.insert(vertices_.end(), quad, quad + 4);
}

// The cached GL state stays valid, since queued quads have not touched GL yet.
void GlesQuadBatch::dropQueued() {
    vertices_.clear();
    runs_.clear();
}

void GlesQuadBatch::useState(const Run& run) {
    const GLuint program = run.texture != 0 ? textured_.name() : colour_.name();
    if (program != boundProgram_) {
        glUseProgram(program);
        boundProgram_ = program;
    }
    // A colour layer leaves the bound texture alone, so a textured run after it can go on without
    // binding again.
    if (run.texture != 0 && run.texture != boundTexture_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        boundTexture_ = run.texture;
    }
    // glUniform1f writes to the program in use, which the switch above has made the textured one.
    if (run.texture != 0 && static_cast<int>(run.alphaOnly) != alphaOnly_) {
        glUniform1f(alphaOnlyUniform_, run.alphaOnly ? 1.0f : 0.0f);
        alphaOnly_ = run.alphaOnly ? 1 : 0;
    }
    if (static_cast<int>(run.blend) != blending_) {
        if (run.blend) {
            glEnable(GL_BLEND);
        } else {
            glDisable(GL_BLEND);
        }
        blending_ = run.blend ? 1 : 0;
    }
}

void GlesQuadBatch::flush() {
    if (runs_.empty()) {
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replaces the buffer's whole contents. The attribute pointers refer to the buffer's name, so
    // they stay valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GlesVertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    for (const Run& run : runs_) {
        useState(run);
        // Six indices a quad, two bytes each: a run starting at quad 10 begins at index 60, byte
        // 120 of the index buffer.
        const std::size_t firstIndex = static_cast<std::size_t>(run.firstQuad) * 6;
        glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(firstIndex * sizeof(GLushort)));
        ++drawCalls_;
        quadsDrawn_ += run.quads;
    }
    vertices_.clear();
    runs_.clear();
}
