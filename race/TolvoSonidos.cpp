// The horn every minute of race and the braking / speeding-up screeches from
// the coin's sideways speed, sampled every 0.2 s.

#include <cmath>

#include <box2d/box2d.h>

#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "race/TolvoScene.h"

namespace {

const float MICROSEGUNDOS = 1000000.0f;
const float PERIODO_CLAXON = 60.0f;   // seconds
const float PERIODO_MUESTREO = 0.2f;  // seconds
const float CAIDA_FRENAZO = 9.0f;     // m/s lost between samples
const float SUBIDA_ACELERA = 12.0f;   // m/s gained between samples

}  // namespace

void TolvoScene::controlarEfectosSonido(float transcurrido) {
    acumuladoClaxon += transcurrido;
    if (acumuladoClaxon / MICROSEGUNDOS >= PERIODO_CLAXON) {
        acumuladoClaxon = 0.0f;
        configuracion->reproducirSonido(Configuracion::SONIDO_CLAXON);
    }

    acumuladoMuestreo += transcurrido;
    if (acumuladoMuestreo / MICROSEGUNDOS < PERIODO_MUESTREO) {
        return;
    }
    acumuladoMuestreo = 0.0f;

    const float v = std::fabs(cuerpoMoneda->GetLinearVelocity().x);
    const bool frenando = velocidadAnterior - v > CAIDA_FRENAZO;
    const bool acelerando = !frenando && v - velocidadAnterior > SUBIDA_ACELERA;
    if (frenando) {
        configuracion->reproducirSonido(Configuracion::SONIDO_FRENAZO);
    } else if (acelerando) {
        configuracion->reproducirSonido(Configuracion::SONIDO_ACELERA);
    }
    velocidadAnterior = v;
    spriteAcelera->setVisible(acelerando);
    spriteFreno->setVisible(frenando);
}
