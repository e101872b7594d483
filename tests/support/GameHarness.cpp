/*
 * Runs the game inside a test by owning an engine on a headless platform and the application on
 * top of it. Tests step frames, send input that is converted from world to view points, and then
 * inspect the running scene's node tree or the engine's log. The data folder is chosen once in the
 * constructor, while engine and application can be torn down and booted again on it. Node pointers
 * handed out are borrowed from the running scene.
 */
#include "tests/support/GameHarness.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "core/Configuracion.h"
#include "core/GameApplication.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "platform/sdl/SdlPlatform.h"
#include "race/TolvoScene.h"
#include "tests/support/TempFolder.h"

namespace {

// Walks depth first and puts a node before its children, which fixes what the find functions mean
// by first. Classes derived from T match too. The node must not be null.
template <typename T>
void collect(Node* node, std::vector<T*>& out) {
    if (T* match = dynamic_cast<T*>(node)) {
        out.push_back(match);
    }
    for (Node* child : node->getChildren()) {
        collect(child, out);
    }
}

// The node counts itself, so a leaf gives 1 and a scene with two leaves gives 3.
int countNodes(const Node* node) {
    int count = 1;
    for (Node* child : node->getChildren()) {
        count += countNodes(child);
    }
    return count;
}

}  // namespace

GameHarness::GameHarness(HarnessOptions options) : options_(std::move(options)) {
    if (options_.assetDir.empty()) {
        options_.assetDir = TOLVO_ASSET_DIR;
    }
    if (options_.dataDir.empty()) {
        // Held as a member so the folder outlives each restart and goes away only with the
        // harness.
        ownFolder_ = std::make_unique<TempFolder>();
        if (!ownFolder_->ready()) {
            std::fprintf(stderr, "GameHarness: cannot make a temporary folder\n");
            std::abort();
        }
        dataDir_ = ownFolder_->path();
    } else {
        dataDir_ = options_.dataDir;
    }
    boot();
}

GameHarness::~GameHarness() {
    shutdown();
}

// The engine must exist before the application is made and run; shutdown takes them down in the
// opposite order.
void GameHarness::boot() {
    EngineOptions engineOptions;
    engineOptions.windowWidth = options_.width;
    engineOptions.windowHeight = options_.height;
    engineOptions.assetDir = options_.assetDir;
    engineOptions.dataDir = dataDir_;
    engineOptions.logEvents = options_.logEvents;
    engine_ = std::make_unique<Engine>(engineOptions, SdlPlatform::headless(engineOptions));
    app_ = std::make_unique<GameApplication>();
    app_->run();
}

void GameHarness::shutdown() {
    if (engine_) {
        // Screens point at the game's shared state, so they go first.
        engine_->scenes().purge();
    }
    app_.reset();
    engine_.reset();
}

// State kept only in memory is lost, while files in the data folder stay. Pointers and references
// taken from the old engine or game must be fetched again.
void GameHarness::restart() {
    shutdown();
    boot();
}

// Stops early once the game asks to quit, so fewer frames than asked may run. Zero or a negative
// count runs none.
void GameHarness::advance(int frames) {
    for (int i = 0; i < frames && !engine_->quitRequested(); ++i) {
        engine_->stepFrame();
    }
}

bool GameHarness::advanceUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) {
            return true;
        }
        if (engine_->quitRequested()) {
            return false;
        }
        engine_->stepFrame();
    }
    // One more check, so that the last frame counts: with maxFrames 3 the condition is tested up
    // to four times around three frames, and with 0 it is tested once.
    return condition();
}

bool GameHarness::advanceUntilScene(const std::string& screen, int maxFrames) {
    return advanceUntil([&] { return screenName() == screen; }, maxFrames);
}

std::int64_t GameHarness::frame() const { return engine_->frameCount(); }

// No frame runs between the touch and its release.
void GameHarness::tap(float x, float y) {
    touchDown(x, y);
    touchUp(x, y);
}

void GameHarness::tap(const Node* node) {
    if (node != nullptr) {
        tap(worldCentre(node));
    }
}

void GameHarness::touchDown(float x, float y) {
    engine_->touchBegan(engine_->scenes().convertToView(Point(x, y)));
}

void GameHarness::touchUp(float x, float y) {
    engine_->touchEnded(engine_->scenes().convertToView(Point(x, y)));
}

void GameHarness::tilt(double ax) { engine_->holdTilt(Acceleration{ax, 0.0, -1.0}); }

void GameHarness::releaseTilt() { engine_->releaseTilt(); }

void GameHarness::background() { engine_->enterBackground(); }

void GameHarness::foreground() { engine_->enterForeground(); }

Layer* GameHarness::layer() const { return engine_->scenes().getRunningLayer(); }

// typeid on the dereferenced layer gives its actual class, not Layer. The mangled form, such as
// 13MenuPrincipal, is turned into MenuPrincipal; if that fails the mangled name is returned. With
// no running layer the result is empty, so waiting for a screen just goes on.
std::string GameHarness::screenName() const {
    Layer* running = layer();
    if (running == nullptr) {
        return "";
    }
    const char* mangled = typeid(*running).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled != nullptr) ? demangled : mangled;
    // __cxa_demangle allocates its result with malloc, so it is freed here, after name has copied
    // it. Freeing null does nothing.
    std::free(demangled);
    return name;
}

// A snapshot: nodes added later are not in it, and the pointers last only as long as their nodes.
// Empty when no scene runs.
std::vector<TextLabel*> GameHarness::labels() const {
    std::vector<TextLabel*> found;
    if (Scene* scene = engine_->scenes().getRunningScene()) {
        collect(scene, found);
    }
    return found;
}

std::vector<Sprite*> GameHarness::sprites() const {
    std::vector<Sprite*> found;
    if (Scene* scene = engine_->scenes().getRunningScene()) {
        collect(scene, found);
    }
    return found;
}

TextLabel* GameHarness::findLabel(const std::string& text) const {
    for (TextLabel* label : labels()) {
        if (label->getString() == text) {
            return label;
        }
    }
    return nullptr;
}

Sprite* GameHarness::findSprite(const std::string& file) const {
    for (Sprite* sprite : sprites()) {
        if (sprite->getFile() == file) {
            return sprite;
        }
    }
    return nullptr;
}

std::vector<Sprite*> GameHarness::findSprites(const std::string& file) const {
    std::vector<Sprite*> found;
    for (Sprite* sprite : sprites()) {
        if (sprite->getFile() == file) {
            found.push_back(sprite);
        }
    }
    return found;
}

// Takes the middle of the content box in the node's own coordinates, (50, 20) for a 100 by 40
// node, and maps it to world space. The node must not be null, so tap checks first.
Point GameHarness::worldCentre(const Node* node) {
    const Size size = node->getContentSize();
    return node->nodeToWorldTransform().apply(Point(size.width * 0.5f, size.height * 0.5f));
}

bool GameHarness::shown(const Node* node) { return node != nullptr && node->isVisibleInTree(); }

int GameHarness::nodeCount() const {
    Scene* scene = engine_->scenes().getRunningScene();
    return scene != nullptr ? countNodes(scene) : 0;
}

long GameHarness::liveNodes() { return Node::liveCount(); }

bool GameHarness::screenshot(const std::string& path) { return engine_->saveScreenshot(path); }

const std::vector<EventLog::SoundRequest>& GameHarness::sounds() const {
    return engine_->log().sounds();
}

const std::vector<EventLog::HostCall>& GameHarness::hostCalls() const {
    return engine_->log().hostCalls();
}

const std::vector<std::string>& GameHarness::sceneChanges() const {
    return engine_->log().sceneChanges();
}

// Keeps repeats and request order, and drops requests with another action.
std::vector<std::string> GameHarness::playedSounds() const {
    std::vector<std::string> files;
    for (const EventLog::SoundRequest& request : sounds()) {
        if (request.action == "play") {
            files.push_back(request.file);
        }
    }
    return files;
}

std::vector<std::string> GameHarness::events() const {
    std::vector<std::string> lines;
    for (const EventLog::HostCall& call : hostCalls()) {
        if (call.method == "enviarEvento") {
            lines.push_back(call.category + " " + call.action + " " + call.label + " " +
                            std::to_string(call.value));
        }
    }
    return lines;
}

void GameHarness::clearLog() { engine_->log().clear(); }

SettingsStore& GameHarness::store() { return engine_->settings(); }

Configuracion* GameHarness::config() const { return app_->getConfiguracion(); }

// The configuration is filled in before the scene is built from it, since the scene receives this
// same object.
void GameHarness::startRace(int course, int difficulty, bool kids, int coin) {
    Configuracion* configuracion = config();
    configuracion->escenario = course;
    configuracion->dificultad = difficulty;
    configuracion->modoKids = kids;
    configuracion->moneda = coin;
    // The level selection notes itself before it hands over to the race.
    configuracion->pantallaAnterior = Configuracion::PANTALLA_SELECCION;
    SceneManager& manager = engine_->scenes();
    manager.replaceScene(TolvoScene::scene(configuracion));
    // Carries out the replacement now, without stepping a frame, so the caller can look at the
    // race as soon as this returns.
    manager.applyPendingScene();
}
