#include "popups/Maquetacion.h"

#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace Maquetacion {

const char* const FUENTE_POPUP = "PX-KT-FChalkduster.ttf";

int tamanoFuente(float tamanoDiseno, float escala, float escalaCurso) {
    return static_cast<int>(escala * tamanoDiseno * escalaCurso);
}

Sprite* colocarBoton(Node* padre, const char* archivo, float cx, float cy, float escala, Rect& rect) {
    Sprite* boton = Sprite::create(archivo);
    boton->setScale(escala);
    const Size tam = boton->getContentSize();
    rect = Rect(cx - tam.width * 0.5f * escala, cy - tam.height * 0.5f * escala,
                tam.width * escala, tam.height * escala);
    boton->setPosition(rect.getMidX(), rect.getMidY());
    padre->addChild(boton);
    return boton;
}

TextLabel* colocarTexto(Node* padre, const char* texto, int puntos, float x, float y) {
    TextLabel* etiqueta = TextLabel::create(texto, FUENTE_POPUP, puntos);
    etiqueta->setPosition(x, y);
    etiqueta->setColor(56, 56, 56);
    padre->addChild(etiqueta);
    return etiqueta;
}

}  // namespace Maquetacion
