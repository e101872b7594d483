#pragma once

// A race time and its text "mm:ss.hh", as Configuracion::actualizarCrono
// makes it.
struct Crono {
    float milisegundos = 0.0f;
    char texto[12] = {0};
};
