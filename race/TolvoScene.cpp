// The race scene itself: building and tearing down, the frame step, tilt
// steering and routing of touches to whatever the view mode says is active.

#include "race/TolvoScene.h"

#include <box2d/box2d.h>

#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "engine/Clock.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "race/MundoCurso.h"

namespace {

// Box2D angles are radians counter-clockwise, node rotations degrees clockwise.
const float GRADOS_POR_RADIAN = 57.29578f;
const float PIXELES_POR_METRO = MundoCurso::PIXELES_POR_METRO;

}  // namespace

Scene* TolvoScene::scene(Configuracion* configuracion) {
    Scene* escena = Scene::create();
    escena->addChild(new TolvoScene(configuracion));
    return escena;
}

TolvoScene::TolvoScene(Configuracion* config) : configuracion(config) {
    configuracion->escenaCarrera = this;

    inicializarVariables();
    velocidadAnterior = 0.0f;
    inicializarRecursosGraficos();
    inicializarFisicas();
    prepararFantasma();

    enviarEvento(categoriaJuego(), "Totales");
    configuracion->reproducirSonido(Configuracion::SONIDO_START);
    if (configuracion->sonidoActivo && !configuracion->musicaActiva) {
        idSonidoMotor = SoundEngine::instance()->playEffect("PX-KT-SMotor.ogg", true);
    }

    setAccelerometerEnabled(true);
    setTouchEnabled(true);

    relojInicio = leerReloj();
    relojActual = relojInicio;
    scheduleUpdate();
}

TolvoScene::~TolvoScene() {
    // The shared state must never point at a race that is gone: going to the
    // background would otherwise pause a destroyed scene.
    if (configuracion != nullptr && configuracion->escenaCarrera == this) {
        configuracion->escenaCarrera = nullptr;
    }
    cuerpoMoneda = nullptr;
    mundo.reset();
}

double TolvoScene::leerReloj() {
    return static_cast<double>(Clock::now());
}

void TolvoScene::update(float dt) {
    mundo->Step(dt, 8, 3);

    const b2Vec2 posicion = cuerpoMoneda->GetPosition();
    xMoneda = posicion.x * PIXELES_POR_METRO;
    yMoneda = posicion.y * PIXELES_POR_METRO;
    spriteMoneda->setPosition(xMoneda, yMoneda);
    spriteMoneda->setRotation(-cuerpoMoneda->GetAngle() * GRADOS_POR_RADIAN);
    anotarPaso();

    relojAnterior = relojActual;
    relojActual = leerReloj();
    if (!configuracion->modoKids) {
        etiquetaCrono->setString(configuracion->actualizarCrono(relojInicio, relojActual, 0).texto);
    }

    // May end the race and open a popup; the rest of the frame still runs.
    controlarCoordenadasMoneda();
    controlarEfectosSonido(static_cast<float>(relojActual - relojAnterior));
    if (zoomActivo) {
        controlarCoordenadasPantalla();
    }
    controlesExtra();
}

void TolvoScene::accelerated(const Acceleration& lectura) {
    const b2Vec2 gravedadNueva = MundoCurso::gravedadInclinada(gravedad, lectura.x);
    const b2Vec2 gravedadAnterior = mundo->GetGravity();
    mundo->SetGravity(gravedadNueva);
    // A coin that came to rest sleeps, and a new gravity alone would not
    // move it: tilting must always steer.
    if (gravedadNueva.x != gravedadAnterior.x || gravedadNueva.y != gravedadAnterior.y) {
        cuerpoMoneda->SetAwake(true);
    }

    if (!acelerometroNotificado) {
        acelerometroNotificado = true;
        if (configuracion->puenteHost != nullptr) {
            configuracion->puenteHost->enviarEvento("Usabilidad", "Acelerometro", nombreCorto,
                                                    static_cast<int>(lectura.x));
        }
    }
}

void TolvoScene::touchesEnded(const std::vector<Touch>& toques) {
    if (toques.empty()) {
        return;
    }
    const Point p = SceneManager::instance()->convertToWorld(toques.front().locationInView());
    switch (modoVista) {
        case VISTA_JUEGO:
            controlBotonesJuego(p);
            break;
        case VISTA_GAMEOVER:
            controlBotonesGameOver(p);
            break;
        case VISTA_PAUSA:
            controlBotonesPausa(p);
            break;
        case VISTA_CONGRAT:
            controlBotonesCongrat(p);
            break;
        case VISTA_RECORD:
            controlBotonesRecord(p);
            break;
        default:
            break;
    }
}

void TolvoScene::draw(Renderer& renderer, const Affine& nodeToWorld) {
    Layer::draw(renderer, nodeToWorld);
    // No debug drawer is installed, so this draws nothing; it is where a
    // physics debug view would hook in.
    if (mundo) {
        mundo->DebugDraw();
    }
}

const char* TolvoScene::categoriaJuego() const {
    if (configuracion->modoKids) {
        return "JuegoKid";
    }
    switch (configuracion->dificultad) {
        case 0:
            return "JuegoEasy";
        case 1:
            return "JuegoMedium";
        default:
            return "JuegoTolvo";
    }
}

void TolvoScene::enviarEvento(const char* categoria, const char* accion) {
    if (configuracion->puenteHost != nullptr) {
        configuracion->puenteHost->enviarEvento(categoria, accion, nombreCorto, 0);
    }
}

void TolvoScene::enviarEventoJuego(const char* accion) {
    enviarEvento(categoriaJuego(), accion);
    enviarEvento("Usabilidad", zoomActivo ? "PartidasZoomOn" : "PartidasZoomOff");
}
