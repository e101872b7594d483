#include "core/Configuracion.h"

#include <cstring>
#include <iterator>

#include "core/AndUtil.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"

namespace {

// Storage number of each course in the persisted keys.
const int kOrdenGrabacion[] = {0, 1, 2, 3, 6, 4, 7, 5};
static_assert(std::size(kOrdenGrabacion) == Configuracion::NUM_ESCENARIOS, "one slot per course");

// The on-screen keyboard: three pages of 28 keys. Keys 19 and 47 show and
// type the capital and small n with tilde, 20, 48 and 76 are the space key,
// 83 types the small c with cedilla (its two UTF-8 bytes take 83 and 84).
const char kTeclado[86] = {
    'Q', 'W', 'E', 'R', 'T', 'Y', 'U', 'I', 'O', 'P',
    'A', 'S', 'D', 'F', 'G', 'H', 'J', 'K', 'L',
    ' ', ' ',
    'Z', 'X', 'C', 'V', 'B', 'N', 'M',
    'q', 'w', 'e', 'r', 't', 'y', 'u', 'i', 'o', 'p',
    'a', 's', 'd', 'f', 'g', 'h', 'j', 'k', 'l',
    ' ', ' ',
    'z', 'x', 'c', 'v', 'b', 'n', 'm',
    '1', '2', '3', '4', '5', '6', '7', '8', '9', '0',
    '-', '/', '*', '.', '_', ':', ';', '(', ')', '&',
    ' ',
    '#', '@', '+', '"', '?', '!',
    static_cast<char>(0xC3), static_cast<char>(0xA7),
    '\0'};

}  // namespace

Configuracion::Configuracion() : rectPanelRecord(), rectTeclado() {
    const Size ventana = SceneManager::instance()->getWinSize();
    anchoPantalla = ventana.width;
    altoPantalla = ventana.height;
    sonidoActivo = true;
    musicaActiva = true;
    musicaPendiente = true;
    dificultad = 0;
    escenario = 0;
    moneda = 0;
    std::memcpy(ordenGrabacion, kOrdenGrabacion, sizeof ordenGrabacion);
    pantallaAnterior = 0;
    LeerTodosHS();
    almacenFusion = SettingsStore::instance();
    if (almacenFusion) {
        almacenFusion->setWriteHook([this] { return fusionarConAlmacen(); });
        almacenFusion->setStoredHook([this] { recordarTablasGrabadas(); });
    }
    std::memset(teclado, 0, sizeof teclado);
    std::memcpy(teclado, kTeclado, sizeof kTeclado);
    escenaCarrera = nullptr;
    puenteHost = new AndUtil();
    // Not part of the launch state; the record popup fills the slots before
    // anything reads them. Kept defined all the same.
    for (int& tecla : teclasNombre) tecla = -1;
}

Configuracion::~Configuracion() {
    if (almacenFusion != nullptr && SettingsStore::instance() == almacenFusion) {
        almacenFusion->setWriteHook(nullptr);
        almacenFusion->setStoredHook(nullptr);
    }
    delete puenteHost;
}

void Configuracion::iniciaVarGraficos() {
    const float W = anchoPantalla;
    const float H = altoPantalla;
    const float h0 = altoDiseno;
    const float w0 = anchoDiseno;

    escala = (H / h0 > W / w0) ? W / w0 : H / h0;
    escalaZoom = (escala < 0.5f) ? escala + escala : 1.0f;
    anchoDiseno = 1024.0f;
    escalaCurso = 0.5f;
    margenX = (W - 1024.0f * escala) / 2.0f;
    margenY = (H - h0 * escala) / 2.0f;
    escalaRelleno = (H / h0 < W / 1024.0f) ? W / 1024.0f : H / h0;
    recorteX = (1024.0f * escalaRelleno - W) / 2.0f;
    recorteY = (h0 * escalaRelleno - H) / 2.0f;
}
