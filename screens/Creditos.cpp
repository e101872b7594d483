/*
 * Shows a fixed picture and acts on finished touches only. The back button keeps a stored
 * rectangle, while the two switch squares are worked out from the window width and scale whenever
 * they are asked for, so they have no state to keep up to date.
 */
#include "screens/Creditos.h"

#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "screens/UtilPantalla.h"

Scene* Creditos::scene(Configuracion* configuracion) {
    return UtilPantalla::escenaCon<Creditos>(configuracion);
}

Creditos::Creditos(Configuracion* config) : configuracion(config) {
    configuracion->puenteHost->enviarEvento("Usabilidad", "AccesoPantallas", "Creditos", 0);
    setTouchEnabled(true);

    Configuracion* c = configuracion;
    const float e = c->escala;
    using U = UtilPantalla;
    spriteFondo = U::anadirFondo(this, c);
    spritePanel = U::anadirSprite(this, "PX-KT-GPanel_About.png", e,
                                  Point(c->anchoPantalla * 0.5f, c->altoPantalla * 0.5f));
    rectVolver = U::rectEsquinaIzquierda(c, U::tamanoImagen("PX-KT-IVolver.png"));
    spriteVolver = U::anadirSprite(this, "PX-KT-IVolver.png", e, U::centro(rectVolver));
}

// With a scale of 1 and a width of 1000, a margin of 250 gives x from 558 to 750 and a margin of
// 10 gives 798 to 990, both with y from 10 to 202.
Rect Creditos::cuadro(float margenDerecho) const {
    const float e = configuracion->escala;
    const float derecha = configuracion->anchoPantalla - margenDerecho * e;
    return Rect(derecha - 192 * e, 10 * e, 192 * e, 192 * e);
}

bool Creditos::enCuadro(const Rect& cuadro, const Point& p) {
    return cuadro.getMinX() < p.x && p.x < cuadro.getMaxX() && cuadro.getMinY() < p.y &&
           p.y < cuadro.getMaxY();
}

// The margins must differ by more than the side of 192, or the squares would overlap and one tap
// would switch both. Here 250 - 10 - 192 leaves a gap of 48 scaled units.
Rect Creditos::cuadroSonido() const { return cuadro(250); }

Rect Creditos::cuadroMusica() const { return cuadro(10); }

bool Creditos::enCuadroSonido(const Point& p) const { return enCuadro(cuadroSonido(), p); }

bool Creditos::enCuadroMusica(const Point& p) const { return enCuadro(cuadroMusica(), p); }

void Creditos::touchesEnded(const std::vector<Touch>& toques) {
    Point p;
    if (!UtilPantalla::puntoToque(this, toques, p)) {
        return;
    }
    if (rectVolver.containsPoint(p)) {
        UtilPantalla::volverAtras(this, configuracion, Configuracion::PANTALLA_CREDITOS);
    }
    if (enCuadroSonido(p)) {
        UtilPantalla::cambiarSonido(configuracion, nullptr, nullptr);
    }
    if (enCuadroMusica(p)) {
        UtilPantalla::cambiarMusica(configuracion, nullptr, nullptr);
    }
}
