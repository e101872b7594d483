/*
 * Gives the menu screens their shared parts: placed nodes, corner buttons, touch tests, sound
 * switches and the moves between screens. Layout goes from an image size through a corner
 * rectangle, scaled by the shared Configuracion, to the centre at which a sprite is added. The
 * same Configuracion carries the sound and music flags, the pending-music flag and the id of the
 * screen left last, so a change made through one screen is seen by the next. The functions that
 * leave a screen switch its touches off first, then click, and replace the scene last.
 */
#include "screens/UtilPantalla.h"

#include <cstring>
#include <memory>

#include "core/Configuracion.h"
#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/SceneManager.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "screens/BestScores.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"

// The texture is dereferenced at once, so archivo must name an image that the cache can deliver.
Size UtilPantalla::tamanoImagen(const std::string& archivo) {
    std::shared_ptr<Texture> textura = TextureCache::instance()->get(archivo);
    return Size(static_cast<float>(textura->width()), static_cast<float>(textura->height()));
}

// Characters are counted by their first bytes, not by bytes, so an accented letter counts as one
// and is not split by the cut.
std::string UtilPantalla::nombreVisible(const char* nombre, size_t maxBytes) {
    const size_t MAX_CARACTERES = 10;
    const char* const ELIPSIS = "\xE2\x80\xA6";
    // strnlen stops at maxBytes, so a name that fills its whole buffer needs no terminating zero.
    const std::string entero(nombre, strnlen(nombre, maxBytes));
    // Byte offsets where the characters begin; continuation bytes begin none.
    std::vector<size_t> inicios;
    for (size_t i = 0; i < entero.size(); ++i) {
        // A UTF-8 continuation byte has 10 as its top two bits. For the bytes C3 B1 (one n with
        // tilde), C3 masks to C0 and is recorded, while B1 masks to 80 and is skipped.
        if ((static_cast<unsigned char>(entero[i]) & 0xC0) != 0x80) inicios.push_back(i);
    }
    if (inicios.size() <= MAX_CARACTERES) return entero;
    // inicios[9] is where the tenth character starts, so the cut keeps nine and the ellipsis makes
    // ten. With eleven characters, one of the first nine being two bytes long, inicios[9] is 10
    // and ten bytes are kept.
    return entero.substr(0, inicios[MAX_CARACTERES - 1]) + ELIPSIS;
}

Sprite* UtilPantalla::anadirSprite(Node* padre, const std::string& archivo, float escala,
                                   const Point& centro, bool visible) {
    Sprite* sprite = Sprite::create(archivo);
    sprite->setScale(escala);
    sprite->setPosition(centro);
    sprite->setVisible(visible);
    padre->addChild(sprite);
    return sprite;
}

// The centre is half the window plus the recorte offsets: a 1024 by 768 window with both offsets 0
// gives (512, 384). The scale is escalaRelleno, not the escala that the buttons use.
Sprite* UtilPantalla::anadirFondo(Node* padre, const Configuracion* configuracion) {
    const Point centro(configuracion->anchoPantalla * 0.5f + configuracion->recorteX,
                       configuracion->altoPantalla * 0.5f + configuracion->recorteY);
    return anadirSprite(padre, "PX-KT-GFondo_Mosaico.png", configuracion->escalaRelleno, centro);
}

TextLabel* UtilPantalla::anadirEtiqueta(Node* padre, const std::string& texto,
                                        const std::string& fuente, int puntos,
                                        unsigned char r, unsigned char g, unsigned char b,
                                        const Point& centro, bool visible) {
    TextLabel* etiqueta = TextLabel::create(texto, fuente, puntos);
    etiqueta->setColor(r, g, b);
    etiqueta->setPosition(centro);
    etiqueta->setVisible(visible);
    padre->addChild(etiqueta);
    return etiqueta;
}

// The double comes first, so both products are computed in double. A design size of 20 with
// factors 0.5 and 0.75 gives 7.5, which becomes 7.
int UtilPantalla::puntosFuente(double tamanoDiseno, const Configuracion* configuracion) {
    return static_cast<int>(tamanoDiseno * configuracion->escala * configuracion->escalaCurso);
}

// The margins are fractions of the design size and are scaled like the image. With a 1024 by 768
// design and a scale of 0.5, the corner lies at about (5.02, 2.50).
Rect UtilPantalla::rectEsquinaIzquierda(const Configuracion* configuracion, const Size& imagen) {
    const float s = configuracion->escala;
    return Rect(0.0098f * configuracion->anchoDiseno * s, 0.0065f * configuracion->altoDiseno * s,
                imagen.width * s, imagen.height * s);
}

// Rect takes a left edge, so margin and image width are added in design units, scaled together and
// subtracted from the window width. With window and design 1024 wide, scale 1, a 100 wide image
// and margin 0.0098, the left edge is about 913.96 and the right edge about 1013.96.
Rect UtilPantalla::rectEsquinaDerecha(const Configuracion* configuracion, const Size& imagen,
                                      float margenDiseno) {
    const float s = configuracion->escala;
    return Rect(configuracion->anchoPantalla -
                    (margenDiseno * configuracion->anchoDiseno + imagen.width) * s,
                0.0065f * configuracion->altoDiseno * s, imagen.width * s, imagen.height * s);
}

// Measured from the "on" image alone; the "off" icon is centred in the same rectangle, so the
// button does not move when it is switched.
Rect UtilPantalla::rectMusica(const Configuracion* configuracion) {
    return rectEsquinaDerecha(configuracion, tamanoImagen("PX-KT-IMusic-on.png"), 0.0098f);
}

// The larger margin puts this button to the left of the music one: the right edges lie 0.1123 of
// the design width apart, about 115 units in a design 1024 wide.
Rect UtilPantalla::rectSonido(const Configuracion* configuracion) {
    return rectEsquinaDerecha(configuracion, tamanoImagen("PX-KT-ISound-on.png"), 0.1221f);
}

// All four icons exist from the start, so a later switch only has to flip their visibility. Inside
// this function the names rectMusica and rectSonido mean the parameters, which hide the methods of
// the same name.
void UtilPantalla::anadirInterruptores(Node* padre, const Configuracion* configuracion,
                                       const Rect& rectMusica, const Rect& rectSonido,
                                       Sprite*& musicaOn, Sprite*& sonidoOn, Sprite*& musicaOff,
                                       Sprite*& sonidoOff) {
    const float s = configuracion->escala;
    const bool musica = configuracion->musicaActiva;
    const bool sonido = configuracion->sonidoActivo;
    musicaOn = anadirSprite(padre, "PX-KT-IMusic-on.png", s, centro(rectMusica), musica);
    sonidoOn = anadirSprite(padre, "PX-KT-ISound-on.png", s, centro(rectSonido), sonido);
    musicaOff = anadirSprite(padre, "PX-KT-IMusic-off.png", s, centro(rectMusica), !musica);
    sonidoOff = anadirSprite(padre, "PX-KT-ISound-off.png", s, centro(rectSonido), !sonido);
}

// Calls front(), so toques must not be empty; puntoToque checks that before it comes here.
Point UtilPantalla::puntoMundo(const std::vector<Touch>& toques) {
    return SceneManager::instance()->convertToWorld(toques.front().locationInView());
}

bool UtilPantalla::puntoToque(const Layer* pantalla, const std::vector<Touch>& toques,
                              Point& punto) {
    // The touch flag matters because volverAtras and irA clear it: a touch that still reaches a
    // screen on its way out is refused here.
    if (toques.empty() || !pantalla->isTouchEnabled()) {
        return false;
    }
    punto = puntoMundo(toques);
    return true;
}

// Each axis is tested alone and the limit itself still counts as a tap. A move of (15, 15) is a
// tap although it is about 21 points long; (21, 0) is a swipe.
bool UtilPantalla::esBarrido(const Point& inicio, const Point& fin) {
    const float dx = fin.x - inicio.x;
    const float dy = fin.y - inicio.y;
    return dx > 20 || dx < -20 || dy > 20 || dy < -20;
}

bool UtilPantalla::iniciarMusicaPendiente(Configuracion* configuracion) {
    if (!configuracion->musicaPendiente) {
        return false;
    }
    SoundEngine::instance()->playBackgroundMusic(MUSICA_MENU, true);
    // Clearing the shared flag makes later calls return false, so entering another menu screen
    // does not start the track over.
    configuracion->musicaPendiente = false;
    return true;
}

void UtilPantalla::clic(Configuracion* configuracion) {
    if (configuracion->sonidoActivo) {
        configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
    }
}

// Either icon may be missing on its own; the other is still updated.
static void mostrarIconos(Node* iconoOn, Node* iconoOff, bool encendido) {
    if (iconoOn != nullptr) {
        iconoOn->setVisible(encendido);
    }
    if (iconoOff != nullptr) {
        iconoOff->setVisible(!encendido);
    }
}

void UtilPantalla::cambiarSonido(Configuracion* configuracion, Node* iconoOn, Node* iconoOff) {
    // The new state comes from the configuration, not from the icons, which only follow it. With
    // sonidoActivo true, this call stops the effects and shows the off icon.
    const bool encender = !configuracion->sonidoActivo;
    configuracion->sonidoActivo = encender;
    if (encender) {
        configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
    } else {
        SoundEngine::instance()->stopAllEffects();
    }
    mostrarIconos(iconoOn, iconoOff, encender);
}

void UtilPantalla::cambiarMusica(Configuracion* configuracion, Node* iconoOn, Node* iconoOff) {
    clic(configuracion);
    const bool encender = !configuracion->musicaActiva;
    configuracion->musicaActiva = encender;
    // Neither branch starts a track; iniciarMusicaPendiente does that.
    if (encender) {
        SoundEngine::instance()->resumeBackgroundMusic();
    } else {
        SoundEngine::instance()->pauseBackgroundMusic();
    }
    mostrarIconos(iconoOn, iconoOff, encender);
}

// Notes the screen being left, then builds the next one and hands it over.
static void reemplazarEscena(Configuracion* configuracion, int idPropio,
                             Scene* (*crear)(Configuracion*)) {
    // Stored before crear runs, because crear receives the same configuration and may already read
    // the new value.
    configuracion->pantallaAnterior = idPropio;
    SceneManager::instance()->replaceScene(crear(configuracion));
}

bool UtilPantalla::volverPantallaAnterior(Configuracion* configuracion, int idPropio) {
    Scene* (*crear)(Configuracion*) = nullptr;
    // The old id has to be read before reemplazarEscena overwrites it. On the best scores reached
    // from the menu, this picks the menu and then stores the best scores' id. Only one step is
    // remembered, so the field is not a history.
    switch (configuracion->pantallaAnterior) {
    case Configuracion::PANTALLA_MENU:
        crear = &MenuPrincipal::scene;
        break;
    case Configuracion::PANTALLA_SELECCION:
        crear = &SelEscenario::scene;
        break;
    case Configuracion::PANTALLA_BESTSCORES:
        crear = &BestScores::scene;
        break;
    default:
        return false;
    }
    reemplazarEscena(configuracion, idPropio, crear);
    return true;
}

// Touches go off first, so that a second tap during the click or the change of scene cannot ask
// for another change through puntoToque.
void UtilPantalla::volverAtras(Layer* pantalla, Configuracion* configuracion, int idPropio) {
    pantalla->setTouchEnabled(false);
    clic(configuracion);
    // Nothing was replaced, so this screen stays and would be deaf to touches if they were not
    // switched on again.
    if (!volverPantallaAnterior(configuracion, idPropio)) {
        pantalla->setTouchEnabled(true);
    }
}

// Unlike volverAtras, this has no case in which the screen stays, so touches are not restored.
// crear is called unchecked and must not be null.
void UtilPantalla::irA(Layer* pantalla, Configuracion* configuracion, int idPropio,
                       Scene* (*crear)(Configuracion*)) {
    pantalla->setTouchEnabled(false);
    clic(configuracion);
    reemplazarEscena(configuracion, idPropio, crear);
}
