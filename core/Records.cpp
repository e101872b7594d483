#include "core/Configuracion.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/SettingsStore.h"

namespace {

// No race lasts beyond five minutes; a stored time past twice that, or a
// negative one, did not come from a race and the entry counts as empty.
const int kTiempoMaximoCreible = 600000;

bool dentroDeTabla(int escenario, int dificultad, int posicion) {
    return escenario >= 0 && escenario < Configuracion::NUM_ESCENARIOS && dificultad >= 0 &&
           dificultad < Configuracion::NUM_DIFICULTADES && posicion >= 0 &&
           posicion < Configuracion::NUM_POSICIONES;
}

// Length of the valid UTF-8 sequence starting at s, or 0 when the bytes
// there are not one. Never looks past a zero byte.
int longitudUtf8(const unsigned char* s) {
    const unsigned char c = s[0];
    if (c < 0x80) return 1;
    int longitud;
    unsigned char min = 0x80, max = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        longitud = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        longitud = 3;
        if (c == 0xE0) min = 0xA0;
        if (c == 0xED) max = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        longitud = 4;
        if (c == 0xF0) min = 0x90;
        if (c == 0xF4) max = 0x8F;
    } else {
        return 0;
    }
    if (s[1] < min || s[1] > max) return 0;
    for (int i = 2; i < longitud; ++i)
        if (s[i] < 0x80 || s[i] > 0xBF) return 0;
    return longitud;
}

enum CambioNombre { NOMBRE_INTACTO = 0, NOMBRE_REPARADO = 1, NOMBRE_CORTADO = 2 };

// Copies a zero-terminated name into a name field as valid UTF-8: bad bytes
// become '?', and the name is cut at a character boundary when it does not
// fit. The result is always zero-terminated.
int copiarNombre(char* destino, size_t capacidad, const char* origen) {
    int cambios = NOMBRE_INTACTO;
    size_t escritos = 0;
    const unsigned char* s = reinterpret_cast<const unsigned char*>(origen ? origen : "");
    while (*s != 0) {
        int longitud = longitudUtf8(s);
        const bool malo = longitud == 0;
        if (malo) longitud = 1;
        if (escritos + longitud > capacidad - 1) {
            cambios |= NOMBRE_CORTADO;
            break;
        }
        if (malo) {
            destino[escritos++] = '?';
            cambios |= NOMBRE_REPARADO;
        } else {
            std::memcpy(destino + escritos, s, longitud);
            escritos += longitud;
        }
        s += longitud;
    }
    destino[escritos] = '\0';
    return cambios;
}

struct Claves {
    char nombre[32];
    char tiempo[32];
};

Claves construirClaves(int numeroGrabacion, int dificultad, int posicion) {
    Claves claves;
    std::snprintf(claves.nombre, sizeof claves.nombre, "SCO%02d-%02d-%02dN", numeroGrabacion,
                  dificultad, posicion);
    std::snprintf(claves.tiempo, sizeof claves.tiempo, "SCO%02d-%02d-%02dT", numeroGrabacion,
                  dificultad, posicion);
    return claves;
}

// Whole milliseconds, truncated toward zero and held inside the int range.
int milisegundosEnteros(float tiempo) {
    if (!(tiempo == tiempo)) return 0;
    if (tiempo >= 2147483520.0f) return 2147483520;
    if (tiempo <= -2147483520.0f) return -2147483520;
    return static_cast<int>(tiempo);
}

// One entry as the store holds it; untrusted times make it empty. With
// anotar the store is told about what was not trusted.
Configuracion::Highscore leerEntrada(SettingsStore& almacen, const Claves& claves, bool anotar) {
    Configuracion::Highscore entrada;
    entrada.nombre[0] = '\0';
    entrada.tiempo = 0.0f;
    const std::string nombre = almacen.getStringForKey(claves.nombre, "");
    const int tiempo = almacen.getIntegerForKey(claves.tiempo, 0);

    const int cambios = copiarNombre(entrada.nombre, sizeof entrada.nombre, nombre.c_str());
    if (anotar && (cambios & NOMBRE_REPARADO))
        almacen.noteIgnored(claves.nombre, "bytes that are not UTF-8");
    if (anotar && (cambios & NOMBRE_CORTADO)) almacen.noteIgnored(claves.nombre, "name too long, cut");

    if (tiempo < 0 || tiempo > kTiempoMaximoCreible) {
        if (anotar)
            almacen.noteIgnored(claves.tiempo, tiempo < 0 ? "negative time" : "time no race can take");
        entrada.nombre[0] = '\0';
        return entrada;
    }
    // An entry without a time it can be believed for (none stored, not a
    // whole number, out of range) is empty, and an empty entry has no name.
    if (tiempo == 0) {
        entrada.nombre[0] = '\0';
        return entrada;
    }
    entrada.tiempo = static_cast<float>(tiempo);
    return entrada;
}

bool mismaEntrada(const Configuracion::Highscore& a, const Configuracion::Highscore& b) {
    return milisegundosEnteros(a.tiempo) == milisegundosEnteros(b.tiempo) &&
           std::strcmp(a.nombre, b.nombre) == 0;
}

// Marks the first entry of the list equal to buscada and not marked yet;
// false when there is none.
bool emparejar(const Configuracion::Highscore* lista, size_t cuantas, std::vector<bool>& usadas,
               const Configuracion::Highscore& buscada) {
    for (size_t i = 0; i < cuantas; ++i)
        if (!usadas[i] && lista[i].tiempo != 0 && mismaEntrada(lista[i], buscada))
            return usadas[i] = true;
    return false;
}

}  // namespace

void Configuracion::LeerTodosHS() {
    for (int e = 0; e < NUM_ESCENARIOS; ++e)
        for (int d = 0; d < NUM_DIFICULTADES; ++d)
            for (int p = 0; p < NUM_POSICIONES; ++p) tablaRecords[e][d][p] = LeerUnHS(e, d, p);
    for (int e = 0; e < NUM_ESCENARIOS; ++e)
        for (int d = 0; d < NUM_DIFICULTADES; ++d) ordenarTablaLeida(e, d);
    recordarTablasGrabadas();
    if (SettingsStore* almacen = SettingsStore::instance()) almacen->reportIgnored();
}

Configuracion::Highscore Configuracion::LeerUnHS(int escenario, int dificultad, int posicion) {
    SettingsStore* almacen = SettingsStore::instance();
    if (almacen == nullptr || !dentroDeTabla(escenario, dificultad, posicion)) {
        Highscore vacia;
        vacia.nombre[0] = '\0';
        vacia.tiempo = 0.0f;
        return vacia;
    }
    return leerEntrada(*almacen, construirClaves(ordenGrabacion[escenario], dificultad, posicion),
                       true);
}

void Configuracion::ordenarTablaLeida(int escenario, int dificultad) {
    Highscore* tabla = tablaRecords[escenario][dificultad];
    bool enOrden = true;
    for (int p = 1; p < NUM_POSICIONES && enOrden; ++p) {
        const float anterior = tabla[p - 1].tiempo;
        const float actual = tabla[p].tiempo;
        if (actual != 0 && (anterior == 0 || actual < anterior)) enOrden = false;
    }
    if (enOrden) return;

    std::stable_sort(tabla, tabla + NUM_POSICIONES, [](const Highscore& a, const Highscore& b) {
        if (a.tiempo == 0 || b.tiempo == 0) return a.tiempo != 0 && b.tiempo == 0;
        return a.tiempo < b.tiempo;
    });
    tablaReordenada[escenario][dificultad] = true;
    if (SettingsStore* almacen = SettingsStore::instance()) {
        char tablaClave[32];
        std::snprintf(tablaClave, sizeof tablaClave, "SCO%02d-%02d",
                      ordenGrabacion[escenario], dificultad);
        almacen->noteIgnored(tablaClave, "table out of order, sorted");
    }
}

void Configuracion::EscribirUnHS(int escenario, int dificultad, int posicion, Highscore entrada) {
    if (!dentroDeTabla(escenario, dificultad, posicion)) return;
    entrada.nombre[sizeof entrada.nombre - 1] = '\0';
    if (SettingsStore* almacen = SettingsStore::instance()) {
        const Claves claves = construirClaves(ordenGrabacion[escenario], dificultad, posicion);
        almacen->setStringForKey(claves.nombre, entrada.nombre);
        almacen->setIntegerForKey(claves.tiempo, milisegundosEnteros(entrada.tiempo));
        almacen->flush();
    }
    tablaRecords[escenario][dificultad][posicion] = entrada;
}

int Configuracion::ComprobarRecord(int escenario, int dificultad, int tiempo) {
    if (!dentroDeTabla(escenario, dificultad, 0)) return -1;
    const Highscore* tabla = tablaRecords[escenario][dificultad];
    for (int i = 0; i < NUM_POSICIONES; ++i) {
        if (tabla[i].tiempo == 0) return i;
        if (static_cast<float>(tiempo) < tabla[i].tiempo) return i;
    }
    return -1;
}

void Configuracion::GrabarNuevoHS(const char* nombre, int tiempo, int escenario, int dificultad,
                                  int posicion) {
    if (!dentroDeTabla(escenario, dificultad, posicion)) return;
    SettingsStore* almacen = SettingsStore::instance();
    tablaCambiada[escenario][dificultad] = true;
    // One insertion is one write: after a crash the store holds either the
    // old table or the new one.
    if (almacen) almacen->beginBatch();

    Highscore* tabla = tablaRecords[escenario][dificultad];
    for (int i = NUM_POSICIONES - 2; i >= posicion; --i)
        if (tabla[i].tiempo != 0) EscribirUnHS(escenario, dificultad, i + 1, tabla[i]);

    Highscore nueva;
    copiarNombre(nueva.nombre, sizeof nueva.nombre, nombre);
    nueva.tiempo = static_cast<float>(tiempo);
    EscribirUnHS(escenario, dificultad, posicion, nueva);

    if (tablaReordenada[escenario][dificultad]) {
        for (int p = 0; p < NUM_POSICIONES; ++p) EscribirUnHS(escenario, dificultad, p, tabla[p]);
        tablaReordenada[escenario][dificultad] = false;
    }
    // In the same write: a kill never leaves a record with another run's ghost.
    grabarFantasma(escenario, dificultad, posicion, tiempo);

    if (almacen) almacen->commitBatch();
}

bool Configuracion::fusionarConAlmacen() {
    SettingsStore* almacen = SettingsStore::instance();
    if (almacen == nullptr) return true;
    for (int e = 0; e < NUM_ESCENARIOS; ++e)
        for (int d = 0; d < NUM_DIFICULTADES; ++d)
            if (tablaCambiada[e][d] && !fusionarTabla(*almacen, e, d)) return false;
    descartarFantasmasDesplazados(*almacen);
    return true;
}

bool Configuracion::fusionarTabla(SettingsStore& almacen, int escenario, int dificultad) {
    // The file's table as it is now, in ranking order.
    std::vector<Highscore> fusion;
    Highscore leidas[NUM_POSICIONES];
    for (int p = 0; p < NUM_POSICIONES; ++p) {
        const Claves claves = construirClaves(ordenGrabacion[escenario], dificultad, p);
        if (!almacen.refresh(claves.nombre) || !almacen.refresh(claves.tiempo)) return false;
        leidas[p] = leerEntrada(almacen, claves, false);
        if (leidas[p].tiempo != 0) fusion.push_back(leidas[p]);
    }
    std::stable_sort(fusion.begin(), fusion.end(), [](const Highscore& a, const Highscore& b) {
        return a.tiempo < b.tiempo;
    });

    // Each entry of ours the file does not hold goes in by the ranking
    // rule: after every stored entry with the same time. Only an entry the
    // file held before can be one of the file's.
    const Highscore* conocidas = tablaConocida[escenario][dificultad];
    std::vector<bool> emparejada(fusion.size(), false);
    std::vector<bool> conocidaUsada(NUM_POSICIONES, false);
    std::vector<Highscore> nuestras;
    for (const Highscore& propia : tablaRecords[escenario][dificultad]) {
        if (propia.tiempo == 0) continue;
        const bool yaGrabada = emparejar(conocidas, NUM_POSICIONES, conocidaUsada, propia);
        if (!yaGrabada || !emparejar(fusion.data(), fusion.size(), emparejada, propia))
            nuestras.push_back(propia);
    }
    for (const Highscore& propia : nuestras) {
        auto sitio = std::upper_bound(
            fusion.begin(), fusion.end(), propia,
            [](const Highscore& a, const Highscore& b) { return a.tiempo < b.tiempo; });
        fusion.insert(sitio, propia);
    }
    if (fusion.size() > static_cast<size_t>(NUM_POSICIONES)) fusion.resize(NUM_POSICIONES);

    // The merged entries go first; below them the file keeps what it holds
    // (empty entries, untrusted ones), except a record that moved up.
    Highscore* tabla = tablaRecords[escenario][dificultad];
    for (int p = 0; p < NUM_POSICIONES; ++p) {
        const Claves claves = construirClaves(ordenGrabacion[escenario], dificultad, p);
        if (p < static_cast<int>(fusion.size())) {
            tabla[p] = fusion[p];
        } else {
            tabla[p] = leidas[p];
            if (tabla[p].tiempo == 0) continue;
            tabla[p].nombre[0] = '\0';
            tabla[p].tiempo = 0.0f;
        }
        almacen.setStringForKey(claves.nombre, tabla[p].nombre);
        almacen.setIntegerForKey(claves.tiempo, milisegundosEnteros(tabla[p].tiempo));
    }
    return true;
}

void Configuracion::recordarTablasGrabadas() {
    std::memcpy(tablaConocida, tablaRecords, sizeof tablaConocida);
}
