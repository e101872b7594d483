#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The path of one timed run, update by update, as the ghost coin replays
// it: where the coin was and how it was turned after each physics step,
// from the start (point 0) to the update the run finished on (the last
// point). Positions are course units (the course tables' units, before the
// course scale), in steps of 1/PASOS_POR_UNIDAD; the angle is the node
// rotation in 1/256 turns.
//
// Stored with the record that holds position 0 of its table, in the bytes
// codificar() gives (all numbers little-endian):
//   int32  the record's time, milliseconds
//   uint8  length of the record's name, then that many bytes of it
//   uint32 number of points
//   per point: int16 x, int16 y, uint8 angle
class Fantasma {
public:
    struct Punto {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::uint8_t angulo = 0;
        bool operator==(const Punto& o) const { return x == o.x && y == o.y && angulo == o.angulo; }
    };

    // The format number stored in each row beside the bytes.
    static const int FORMATO = 1;
    static const int PASOS_POR_UNIDAD = 8;
    // Five minutes of updates, and the start.
    static const int MAX_PUNTOS = 5 * 60 * 60 + 1;

    // The point of a coin at (x, y) course units turned by grados (node
    // rotation, clockwise); positions beyond what the steps hold are held
    // at their ends.
    static Punto cuantizar(float x, float y, float grados);
    static float unidades(std::int16_t pasos) { return static_cast<float>(pasos) / PASOS_POR_UNIDAD; }
    static float grados(std::uint8_t angulo) { return static_cast<float>(angulo) * 360.0f / 256.0f; }

    std::string codificar() const;
    // Reads bytes codificar() gave; false with a short reason when they are
    // cut, too long or hold more points than five minutes have.
    bool decodificar(const std::string& bytes, const char*& problema);

    int tiempo = 0;  // the record's time, milliseconds
    std::string nombre;
    std::vector<Punto> puntos;
};
