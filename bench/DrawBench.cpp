// Drawing a race frame: bare SDL calls against our scene graph, and the
// race clock label that changes every frame.

#include <benchmark/benchmark.h>

#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchGame.h"
#include "bench/DrawList.h"
#include "bench/RawTarget.h"
#include "core/Configuracion.h"
#include "engine/Engine.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/TextureCache.h"
#include "race/TolvoScene.h"
#include "tests/support/GameHarness.h"

namespace {

const int DRAWN_COURSE = 0;
// Four seconds into the autoplay race: the coin rolls, turned, the clock runs.
const std::size_t DRAWN_FRAME = 240;

// The race as it stands after DRAWN_FRAME frames, always the same frame.
TolvoScene* raceToDraw() { return BenchGame::raceAtFrame(DRAWN_COURSE, DRAWN_FRAME); }

// The running scene's draw list, prepared in the raw target. When it cannot
// be, the benchmark is skipped with the reason and false returned.
bool prepareRaw(benchmark::State& state, RawTarget& raw) {
    std::vector<DrawItem> items;
    std::string error;
    TextureCache& cache = BenchGame::game().engine().textures();
    Scene* scene = BenchGame::game().scenes().getRunningScene();
    if (captureDrawList(*scene, cache, items, error) &&
        raw.prepare(items, [&](const std::string& file) { return cache.path(file); }, error)) {
        return true;
    }
    state.SkipWithError(error.c_str());
    return false;
}

// Pixels of the engine's frame (through a screenshot) that differ from the
// raw target's; -1 when the screenshot cannot be read back.
long pixelsUnlike(RawTarget& raw) {
    const std::string path = BenchGame::game().dataDir() + "/frame.png";
    if (!BenchGame::game().screenshot(path)) {
        return -1;
    }
    SDL_Surface* shot = IMG_Load(path.c_str());
    std::remove(path.c_str());
    if (shot == nullptr) {
        return -1;
    }
    SDL_Surface* ours = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(shot);
    SDL_Surface* theirs = raw.surface();
    if (ours == nullptr || ours->w != theirs->w || ours->h != theirs->h) {
        SDL_FreeSurface(ours);
        return -1;
    }
    long differing = 0;
    for (int y = 0; y < ours->h; ++y) {
        const auto* a = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(ours->pixels) + y * ours->pitch);
        const auto* b = reinterpret_cast<const Uint32*>(static_cast<Uint8*>(theirs->pixels) + y * theirs->pitch);
        for (int x = 0; x < ours->w; ++x) {
            differing += (a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF) ? 1 : 0;
        }
    }
    SDL_FreeSurface(ours);
    return differing;
}

void BM_RawDraw(benchmark::State& state) {
    raceToDraw();
    RawTarget raw(BenchGame::WIDTH, BenchGame::HEIGHT);
    if (!prepareRaw(state, raw)) {
        return;
    }
    for (auto _ : state) {
        raw.drawFrame();
    }
    state.counters["draws"] = static_cast<double>(raw.drawCount());
}

void BM_DrawFrame(benchmark::State& state) {
    raceToDraw();
    // The frame must be the very one the bare calls draw.
    RawTarget raw(BenchGame::WIDTH, BenchGame::HEIGHT);
    if (!prepareRaw(state, raw)) {
        return;
    }
    raw.drawFrame();
    const long unlike = pixelsUnlike(raw);
    if (unlike != 0) {
        state.SkipWithError(unlike < 0 ? "cannot read the engine's frame back"
                                       : "the scene graph's frame differs from the bare one");
        return;
    }
    Renderer& renderer = BenchGame::renderer();
    SceneManager& scenes = BenchGame::game().scenes();
    for (auto _ : state) {
        renderer.beginFrame();
        scenes.draw(renderer);
        renderer.endFrame();
    }
    state.counters["draws"] = static_cast<double>(raw.drawCount());
}

// The clock label as a timed race has it every frame: a new text, drawn.
void BM_ClockLabel(benchmark::State& state) {
    TolvoScene* race = raceToDraw();
    TextLabel* label = race->etiquetaCrono;
    const Affine parent = label->getParent()->nodeToWorldTransform();
    // Two minutes of race clock, one text a frame, every one unlike the last.
    std::vector<std::string> texts;
    for (int frame = 0; frame < 7200; ++frame) {
        texts.push_back(BenchGame::config().actualizarCrono(0.0f, frame * 16667.0f, 0.0f).texto);
    }
    Renderer& renderer = BenchGame::renderer();
    renderer.beginFrame();
    std::size_t i = 0;
    for (auto _ : state) {
        label->setString(texts[i]);
        label->visit(renderer, parent);
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
    renderer.endFrame();
}

}  // namespace

BENCHMARK(BM_RawDraw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClockLabel)->Unit(benchmark::kMicrosecond);
