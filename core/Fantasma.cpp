/*
 * Turns a run into compact integer points and packs it into a byte string, then unpacks that
 * string again. cuantizar() rounds a position and angle to the steps a Punto holds; codificar()
 * writes header, name and points through poner(), and decodificar() reads the same order back
 * through leer(), so a layout change must touch both.
 */
#include "core/Fantasma.h"

#include <cmath>

namespace {

const size_t BYTES_POR_PUNTO = 5;

void poner(std::string& salida, std::uint32_t valor, int bytes) {
    for (int i = 0; i < bytes; ++i) salida.push_back(static_cast<char>((valor >> (8 * i)) & 0xff));
}

bool leer(const std::string& entrada, size_t& pos, int bytes, std::uint32_t& valor) {
    // When pos is past the end the unsigned subtraction wraps to a huge value, so the second test
    // is what rejects that case.
    if (entrada.size() - pos < static_cast<size_t>(bytes) || pos > entrada.size()) return false;
    valor = 0;
    for (int i = 0; i < bytes; ++i)
        valor |= static_cast<std::uint32_t>(static_cast<unsigned char>(entrada[pos + i])) << (8 * i);
    pos += bytes;
    return true;
}

std::int16_t pasos(float unidades) {
    const float valor = std::round(unidades * Fantasma::PASOS_POR_UNIDAD);
    // NaN is the one value unequal to itself; it must go before the cast, which is undefined for
    // it. Example: 10.3 units give 82.4, stored as 82 and read back as 10.25.
    if (!(valor == valor)) return 0;
    if (valor >= 32767.0f) return 32767;
    if (valor <= -32768.0f) return -32768;
    return static_cast<std::int16_t>(valor);
}

}  // namespace

Fantasma::Punto Fantasma::cuantizar(float x, float y, float grados) {
    Punto punto;
    punto.x = pasos(x);
    punto.y = pasos(y);
    float vuelta = std::fmod(grados / 360.0f, 1.0f);
    if (!(vuelta == vuelta)) vuelta = 0.0f;
    // fmod keeps the sign: -90 degrees gives -0.25, then 0.75, stored as 192.
    if (vuelta < 0.0f) vuelta += 1.0f;
    // Just under a full turn rounds to 256, which the mask wraps to 0.
    punto.angulo = static_cast<std::uint8_t>(static_cast<int>(std::lround(vuelta * 256.0f)) & 0xff);
    return punto;
}

std::string Fantasma::codificar() const {
    std::string salida;
    const size_t largoNombre = nombre.size() < 255 ? nombre.size() : 255;
    salida.reserve(9 + largoNombre + puntos.size() * BYTES_POR_PUNTO);
    poner(salida, static_cast<std::uint32_t>(tiempo), 4);
    poner(salida, static_cast<std::uint32_t>(largoNombre), 1);
    salida.append(nombre, 0, largoNombre);
    poner(salida, static_cast<std::uint32_t>(puntos.size()), 4);
    for (const Punto& p : puntos) {
        poner(salida, static_cast<std::uint16_t>(p.x), 2);
        poner(salida, static_cast<std::uint16_t>(p.y), 2);
        poner(salida, p.angulo, 1);
    }
    return salida;
}

bool Fantasma::decodificar(const std::string& bytes, const char*& problema) {
    size_t pos = 0;
    std::uint32_t valor = 0, largoNombre = 0, cuantos = 0;
    if (!leer(bytes, pos, 4, valor) || !leer(bytes, pos, 1, largoNombre) ||
        bytes.size() - pos < largoNombre) {
        problema = "damaged";
        return false;
    }
    const std::int32_t tiempoLeido = static_cast<std::int32_t>(valor);
    const std::string nombreLeido = bytes.substr(pos, largoNombre);
    pos += largoNombre;
    if (!leer(bytes, pos, 4, cuantos)) {
        problema = "damaged";
        return false;
    }
    if (cuantos > static_cast<std::uint32_t>(MAX_PUNTOS)) {
        problema = "longer than five minutes";
        return false;
    }
    // The count is already capped, so the product cannot overflow. The exact match also rejects
    // trailing bytes and lets the loop below ignore leer()'s results.
    if (cuantos == 0 || bytes.size() - pos != cuantos * BYTES_POR_PUNTO) {
        problema = "damaged";
        return false;
    }
    std::vector<Punto> leidos(cuantos);
    for (Punto& p : leidos) {
        std::uint32_t x = 0, y = 0, a = 0;
        leer(bytes, pos, 2, x);
        leer(bytes, pos, 2, y);
        leer(bytes, pos, 1, a);
        p.x = static_cast<std::int16_t>(static_cast<std::uint16_t>(x));
        p.y = static_cast<std::int16_t>(static_cast<std::uint16_t>(y));
        p.angulo = static_cast<std::uint8_t>(a);
    }
    // Members change only from here on, so a failed read leaves the object as it was.
    tiempo = tiempoLeido;
    nombre = nombreLeido;
    puntos.swap(leidos);
    return true;
}
