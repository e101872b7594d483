/*
 * Takes the game through what a phone does to an app: launch, failed launch, lost drawing surface,
 * background and return, exit. Some tests call the native entry points directly, as the Java
 * renderer would, and the others go through GameHarness, which owns an engine of its own. Engine,
 * Application and View are reached through one shared instance each, so a test that starts the
 * game without the harness must begin with none and take down what it made. Tests that call
 * native-init also need a current GL context, which HostContext holds.
 */
#include <gtest/gtest.h>

#include <jni.h>

#include <chrono>
#include <thread>

#include <box2d/box2d.h>

#include <stdlib.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <string>

#include "tests/support/FileBytes.h"
#include "tests/support/OffscreenGl.h"
#include "tests/support/GameHarness.h"
#include "tests/support/TempFolder.h"
#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "core/GameApplication.h"
#include "engine/Clock.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/TextLabel.h"
#include "engine/TextureCache.h"
#include "engine/View.h"
#include "popups/PopupPause.h"
#include "race/TolvoScene.h"

// Declared by hand, with the names JNI looks for. The tests pass null for the environment and the
// object.
extern "C" void Java_org_tolvo_engine_TolvoRenderer_nativeInit(JNIEnv*, jobject, jint, jint);
extern "C" void Java_org_tolvo_engine_TolvoRenderer_nativeRender(JNIEnv*, jobject);

namespace {

// The GL ES context a phone's render thread has current when it calls the
// native-init entry (the harness's own engines draw without it).
class HostContext {
public:
    // Creation can fail and give null, so tests check ready() before they go on.
    HostContext() : gl_(offscreenGlCreate(1024, 768, nullptr, 0)) {}
    ~HostContext() { offscreenGlDestroy(gl_); }
    // The destructor destroys the context, so a copy would destroy it twice.
    HostContext(const HostContext&) = delete;
    HostContext& operator=(const HostContext&) = delete;
    bool ready() const { return gl_ != nullptr; }

private:
    OffscreenGl* gl_;
};

int contar(const std::vector<EventLog::SoundRequest>& sonidos, const std::string& accion) {
    int n = 0;
    // The comparison counts as 1 or 0.
    for (const auto& s : sonidos) n += s.action == accion;
    return n;
}

TEST(LifecycleTest, LaunchAttachesTheViewAndRunsTheIntro) {
    GameHarness game;
    EXPECT_TRUE(game.scenes().hasView());
    EXPECT_EQ(game.scenes().getView(), View::shared());
    ASSERT_NE(game.config(), nullptr);
    game.advance();
    EXPECT_EQ(game.screenName(), "Intro");
}

// The phone host's process must outlive whatever stops the game: the entry
// points log one line, keep nothing of the failed start and try again at the
// next native-init.
TEST(LifecycleTest, FailedNativeStartLeavesTheHostRunningAndTriesAgain) {
    // With an engine already there, native-init would only restore its graphics and start nothing.
    ASSERT_EQ(Engine::instance(), nullptr);
    HostContext contexto;
    ASSERT_TRUE(contexto.ready());
    // The data folder, a copy of the assets that can be deleted midway, and a folder that stays
    // without assets.
    TempFolder datos, activos, vacia;
    std::filesystem::copy(TOLVO_ASSET_DIR, activos.path(), std::filesystem::copy_options::recursive);
    // The entry points take no paths, so the folders reach them through the environment.
    setenv("TOLVO_DATA", datos.path().c_str(), 1);
    // What must hold after any failed start: no engine, no application, and one line that begins
    // with tolvo: and holds no raw ESC byte.
    const auto sinJuego = [](const std::string& dicho) {
        EXPECT_EQ(Engine::instance(), nullptr);
        EXPECT_EQ(Application::instance(), nullptr);
        EXPECT_EQ(std::count(dicho.begin(), dicho.end(), '\n'), 1) << dicho;
        EXPECT_EQ(dicho.rfind("tolvo: ", 0), 0u) << dicho;
        EXPECT_NE(dicho.find("waits for the next start"), std::string::npos) << dicho;
        EXPECT_EQ(dicho.find('\x1b'), std::string::npos) << dicho;  // written out
    };
    // A folder whose name would steer a terminal.
    const std::string escape = vacia.path() + "/\x1b[2J";
    std::filesystem::create_directory(escape);
    const struct {
        const char* que;
        int ancho, alto;
        std::string activos;
    } casos[] = {
        {"a surface no renderer holds", INT_MAX, INT_MAX, activos.path()},
        {"a wide surface", 65536, 64, activos.path()},
        {"no surface", 0, 0, activos.path()},
        {"a negative size", -1, 600, activos.path()},
        {"no assets", 1024, 768, vacia.path()},
        {"no assets in a folder named with ESC", 1024, 768, escape},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.que);
        setenv("TOLVO_ASSETS", caso.activos.c_str(), 1);
        ::testing::internal::CaptureStderr();
        Java_org_tolvo_engine_TolvoRenderer_nativeInit(nullptr, nullptr, caso.ancho, caso.alto);
        // A render after a failed start must do nothing. The capture covers both calls, so a
        // second line from here would break the count.
        Java_org_tolvo_engine_TolvoRenderer_nativeRender(nullptr, nullptr);
        sinJuego(::testing::internal::GetCapturedStderr());
    }

    // A good start; then the assets go while the game runs.
    setenv("TOLVO_ASSETS", activos.path().c_str(), 1);
    Java_org_tolvo_engine_TolvoRenderer_nativeInit(nullptr, nullptr, 1024, 768);
    ASSERT_NE(Engine::instance(), nullptr);
    ASSERT_NE(Application::instance(), nullptr);
    // What is already loaded stays in memory. The failure comes when the game next needs a file,
    // and the loop below waits for that.
    std::filesystem::remove_all(activos.path() + "/");
    ::testing::internal::CaptureStderr();
    // The render entry follows real time, as a phone's display does.
    for (int frame = 0; frame < 600 && Engine::instance() != nullptr; ++frame) {
        Java_org_tolvo_engine_TolvoRenderer_nativeRender(nullptr, nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    sinJuego(::testing::internal::GetCapturedStderr());

    // The next native-init starts the game again.
    setenv("TOLVO_ASSETS", TOLVO_ASSET_DIR, 1);
    Java_org_tolvo_engine_TolvoRenderer_nativeInit(nullptr, nullptr, 1024, 768);
    ASSERT_NE(Engine::instance(), nullptr);
    for (int frame = 0; frame < 300; ++frame)
        Java_org_tolvo_engine_TolvoRenderer_nativeRender(nullptr, nullptr);
    EXPECT_EQ(SceneManager::instance()->getRunningScene() != nullptr, true);
    // No harness owns this game, so the test takes it down itself: scenes first, then the
    // application, then the engine. Left in place, they would be found by the next test.
    Engine::instance()->scenes().purge();
    delete Application::instance();
    delete Engine::instance();
    // The environment belongs to the process and would carry over to later tests.
    unsetenv("TOLVO_ASSETS");
    unsetenv("TOLVO_DATA");
}

// On a phone native-init comes again with a new surface. With a game running it must restore the
// graphics once and leave application, settings, scene and frame size as they are.
TEST(LifecycleTest, SecondNativeInitBuildsNothingNew) {
    HostContext contexto;
    ASSERT_TRUE(contexto.ready());
    GameHarness game;
    game.advance(5);
    Application* aplicacion = Application::instance();
    Configuracion* configuracion = game.config();
    Scene* escena = game.scenes().getRunningScene();
    const Size marco = View::shared()->getFrameSize();
    const int restauraciones = game.scenes().graphicsRestoreCount();

    // A size other than the harness's, so a frame size taken from this call would show.
    Java_org_tolvo_engine_TolvoRenderer_nativeInit(nullptr, nullptr, 800, 600);
    game.advance();

    EXPECT_EQ(Application::instance(), aplicacion);
    EXPECT_EQ(game.config(), configuracion);
    EXPECT_EQ(game.scenes().getRunningScene(), escena);
    EXPECT_EQ(View::shared()->getFrameSize().width, marco.width);
    EXPECT_EQ(View::shared()->getFrameSize().height, marco.height);
    EXPECT_EQ(game.scenes().graphicsRestoreCount(), restauraciones + 1);
}

// Saves the visible and the timed state of a running race, recreates the surface, and compares
// before any further update. What differs then can only come from the restore.
TEST(LifecycleTest, SurfaceRecreatedInARaceRestoresDrawingAndNothingOfTheRace) {
    HostContext contexto;
    ASSERT_TRUE(contexto.ready());
    GameHarness game;
    game.startRace(2, 1);
    // The tilt gets the coin moving, so its position is not simply the one at the start.
    game.tilt(0.3);
    game.advance(40);
    TolvoScene* carrera = game.config()->escenaCarrera;
    ASSERT_NE(carrera, nullptr);
    Application* aplicacion = Application::instance();
    Configuracion* configuracion = game.config();
    const std::string carpeta = game.dataDir();
    ASSERT_TRUE(game.screenshot(carpeta + "/antes.png"));
    // A copy, compared exactly below: not one physics step may run in between.
    const b2Vec2 moneda = carrera->cuerpoMoneda->GetPosition();
    const double inicio = carrera->relojInicio;
    const std::string crono = carrera->etiquetaCrono->getString();
    const TolvoScene::Modos_vista modo = carrera->modoVista;
    int avisos = 0;
    // The address of avisos serves as the observer's key, and the removal at the end uses it
    // again. The handler writes to this local variable, so it must not outlive the test.
    game.scenes().notifications().addObserver("event_come_to_foreground", &avisos,
                                             [&avisos](void* objeto) {
                                                 EXPECT_EQ(objeto, nullptr);
                                                 ++avisos;
                                             });

    Java_org_tolvo_engine_TolvoRenderer_nativeInit(nullptr, nullptr, 1024, 768);

    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(Application::instance(), aplicacion);
    EXPECT_EQ(game.config(), configuracion);
    EXPECT_EQ(game.config()->escenaCarrera, carrera);
    EXPECT_EQ(carrera->modoVista, modo);
    EXPECT_EQ(carrera->relojInicio, inicio);
    EXPECT_EQ(carrera->cuerpoMoneda->GetPosition(), moneda);
    EXPECT_EQ(carrera->etiquetaCrono->getString(), crono);
    EXPECT_TRUE(carrera->isUpdateScheduled());
    EXPECT_TRUE(game.scenes().isAnimating());
    // Images and labels draw as they did.
    ASSERT_TRUE(game.screenshot(carpeta + "/despues.png"));
    const std::string antes = readBytes(carpeta + "/antes.png");
    // Two empty files would be equal too.
    EXPECT_FALSE(antes.empty());
    // Compared inside EXPECT_TRUE so that a difference does not print both images byte by byte.
    EXPECT_TRUE(antes == readBytes(carpeta + "/despues.png"));
    // The SDL textures take freshly decoded pixels in place.
    EXPECT_GT(game.engine().textures().reloadAll(), 0);
    // And the race goes on from where it was.
    game.advance(10);
    // Shows that the equal positions above came from a race standing still for the restore and not
    // from one that had stopped.
    EXPECT_NE(carrera->cuerpoMoneda->GetPosition(), moneda);
    EXPECT_EQ(carrera->relojInicio, inicio);
    game.scenes().notifications().removeObserver(&avisos);
}

// The music is paused in both cases, but it comes back only if the player has it switched on.
TEST(LifecycleTest, BackgroundWithoutARaceStopsTheLoopAndTheMusic) {
    const struct {
        bool musica;
        int reanudaciones;
    } casos[] = {{true, 1}, {false, 0}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.musica);
        GameHarness game;
        ASSERT_TRUE(game.advanceUntilScene("MenuPrincipal"));
        game.config()->musicaActiva = caso.musica;
        // Drops the sounds of the launch and the menu, so the counts cover just what follows.
        game.clearLog();
        game.background();
        EXPECT_FALSE(game.scenes().isAnimating());
        EXPECT_EQ(contar(game.sounds(), "pauseMusic"), 1);
        game.foreground();
        EXPECT_TRUE(game.scenes().isAnimating());
        EXPECT_EQ(contar(game.sounds(), "resumeMusic"), caso.reanudaciones);
    }
}

TEST(LifecycleTest, BackgroundPausesARunningRaceOnce) {
    GameHarness game;
    game.startRace(0, 0);
    game.advance(30);
    TolvoScene* carrera = game.config()->escenaCarrera;
    ASSERT_NE(carrera, nullptr);
    ASSERT_EQ(carrera->modoVista, TolvoScene::VISTA_JUEGO);

    // No update runs between this reading and the pause, so the two times can be compared exactly.
    const double alIrse = static_cast<double>(Clock::now());
    game.background();
    EXPECT_EQ(carrera->modoVista, TolvoScene::VISTA_PAUSA);
    EXPECT_TRUE(carrera->popupPause->isVisible());
    EXPECT_FALSE(carrera->isUpdateScheduled());
    EXPECT_EQ(carrera->relojPausa, alIrse);

    // Back, and away again before the player continues: the pause still
    // counts from the first moment.
    game.foreground();
    game.advance(90);
    game.background();
    EXPECT_EQ(carrera->modoVista, TolvoScene::VISTA_PAUSA);
    // Were the time taken again here, the 90 updates spent in the pause would no longer count as
    // paused.
    EXPECT_EQ(carrera->relojPausa, alIrse);
    EXPECT_TRUE(carrera->popupPause->isVisible());
}

// A race that has ended is already stopped behind its popup. Going to the background must not open
// the pause popup over it or touch its pause time, but the loop and the music still stop.
TEST(LifecycleTest, BackgroundLeavesAnEndedRaceInItsPopup) {
    const TolvoScene::Modos_vista modos[] = {TolvoScene::VISTA_GAMEOVER, TolvoScene::VISTA_CONGRAT,
                                             TolvoScene::VISTA_RECORD};
    for (TolvoScene::Modos_vista modo : modos) {
        SCOPED_TRACE(modo);
        GameHarness game;
        game.startRace(1, 1);
        game.advance(10);
        TolvoScene* carrera = game.config()->escenaCarrera;
        ASSERT_NE(carrera, nullptr);
        // Opens the popup directly instead of playing the race to each of its ends.
        carrera->abrirPopup(modo, true);
        const double relojPausa = carrera->relojPausa;
        game.clearLog();

        game.background();
        EXPECT_EQ(carrera->modoVista, modo);
        EXPECT_FALSE(carrera->popupPause->isVisible());
        EXPECT_EQ(carrera->relojPausa, relojPausa);
        EXPECT_FALSE(game.scenes().isAnimating());
        EXPECT_EQ(contar(game.sounds(), "pauseMusic"), 1);
        game.foreground();
        EXPECT_EQ(carrera->modoVista, modo);
        EXPECT_TRUE(game.scenes().isAnimating());
    }
}

// Once the scene is replaced, the settings must no longer point to it. The calls after that check
// have no expectations of their own: they pass if they run without using the scene that is gone.
TEST(LifecycleTest, BackgroundAfterTheRaceSceneIsGone) {
    GameHarness game;
    game.startRace(0, 0);
    game.advance(5);
    ASSERT_NE(game.config()->escenaCarrera, nullptr);
    game.scenes().replaceScene(Scene::create());
    game.advance();
    EXPECT_EQ(game.config()->escenaCarrera, nullptr);
    game.background();
    game.foreground();
    game.advance();
}

// salirJuego asks the engine to quit and returns, so the process is still there to be examined.
TEST(LifecycleTest, ExitThroughTheHostEndsTheRunWithStatusZero) {
    GameHarness game;
    ASSERT_TRUE(game.advanceUntilScene("MenuPrincipal"));
    game.config()->puenteHost->salirJuego();
    EXPECT_TRUE(game.engine().quitRequested());
    EXPECT_EQ(game.engine().exitStatus(), 0);
    ASSERT_FALSE(game.hostCalls().empty());
    EXPECT_EQ(game.hostCalls().back().method, "salirJuego");
}

}  // namespace
