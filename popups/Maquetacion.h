#pragma once

#include "engine/Rect.h"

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

// Creates a label in the popups' font and colour, centred at (x, y), and adds
// it to the parent. Returns the label (owned by the parent).
TextLabel* colocarTexto(Node* padre, const char* texto, int puntos, float x, float y);

}  // namespace Maquetacion
