#pragma once

#include "engine/Rect.h"

class ColorLayer;
class Configuracion;
class Node;
class Sprite;
class TextLabel;

// Layout helpers shared by the race popups.
namespace Maquetacion {

// The popups' font.
extern const char* const FUENTE_POPUP;

// A design font size times escala times escalaCurso, truncated to whole points.
int tamanoFuente(float tamanoDiseno, float escala, float escalaCurso);

// Creates a button image scaled by escala, sets its on-screen rectangle from
// its centre and content size, places it at the rectangle's centre and adds
// it to the parent. Returns the sprite (owned by the parent).
Sprite* colocarBoton(Node* padre, const char* archivo, float cx, float cy, float escala, Rect& rect);

// Creates an image scaled by escala, centred at (x, y), shown or hidden, and
// adds it to the parent. Returns the sprite (owned by the parent).
Sprite* colocarImagen(Node* padre, const char* archivo, float escala, float x, float y,
                      bool visible = true);

// The plain panel "PX-KT-GFondoPop-Up.png" in the middle of the window with
// a title above the buttons: the pause and game-over popups.
void colocarPanelConTitulo(Node* padre, const Configuracion* configuracion, const char* titulo);

// Every popup starts hidden and, once shown, dims the whole window (black at
// 150 of 255 over ancho x alto).
void ocultarSobreFondo(ColorLayer* popup, float ancho, float alto);

// Creates a label in the popups' font and colour, centred at (x, y), and adds
// it to the parent. Returns the label (owned by the parent).
TextLabel* colocarTexto(Node* padre, const char* texto, int puntos, float x, float y);

}  // namespace Maquetacion
