#pragma once

#include "engine/ColorLayer.h"
#include "engine/Point.h"

class Configuracion;
class Sprite;
class TextLabel;

// The record name entry: one panel that is also a three-page on-screen
// keyboard (capital letters, small letters, digits and signs), the name being
// typed, the table position earned and the accept tick. The name lives in
// Configuracion::teclasNombre as up to ten key indices into
// Configuracion::teclado; its UTF-8 text is in etiquetaNombre. The popup
// never takes touches: the race scene hands it the touches inside
// Configuracion::rectTeclado and tests the accept square itself.
class PopupRecord : public ColorLayer {
public:
    static const int MAX_TECLAS = 10;
    // Key indices of the letters typed as two UTF-8 bytes.
    static const int TECLA_ENIE_MAYUSCULA = 19;
    static const int TECLA_ESPACIO = 20;
    static const int TECLA_ENIE_MINUSCULA = 47;
    static const int TECLA_CEDILLA = 83;

    explicit PopupRecord(Configuracion* configuracion);

    // An empty name on the capital-letter page.
    void inicializar();
    // Shows posicionRecord + 1 as two digits ("01" to "10").
    void actualizarPosicion();
    // Rebuilds the name text from teclasNombre, shows it and aligns its left
    // edge in the name band.
    void actualizarNombre();
    // Appends a key index to the name; a full name ignores it.
    void addTecla(int tecla);
    // Removes the last key index of the name; an empty name stays empty.
    void delTecla();
    // A touch at p (world coordinates) on the key grid: plays the key click
    // and types, deletes, or switches the shift or page. Points outside
    // rectTeclado are ignored.
    void controlTeclado(Point p);

    Configuracion* configuracion = nullptr;
    Sprite* spriteTecladoMayusculas = nullptr;
    Sprite* spriteTecladoMinusculas = nullptr;
    Sprite* spriteTecladoSimbolos = nullptr;
    TextLabel* etiquetaNombre = nullptr;
    TextLabel* etiquetaPosicion = nullptr;
    bool modoLetras = true;
    bool mayusculas = true;

private:
    void vaciarNombre();
    bool nombreLleno() const;
};
