/*
 * Lets the player type a name for a record on a drawn keyboard. controlTeclado() turns a touch
 * into a grid cell, and the cell into a key, a change of page or a deletion. The name is kept as
 * key indices in configuracion->teclasNombre, where -1 marks a free slot and addTecla() and
 * delTecla() keep the used ones together at the front; actualizarNombre() turns them into UTF-8
 * for the label. inicializar() clears what an earlier entry left behind.
 */
#include "popups/PopupRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "popups/Maquetacion.h"

using namespace Maquetacion;

namespace {

// A key's index is its cell plus 28 per page, so the pages start at 0, 28 and 56.
const int TECLAS_POR_PAGINA = 28;
const int COLUMNAS = 10;
const int FILAS = 4;
const int TECLA_SHIFT = 20;   // row 2, column 0 of a letter page
const int TECLA_PAGINA = 28;  // row 2, column 8
const int BYTES_TECLADO = 85;  // the keyboard bytes before the terminating zero

TextLabel* crearEtiquetaRoja(Node* padre, const char* texto, int puntos) {
    TextLabel* etiqueta = TextLabel::create(texto, FUENTE_POPUP, puntos);
    etiqueta->setColor(255, 80, 80);
    padre->addChild(etiqueta);
    return etiqueta;
}

}  // namespace

PopupRecord::PopupRecord(Configuracion* config) : configuracion(config) {
    const float e = configuracion->escala;
    const float c = configuracion->escalaCurso;
    const float w = configuracion->anchoPantalla;
    const float h = configuracion->altoPantalla;

    // Also selects the upper-case letters, matching the one keyboard image left visible below.
    vaciarNombre();

    spriteTecladoMayusculas = colocarImagen(this, "PX-KT-GTecladoTXT.png", e, w / 2, h / 2);
    spriteTecladoMinusculas =
        colocarImagen(this, "PX-KT-GTecladoTXTMIN.png", e, w / 2, h / 2, false);
    spriteTecladoSimbolos = colocarImagen(this, "PX-KT-GTecladoSYM.png", e, w / 2, h / 2, false);

    const Size tam = spriteTecladoMayusculas->getContentSize();
    const Rect panel(w / 2 - tam.width / 2 * e, h / 2 - tam.height / 2 * e,
                     tam.width * e, tam.height * e);
    configuracion->rectPanelRecord = panel;
    // The grid is four rows of 180 design units. Its bottom lies 900 below the panel's top and it
    // is 720 high, so the top 180 units stay free for the name and the position.
    configuracion->rectTeclado = Rect(panel.getMinX(), panel.getMaxY() - 900 * c * e,
                                      tam.width * e, 720 * c * e);

    const int puntos = tamanoFuente(120, e, c);
    etiquetaNombre = crearEtiquetaRoja(this, "", puntos);
    etiquetaPosicion = crearEtiquetaRoja(this, " ", puntos);
    etiquetaPosicion->setPosition(panel.getMaxX() - 110 * c * e, panel.getMaxY() - 90 * c * e);

    colocarImagen(this, "PX-KT-IVise.png", e, panel.getMaxX() - 100 * c * e,
                  panel.getMinY() + 100 * c * e);

    ocultarSobreFondo(this, w, h);
}

void PopupRecord::vaciarNombre() {
    std::fill(configuracion->teclasNombre, configuracion->teclasNombre + MAX_TECLAS, -1);
    modoLetras = true;
    mayusculas = true;
}

bool PopupRecord::nombreLleno() const {
    // Slots fill from the front, so a used last slot means that all are used.
    return configuracion->teclasNombre[MAX_TECLAS - 1] != -1;
}

void PopupRecord::inicializar() {
    vaciarNombre();
    // The label still shows the name of the previous record of this race,
    // and the race stores what the label shows.
    actualizarNombre();
    spriteTecladoMayusculas->setVisible(true);
    spriteTecladoMinusculas->setVisible(false);
    spriteTecladoSimbolos->setVisible(false);
}

void PopupRecord::actualizarPosicion() {
    char texto[12];
    // The position counts from zero: 0 shows as 01 and 9 as 10.
    std::snprintf(texto, sizeof texto, "%02d", configuracion->posicionRecord + 1);
    etiquetaPosicion->setString(texto);
}

void PopupRecord::addTecla(int tecla) {
    int* teclas = configuracion->teclasNombre;
    int* libre = std::find(teclas, teclas + MAX_TECLAS, -1);
    // With no free slot the key is dropped.
    if (libre != teclas + MAX_TECLAS) *libre = tecla;
}

void PopupRecord::delTecla() {
    int* teclas = configuracion->teclasNombre;
    // Searching from the end finds the key typed last; an empty name stays as it is.
    for (int i = MAX_TECLAS - 1; i >= 0; --i) {
        if (teclas[i] != -1) {
            teclas[i] = -1;
            return;
        }
    }
}

void PopupRecord::actualizarNombre() {
    // Ten keys of at most two bytes each, and the terminating zero.
    char nombre[2 * MAX_TECLAS + 1];
    std::size_t largo = 0;
    for (int i = 0; i < MAX_TECLAS; ++i) {
        const int k = configuracion->teclasNombre[i];
        // Indices outside the keyboard bytes end the name like an empty slot.
        if (k < 0 || k >= BYTES_TECLADO) break;
        // These three letters take two bytes in UTF-8, while teclado gives a single char for a
        // key, so they are written out here.
        if (k == TECLA_ENIE_MAYUSCULA) {
            nombre[largo++] = '\xC3';
            nombre[largo++] = '\x91';
        } else if (k == TECLA_ENIE_MINUSCULA) {
            nombre[largo++] = '\xC3';
            nombre[largo++] = '\xB1';
        } else if (k == TECLA_CEDILLA) {
            nombre[largo++] = '\xC3';
            nombre[largo++] = '\xA7';
        } else {
            nombre[largo++] = configuracion->teclado[k];
        }
    }
    nombre[largo] = '\0';
    etiquetaNombre->setString(nombre);

    const float e = configuracion->escala;
    const float c = configuracion->escalaCurso;
    const Rect& panel = configuracion->rectPanelRecord;
    // Measured after setString, as the position depends on it. setPosition takes the centre, so
    // adding half the width keeps the left edge fixed while the name grows: a name 200 wide is
    // centred 100 to the right of that edge.
    const float anchoNombre = etiquetaNombre->getContentSize().width;
    etiquetaNombre->setPosition(panel.getMinX() + 350 * c * e + anchoNombre / 2,
                                panel.getMaxY() - 90 * c * e);
}

void PopupRecord::controlTeclado(Point p) {
    const Rect& rejilla = configuracion->rectTeclado;
    if (!rejilla.containsPoint(p)) return;
    // Comes before the checks for a full name, so a touch that adds nothing still sounds.
    configuracion->reproducirSonido(Configuracion::SONIDO_TECLA);

    const float celda = 180 * configuracion->escalaCurso * configuracion->escala;
    // The grid's right and bottom edges belong to the last column and row.
    const int columna = std::min(static_cast<int>((p.x - rejilla.getMinX()) / celda), COLUMNAS - 1);
    // Rows count down from the top while y grows upwards, hence getMaxY() - p.y. With cells of 90,
    // a point 200 from the left and 100 below the top is column 2, row 1, so k is 12.
    const int fila = std::min(static_cast<int>((rejilla.getMaxY() - p.y) / celda), FILAS - 1);
    const int k = fila * COLUMNAS + columna;

    if (k <= 27 && k != TECLA_SHIFT) {
        if (nombreLleno()) return;
        // Cell 12 gives index 12 for upper case, 40 for lower case and 68 for symbols.
        const int pagina = !modoLetras ? 2 : (mayusculas ? 0 : 1);
        addTecla(k + pagina * TECLAS_POR_PAGINA);
        actualizarNombre();
    } else if (k >= 31 && k <= 35) {
        if (nombreLleno()) return;
        // The five cells 31 to 35 act as one wide space key.
        addTecla(TECLA_ESPACIO);
        actualizarNombre();
    } else if (k == TECLA_SHIFT && modoLetras) {
        // Affects later keys only: those already typed carry their page in their index and keep
        // their case.
        mayusculas = !mayusculas;
        spriteTecladoMayusculas->setVisible(mayusculas);
        spriteTecladoMinusculas->setVisible(!mayusculas);
    } else if (k == TECLA_PAGINA) {
        modoLetras = !modoLetras;
        spriteTecladoMayusculas->setVisible(modoLetras);
        spriteTecladoSimbolos->setVisible(!modoLetras);
    } else {
        // What remains is cells 29, 30 and 36 to 39, and cell 20 while the symbols are on.
        delTecla();
        actualizarNombre();
    }
}
