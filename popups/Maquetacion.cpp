/*
 * Creates the images, buttons and labels of the popups, so that their constructors only list what
 * goes where. The placing helpers make a node, position it in window coordinates and add it to the
 * given parent. Text sizes take both escala and escalaCurso, images escala alone.
 */
#include "popups/Maquetacion.h"

#include "core/Configuracion.h"
#include "engine/ColorLayer.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "screens/UtilPantalla.h"

namespace Maquetacion {

const char* const FUENTE_POPUP = UtilPantalla::FUENTE_TITULOS;

int tamanoFuente(float tamanoDiseno, float escala, float escalaCurso) {
    // The cast drops the fraction: 75 at 0.5 and 0.9 is 33.75 and gives 33.
    return static_cast<int>(escala * tamanoDiseno * escalaCurso);
}

Sprite* colocarBoton(Node* padre, const char* archivo, float cx, float cy, float escala, Rect& rect) {
    Sprite* boton = Sprite::create(archivo);
    boton->setScale(escala);
    // The content size is unscaled, hence the factor escala below. A 200 x 100 image at 0.5
    // centred on (300, 200) gives a 100 x 50 rectangle from (250, 175). Moving the sprite later
    // leaves rect as it was.
    const Size tam = boton->getContentSize();
    rect = Rect(cx - tam.width * 0.5f * escala, cy - tam.height * 0.5f * escala,
                tam.width * escala, tam.height * escala);
    boton->setPosition(rect.getMidX(), rect.getMidY());
    padre->addChild(boton);
    return boton;
}

Sprite* colocarImagen(Node* padre, const char* archivo, float escala, float x, float y,
                      bool visible) {
    return UtilPantalla::anadirSprite(padre, archivo, escala, Point(x, y), visible);
}

void colocarPanelConTitulo(Node* padre, const Configuracion* configuracion, const char* titulo) {
    const float e = configuracion->escala;
    const float w = configuracion->anchoPantalla;
    const float h = configuracion->altoPantalla;
    colocarImagen(padre, "PX-KT-GFondoPop-Up.png", e, w * 0.5f, h * 0.5f);
    colocarTexto(padre, titulo, tamanoFuente(100, e, configuracion->escalaCurso), w * 0.5f,
                 h * 0.6f);
}

void ocultarSobreFondo(ColorLayer* popup, float ancho, float alto) {
    popup->setVisible(false);
    popup->initWithColor(Color(0, 0, 0, 150), ancho, alto);
}

TextLabel* colocarTexto(Node* padre, const char* texto, int puntos, float x, float y) {
    return UtilPantalla::anadirEtiqueta(padre, texto, FUENTE_POPUP, puntos, 56, 56, 56,
                                        Point(x, y));
}

}  // namespace Maquetacion
