#include "core/Configuracion.h"

#include "engine/SoundEngine.h"

namespace {

// Effect file of each id; ids 3 and 6 have none.
const char* const kArchivosSonido[] = {
    "PX-KT-STecla.ogg",      // SONIDO_BOTON
    "PX-KT-STecla.ogg",      // SONIDO_TECLA
    "PX-KT-SClaxon.ogg",     // SONIDO_CLAXON
    nullptr,                 // SONIDO_VACIO_3
    "PX-KT-SCaida.ogg",      // SONIDO_CAIDA
    "PX-KT-SFrenazo.ogg",    // SONIDO_FRENAZO
    nullptr,                 // SONIDO_VACIO_6
    "PX-KT-SAcelera.ogg",    // SONIDO_ACELERA
    "PX-KT-SStart.ogg",      // SONIDO_START
    "PX-KT-SMeta.ogg",       // SONIDO_META
    "PX-KT-SDerrape.ogg",    // SONIDO_DERRAPE
    "PX-KT-SExplosion.ogg",  // SONIDO_EXPLOSION
};
const int kNumSonidos = sizeof kArchivosSonido / sizeof kArchivosSonido[0];

}  // namespace

void Configuracion::reproducirSonido(tipos_sonido id) {
    if (!sonidoActivo) return;
    const int indice = static_cast<int>(id);
    if (indice < 0 || indice >= kNumSonidos) return;
    const char* archivo = kArchivosSonido[indice];
    if (archivo == nullptr) return;
    if (SoundEngine* sonido = SoundEngine::instance()) sonido->playEffect(archivo, false);
}
