// Drawing the race frame through the GL ES renderer on Mesa's software GL
// (llvmpipe), against the same quads drawn with a few hand-written GL calls:
// one draw per run of one texture, from a vertex buffer filled beforehand.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/DrawList.h"
#include "bench/DrawReplay.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextureCache.h"
#include "platform/gles/GlesProgram.h"
#include "platform/gles/GlesRenderer.h"
#include "platform/gles/GlesShaders.h"
#include "tests/support/GameHarness.h"
#include "tests/support/OffscreenGl.h"

namespace {

// The frame BM_DrawFrame draws.
const int DRAWN_COURSE = 0;
// BM_DrawFrame has its own copy of these two constants; changing them here alone would make the
// two benchmarks draw different frames.
const std::size_t DRAWN_FRAME = 240;

// Keeps every call of one drawing of the scene graph, in order.
class CallOrder : public Renderer {
public:
    // Entry i belongs to the i-th drawing call. Fills take a place too, so that the indexes agree
    // with those of the draw list.
    std::vector<const Texture*> textures;  // null for a fill
    std::shared_ptr<Texture> loadImage(const std::string&) override { return nullptr; }
    std::shared_ptr<Texture> renderText(const std::string&, int, const std::string&) override {
        return nullptr;
    }
    void drawTexture(const Texture& texture, const Affine&, Size, Color) override {
        textures.push_back(&texture);
    }
    void fillRect(const Affine&, Size, Color) override { textures.push_back(nullptr); }
    void beginFrame() override {}
    void endFrame() override {}
    bool saveScreenshot(const std::string&) override { return false; }
};

// Hands the scene graph's drawing to the GL ES renderer: each engine texture
// stands for the GL ES texture made from the same source.
class ToGles : public Renderer {
public:
    explicit ToGles(GlesRenderer& gles) : gles_(gles) {}
    // From the engine's texture to its GL ES counterpart. It must be filled before drawing, and it
    // owns neither side.
    std::unordered_map<const Texture*, const Texture*> textures;

    std::shared_ptr<Texture> loadImage(const std::string&) override { return nullptr; }
    std::shared_ptr<Texture> renderText(const std::string&, int, const std::string&) override {
        return nullptr;
    }
    void drawTexture(const Texture& texture, const Affine& world, Size content,
                     Color tint) override {
        auto it = textures.find(&texture);
        // A texture without a counterpart draws nothing; the engine's own texture is never handed
        // to the GL ES renderer.
        if (it != textures.end()) {
            gles_.drawTexture(*it->second, world, content, tint);
        }
    }
    void fillRect(const Affine& world, Size size, Color color) override {
        gles_.fillRect(world, size, color);
    }
    void beginFrame() override { gles_.beginFrame(); }
    void endFrame() override { gles_.endFrame(); }
    bool saveScreenshot(const std::string& path) override { return gles_.saveScreenshot(path); }

private:
    GlesRenderer& gles_;
};

// The race frame in an offscreen GL ES context of the bench's size: the GL
// ES renderer with textures made from the scene's own sources.
struct GlesFrame {
    // Released by the destructor, after the renderer and the textures that live in this context.
    OffscreenGl* gl = nullptr;
    std::unique_ptr<GlesRenderer> renderer;
    std::unique_ptr<DrawReplay> replay;
    std::string error;

    GlesFrame() {
        // Set before the context is created, so that Mesa sees it. The last argument, 0, keeps a
        // value the user has already set.
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
        char reason[256] = "";
        gl = offscreenGlCreate(BenchGame::WIDTH, BenchGame::HEIGHT, reason, sizeof reason);
        // Leaving here keeps replay null, which is how ready() tells that the frame failed.
        if (gl == nullptr) {
            error = reason;
            return;
        }
        GlesRendererOptions options;
        options.width = BenchGame::WIDTH;
        options.height = BenchGame::HEIGHT;
        renderer = std::make_unique<GlesRenderer>(options);
        // Must run before the scene is fetched below: it puts the shared game into the race whose
        // running scene is captured.
        BenchGame::raceAtFrame(DRAWN_COURSE, DRAWN_FRAME);
        TextureCache& cache = BenchGame::game().engine().textures();
        replay = std::make_unique<DrawReplay>(
            *renderer, [&cache](const std::string& f) { return cache.path(f); });
        std::vector<DrawItem> items;
        Scene* scene = BenchGame::game().scenes().getRunningScene();
        // Either step fills error on failure; dropping replay then marks the whole frame as not
        // ready.
        if (!captureDrawList(*scene, cache, items, error) || !replay->prepare(items, error)) {
            replay.reset();
        }
    }
    ~GlesFrame() {
        // The order matters: the replay holds textures and a reference to the renderer, and both
        // need the GL context, so the context goes last.
        replay.reset();
        renderer.reset();
        offscreenGlDestroy(gl);
    }
    bool ready() const { return replay != nullptr; }
};

// Labels the result with the name of the GL that does the drawing. On false the benchmark is
// already marked as skipped, and the caller must return before using the replay.
bool ready(benchmark::State& state, const GlesFrame& frame) {
    if (frame.ready()) {
        state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        return true;
    }
    state.SkipWithError(("no GL ES frame: " + frame.error).c_str());
    return false;
}

// Textures distinct on screen and runs of one texture and blend state.
void countTextures(benchmark::State& state, const GlesFrame& frame) {
    // A fill enters the set as null, so all colour layers together count as one texture. Opaque
    // picture A twice, a fill, then A again gives 2 textures and 3 runs.
    std::set<const Texture*> distinct;
    int runs = 0;
    const GlesTexture* last = nullptr;
    bool lastBlend = false;
    const auto& items = frame.replay->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto* texture = static_cast<const GlesTexture*>(frame.replay->itemTextures()[i]);
        // Items with a fully transparent tint or a texture without a GL name are left out.
        // BM_GlesRawDraw applies the same test, so its draws counter equals the runs counted here.
        if (items[i].tint.a == 0 || (texture != nullptr && texture->name() == 0)) {
            continue;
        }
        // Blending is off only for an opaque texture with a tint alpha of 255; a fill counts as
        // blended whatever its alpha.
        const bool blend = texture == nullptr || !texture->isOpaque() || items[i].tint.a < 255;
        runs += (distinct.empty() || texture != last || blend != lastBlend) ? 1 : 0;
        distinct.insert(texture);
        last = texture;
        lastBlend = blend;
    }
    state.counters["textures"] = static_cast<double>(distinct.size());
    state.counters["runs"] = runs;
}

// Times the scene graph's walk together with the GL ES renderer's work. The scene is first drawn
// into CallOrder, which pairs each engine texture with its GL ES counterpart by position.
void BM_GlesDrawFrame(benchmark::State& state) {
    GlesFrame frame;
    if (!ready(state, frame)) {
        return;
    }
    SceneManager& scenes = BenchGame::game().scenes();
    // The scene graph's calls in order are the draw list's: pair them up.
    CallOrder order;
    scenes.draw(order);
    const std::vector<const Texture*>& ours = frame.replay->itemTextures();
    // Pairing by index has a meaning only when both lists hold the same number of calls.
    if (order.textures.size() != ours.size()) {
        state.SkipWithError("the scene draws other calls than its draw list");
        return;
    }
    ToGles toGles(*frame.renderer);
    for (std::size_t i = 0; i < ours.size(); ++i) {
        // Fills need no entry, because fillRect is passed on without a lookup.
        if (ours[i] != nullptr) {
            toGles.textures[order.textures[i]] = ours[i];
        }
    }
    for (auto _ : state) {
        toGles.beginFrame();
        scenes.draw(toGles);
        toGles.endFrame();
        // GL may return before the pixels are drawn; waiting here puts the rasterising inside the
        // measured time.
        glFinish();
    }
    // Both counters describe the last frame of the loop; each iteration draws the same scene.
    state.counters["draws"] = frame.renderer->lastFrameDrawCalls();
    state.counters["quads"] = frame.renderer->lastFrameQuads();
    countTextures(state, frame);
}

// The layout must match the attribute pointers set below: position at byte 0, texture coordinates
// at 8, colour at 16, 20 bytes in all.
struct RawVertex {
    float x, y, u, v;
    GLubyte r, g, b, a;
};

// One glDrawElements call. A run of two quads that follows three others has first 18 and count 12,
// at six indices a quad.
struct RawRun {
    GLuint texture;  // 0: a colour layer
    bool blend;
    bool alphaOnly;  // a label
    GLsizei first;  // index
    GLsizei count;  // indices
};

// The baseline for BM_GlesDrawFrame: geometry, buffers and programs are prepared before the loop,
// which is left with clearing, state changes and one draw per run.
void BM_GlesRawDraw(benchmark::State& state) {
    GlesFrame frame;
    if (!ready(state, frame)) {
        return;
    }
    // Every quad's corners, worked out once; runs of one texture and blend state.
    std::vector<RawVertex> vertices;
    // A 16-bit index reaches 65536 vertices, so the frame must stay within 16384 quads.
    std::vector<GLushort> indices;
    std::vector<RawRun> runs;
    const auto& items = frame.replay->items();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const DrawItem& item = items[i];
        const auto* texture = static_cast<const GlesTexture*>(frame.replay->itemTextures()[i]);
        if (item.tint.a == 0 || (texture != nullptr && texture->name() == 0)) {
            continue;
        }
        const GLuint name = texture != nullptr ? texture->name() : 0;
        const bool blend = texture == nullptr || !texture->isOpaque() || item.tint.a < 255;
        // Only neighbouring quads are joined. Gathering equal textures from further apart would
        // change the drawing order, and with it what lies on top.
        if (runs.empty() || runs.back().texture != name || runs.back().blend != blend) {
            runs.push_back(RawRun{name, blend, texture != nullptr && texture->isCoverage(),
                                  static_cast<GLsizei>(indices.size()), 0});
        }
        // The very corners the renderer gives the quad.
        Point corners[4];
        GlesRenderer::quadCorners(item.world, item.content, 1.0f, BenchGame::HEIGHT, corners);
        const float right = texture != nullptr ? texture->right() : 1.0f;
        const float bottom = texture != nullptr ? texture->bottom() : 1.0f;
        // Corners 0 and 1 take the bottom coordinate and corners 2 and 3 take 0, so the texture's
        // first row lies along the edge between the last two corners. The order must agree with
        // the one quadCorners fills in.
        const float uv[4][2] = {{0, bottom}, {right, bottom}, {right, 0}, {0, 0}};
        const GLushort base = static_cast<GLushort>(vertices.size());
        for (int c = 0; c < 4; ++c) {
            vertices.push_back(RawVertex{corners[c].x, corners[c].y, uv[c][0], uv[c][1],
                                         item.tint.r, item.tint.g, item.tint.b, item.tint.a});
        }
        // Two triangles that share the diagonal from corner 0 to corner 2. The second quad has
        // base 4 and gives 4, 5, 6, 4, 6, 7.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(static_cast<GLushort>(base + k));
        }
        runs.back().count += 6;
    }
    GlesProgram program;
    GlesProgram fill;
    std::string error;
    // Textured quads and colour layers use separate programs; the loop below switches between them
    // by run.
    if (!program.build(GlesShaders::TEXTURED_VERTEX, GlesShaders::TEXTURED_FRAGMENT, error) ||
        !fill.build(GlesShaders::COLOUR_VERTEX, GlesShaders::COLOUR_FRAGMENT, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    GLuint buffers[2];
    glGenBuffers(2, buffers);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(RawVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    // A uniform belongs to one program and is set on the one in use, so each program has to be
    // made current in turn. The factor 2 / 1280 stretches the width in pixels over the 2 units of
    // clip space.
    for (const GlesProgram* p : {&program, &fill}) {
        glUseProgram(p->name());
        glUniform2f(p->uniform("u_toClip"), 2.0f / BenchGame::WIDTH, 2.0f / BenchGame::HEIGHT);
    }
    glUseProgram(program.name());
    // The sampler reads texture unit 0. This and the lookup below concern only the textured
    // program, which the line above makes current.
    glUniform1i(program.uniform("u_texture"), 0);
    const GLint alphaOnly = program.uniform("u_alphaOnly");
    const GLsizei stride = sizeof(RawVertex);
    // Each pointer refers to the vertex buffer bound at the time of the call, so these lines must
    // follow the glBindBuffer above.
    glVertexAttribPointer(GlesProgram::POSITION, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(GlesProgram::TEXCOORD, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    // GL_TRUE scales the colour bytes to 0..1, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(GlesProgram::COLOUR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    for (GLuint a : {GlesProgram::POSITION, GlesProgram::TEXCOORD, GlesProgram::COLOUR}) {
        glEnableVertexAttribArray(a);
    }
    // Expects colours already multiplied by their alpha: a source of 0.5 with alpha 0.5 over 1.0
    // gives 0.5 + 1.0 * 0.5 = 1.0.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    glViewport(0, 0, BenchGame::WIDTH, BenchGame::HEIGHT);
    for (auto _ : state) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // No program has the name 0, so the first run of each frame always selects its own; later
        // runs switch only when the kind changes.
        GLuint used = 0;
        for (const RawRun& run : runs) {
            const GLuint wanted = run.texture == 0 ? fill.name() : program.name();
            if (wanted != used) {
                glUseProgram(wanted);
                used = wanted;
            }
            // A colour layer has no texture to bind. The uniform may be set only here, where the
            // textured program is the one in use.
            if (run.texture != 0) {
                glBindTexture(GL_TEXTURE_2D, run.texture);
                glUniform1f(alphaOnly, run.alphaOnly ? 1.0f : 0.0f);
            }
            if (run.blend) {
                glEnable(GL_BLEND);
            } else {
                glDisable(GL_BLEND);
            }
            // With an index buffer bound, the last argument is an offset in bytes: a run starting
            // at index 12 starts at byte 24.
            glDrawElements(GL_TRIANGLES, run.count, GL_UNSIGNED_SHORT,
                           reinterpret_cast<const void*>(run.first * sizeof(GLushort)));
        }
        // Waits for the pixels as BM_GlesDrawFrame does, so that the two times can be compared.
        glFinish();
    }
    state.counters["draws"] = static_cast<double>(runs.size());
    state.counters["quads"] = static_cast<double>(indices.size() / 6);
    // The context is still alive here, because frame was declared first and is destroyed only when
    // the function returns.
    glDeleteBuffers(2, buffers);
    program.destroy();
    fill.destroy();
}

// A frame of N opaque pictures, each over the whole target, and a coin on
// top (a screen's background under a course that covers it): what the last
// picture hides is not sent to GL (the quads counter). llvmpipe drops
// covered work in its tiles itself, so the times differ little here; a
// rasteriser without that (SwiftShader in a browser) fills every layer.
void BM_GlesStackedLayers(benchmark::State& state) {
    // Serves here for its context and renderer; the race it captured is not drawn.
    GlesFrame frame;
    if (!ready(state, frame)) {
        return;
    }
    GlesRenderer& renderer = *frame.renderer;
    // Both pictures are loaded before the loop, so reading and uploading them is not timed.
    const std::shared_ptr<Texture> layer = renderer.loadImage(
        std::string(TOLVO_ASSET_DIR) + "/PX-KT-GFondo_Mosaico.png");
    const std::shared_ptr<Texture> coin =
        renderer.loadImage(std::string(TOLVO_ASSET_DIR) + "/PX-KT-GTolvo.png");
    if (layer == nullptr || coin == nullptr) {
        state.SkipWithError("cannot load the pictures");
        return;
    }
    const Size whole(BenchGame::WIDTH, BenchGame::HEIGHT);
    const auto layers = static_cast<int>(state.range(0));
    for (auto _ : state) {
        renderer.beginFrame();
        for (int i = 0; i < layers; ++i) {
            // Each layer has the same transform and the full 1280 x 720 size, so each one covers
            // those before it exactly.
            renderer.drawTexture(*layer, Affine::identity(), whole, Color());
        }
        // Drawn after the layers, so none of them can hide it.
        renderer.drawTexture(*coin, Affine::translation(100, 100), Size(64, 64), Color());
        renderer.endFrame();
        glFinish();
    }
    // With 4 layers a frame makes five drawTexture calls; comparing that with the quads counter
    // shows how many were left out.
    state.counters["draws"] = renderer.lastFrameDrawCalls();
    state.counters["quads"] = renderer.lastFrameQuads();
}

// Not a time: the texture memory every image of the game asks for in the
// GL ES renderer, against the same images all kept as RGBA8888.
void BM_GlesTextureMemory(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    char reason[256] = "";
    // A small target is enough, since nothing is drawn into it.
    OffscreenGl* gl = offscreenGlCreate(64, 64, reason, sizeof reason);
    if (gl == nullptr) {
        state.SkipWithError(reason);
        return;
    }
    double bytes = 0;
    double rgba = 0;
    int images = 0;
    {
        // The inner block makes the textures and the renderer go before the context is destroyed
        // below. held is declared after the renderer, so its textures are released first.
        GlesRenderer renderer(GlesRendererOptions{});
        std::vector<std::shared_ptr<Texture>> held;
        for (const auto& entry : std::filesystem::directory_iterator(TOLVO_ASSET_DIR)) {
            if (entry.path().extension() != ".png") {
                continue;
            }
            std::shared_ptr<Texture> image = renderer.loadImage(entry.path().string());
            if (image == nullptr) {
                state.SkipWithError((entry.path().string() + ": " + renderer.lastError()).c_str());
                break;
            }
            // Four bytes a pixel: a 256 x 128 image adds 131072.
            rgba += 4.0 * image->width() * image->height();
            // Keeps the texture alive until the renderer's total has been read.
            held.push_back(image);
        }
        for (auto _ : state) {
            // The total does not change between iterations, so reading it again gives the same
            // value.
            bytes = static_cast<double>(renderer.textureBytes());
        }
        images = static_cast<int>(held.size());
    }
    offscreenGlDestroy(gl);
    const double mib = 1024.0 * 1024.0;
    state.counters["images"] = images;
    state.counters["MiB"] = bytes / mib;
    state.counters["rgba_MiB"] = rgba / mib;
}

}  // namespace

// One iteration is enough, as the counters are the result and the time means nothing.
BENCHMARK(BM_GlesTextureMemory)->Iterations(1);
BENCHMARK(BM_GlesRawDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlesDrawFrame)->Unit(benchmark::kMicrosecond);
// The argument is the number of full-size layers under the coin.
BENCHMARK(BM_GlesStackedLayers)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);
