#pragma once

#include <string>
#include <vector>

#include "engine/Point.h"
#include "engine/Rect.h"
#include "engine/Scene.h"
#include "engine/Size.h"
#include "engine/Touch.h"

class Configuracion;
class Layer;
class Node;
class Sprite;
class TextLabel;

// Small pieces every menu screen builds from: sprites and labels placed and
// added in one call, button rectangles, the sound and music switches, the
// menu music and the return to the screen left last.
class UtilPantalla {
public:
    static constexpr const char* FUENTE_TITULOS = "PX-KT-FChalkduster.ttf";
    static constexpr const char* FUENTE_TEXTOS = "PX-KT-FMonaco.dfont";
    static constexpr const char* MUSICA_MENU = "PX-KT-SPrincipal.mp3";

    // A new scene holding a new screen layer of this class (the screens'
    // scene() functions).
    template <typename Pantalla>
    static Scene* escenaCon(Configuracion* configuracion) {
        Scene* escena = Scene::create();
        escena->addChild(new Pantalla(configuracion));
        return escena;
    }

    // Pixel size of an image file, without creating a node for it.
    static Size tamanoImagen(const std::string& archivo);

    // Creates a sprite scaled and centred as given, sets its visibility and
    // adds it to the parent with the default z-order.
    static Sprite* anadirSprite(Node* padre, const std::string& archivo, float escala,
                                const Point& centro, bool visible = true);
    // The covering background "PX-KT-GFondo_Mosaico.png".
    static Sprite* anadirFondo(Node* padre, const Configuracion* configuracion);
    // Creates a label in the given font, size and colour, centred and added.
    static TextLabel* anadirEtiqueta(Node* padre, const std::string& texto,
                                     const std::string& fuente, int puntos,
                                     unsigned char r, unsigned char g, unsigned char b,
                                     const Point& centro, bool visible = true);

    // A font size: design size times escala times escalaCurso, computed in
    // double precision and truncated to whole points.
    static int puntosFuente(double tamanoDiseno, const Configuracion* configuracion);

    static Point centro(const Rect& rect) { return Point(rect.getMidX(), rect.getMidY()); }

    // A stored name as the score screens show it: whole when it has at most
    // the ten characters the record keyboard types; a longer one (only a
    // hand-written or damaged store holds it) keeps its first nine
    // characters and ends in an ellipsis, so that it stays in its column.
    // Reads at most maxBytes bytes and cuts only between UTF-8 characters.
    static std::string nombreVisible(const char* nombre, size_t maxBytes);
    // The bottom-left corner button (back, exit) for an image of size (w, h).
    static Rect rectEsquinaIzquierda(const Configuracion* configuracion, const Size& imagen);
    // A bottom-right corner button whose right edge lies margenDiseno (a
    // fraction of the design width) from the right of the window.
    static Rect rectEsquinaDerecha(const Configuracion* configuracion, const Size& imagen,
                                   float margenDiseno);

    // The music and sound switches of the bottom-right corner.
    static Rect rectMusica(const Configuracion* configuracion);
    static Rect rectSonido(const Configuracion* configuracion);
    // Their on and off icons at the centres of the rectangles, added in the
    // order music on, sound on, music off, sound off; the ones matching
    // musicaActiva and sonidoActivo are shown.
    static void anadirInterruptores(Node* padre, const Configuracion* configuracion,
                                    const Rect& rectMusica, const Rect& rectSonido,
                                    Sprite*& musicaOn, Sprite*& sonidoOn, Sprite*& musicaOff,
                                    Sprite*& sonidoOff);

    // The world location of the first touch of a set.
    static Point puntoMundo(const std::vector<Touch>& toques);
    // The world location of the first touch, when the screen takes touches
    // and the set has one; false (punto untouched) otherwise.
    static bool puntoToque(const Layer* pantalla, const std::vector<Touch>& toques, Point& punto);
    // A touch that ended more than 20 points away from where it began (on
    // either axis) is a swipe, not a tap.
    static bool esBarrido(const Point& inicio, const Point& fin);

    // Starts the looping menu music if no screen has started it yet.
    // Returns true when it started it now.
    static bool iniciarMusicaPendiente(Configuracion* configuracion);
    static void clic(Configuracion* configuracion);

    // The sound-effects switch. Turning effects on clicks, turning them off
    // stops every playing effect. The icons may be null.
    static void cambiarSonido(Configuracion* configuracion, Node* iconoOn, Node* iconoOff);
    // The music switch: clicks first (if effects are on), then pauses or
    // resumes the menu music. The icons may be null.
    static void cambiarMusica(Configuracion* configuracion, Node* iconoOn, Node* iconoOff);

    // Stores idPropio in pantallaAnterior and replaces the running scene by
    // the main menu, the level selection or the best scores, whichever
    // pantallaAnterior named. Any other id leaves everything as it is and
    // returns false.
    static bool volverPantallaAnterior(Configuracion* configuracion, int idPropio);
    // The back button: stops the screen's touches, clicks and goes back with
    // volverPantallaAnterior; with nowhere to go back to, the screen takes
    // touches again.
    static void volverAtras(Layer* pantalla, Configuracion* configuracion, int idPropio);
    // Leaves the screen for another one: stops its touches, clicks, stores
    // idPropio in pantallaAnterior, then builds the next screen with crear
    // and replaces the running scene by it.
    static void irA(Layer* pantalla, Configuracion* configuracion, int idPropio,
                    Scene* (*crear)(Configuracion*));
};
