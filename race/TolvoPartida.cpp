// Putting a race back to its start without rebuilding the scene.

#include <box2d/box2d.h>

#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "race/MundoCurso.h"
#include "race/TolvoScene.h"

void TolvoScene::inicializarPartida() {
    configuracion->reproducirSonido(Configuracion::SONIDO_START);
    anuncioMostrado = false;
    controlPerdido = false;
    if (configuracion->puenteHost != nullptr) {
        configuracion->puenteHost->hideAd();
    }
    mundo->SetGravity(b2Vec2(0.0f, gravedad));

    const float m = MundoCurso::PIXELES_POR_METRO;
    cuerpoMoneda->SetTransform(b2Vec2(xInicialTolvo() / m, yInicialTolvo() / m), 0.0f);
    cuerpoMoneda->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    cuerpoMoneda->SetAngularVelocity(0.0f);
    // A coin that came to rest has gone to sleep; moving it does not wake
    // it, and it would hang at the start point.
    cuerpoMoneda->SetAwake(true);

    const int curso = configuracion->escenario;
    if (curso == 6 || curso == 7) {
        colocarExtraInicial();
        spriteExtra1->setVisible(true);
        spriteExtra2->setVisible(false);
        spriteExtra1->setPosition(xExtra, yExtra + configuracion->margenY);
    }

    velocidadAnterior = 0.0f;
    tiempoFinal = 0.0f;
    acumuladoClaxon = 0.0f;
    acumuladoMuestreo = 0.0f;

    relojInicio = leerReloj();
    relojActual = relojInicio;
    relojAnterior = relojActual;
    pausaExtra = 0.0;
    prepararFantasma();
}
