// The ghosts of the record tables: the run of each position-0 record, kept
// in the store beside the tables and written in the same write as the
// record.

#include <cmath>
#include <cstdio>
#include <utility>

#include "core/Configuracion.h"
#include "engine/SettingsStore.h"
#include "race/TablasCursos.h"

namespace {

// How far from the course's start a ghost's first point may be, course units.
const float DISTANCIA_SALIDA = 1.0f;

// Shares its prefix with the table's record keys but has no position or letter: recording number 3
// at difficulty 1 gives "SCO03-01".
std::string claveFantasma(int numeroGrabacion, int dificultad) {
    char clave[32];
    std::snprintf(clave, sizeof clave, "SCO%02d-%02d", numeroGrabacion, dificultad);
    return clave;
}

bool dentro(int escenario, int dificultad) {
    return escenario >= 0 && escenario < Configuracion::NUM_ESCENARIOS && dificultad >= 0 &&
           dificultad < Configuracion::NUM_DIFICULTADES;
}

// A time of 0 marks an empty entry, which owns no ghost. Time and name must both match, so an
// equal time under another name is refused.
bool esDelRecord(const Configuracion::Highscore& record, int tiempo, const std::string& nombre) {
    return record.tiempo != 0 && static_cast<int>(record.tiempo) == tiempo &&
           nombre == record.nombre;
}

// front() needs at least one point; decodificar() guarantees that by refusing a count of zero.
bool saleDeLaSalida(const Fantasma& fantasma, int escenario) {
    const Fantasma::Punto& salida = fantasma.puntos.front();
    return std::fabs(Fantasma::unidades(salida.x) - TablasCursos::xInicial[escenario]) <=
               DISTANCIA_SALIDA &&
           std::fabs(Fantasma::unidades(salida.y) - TablasCursos::Y_INICIAL) <= DISTANCIA_SALIDA;
}

}  // namespace

// Returns true only for a ghost that decodes, begins at the course's start and belongs to the
// current position 0. On false, fantasma is left untouched, because decoding goes into a local
// object.
bool Configuracion::LeerFantasma(int escenario, int dificultad, Fantasma& fantasma) {
    SettingsStore* almacen = SettingsStore::instance();
    if (almacen == nullptr || !dentro(escenario, dificultad)) return false;
    const Highscore& record = tablaRecords[escenario][dificultad][0];
    if (record.tiempo == 0) return false;

    const std::string clave = claveFantasma(ordenGrabacion[escenario], dificultad);
    SettingsStore::Run fila;
    const SettingsStore::RunRead lectura = almacen->getRun(clave, fila);
    // A record with no stored ghost is not reported as a problem.
    if (lectura == SettingsStore::RunRead::None) return false;

    // Doubles as the failure flag: decodificar() sets it when it fails, and the start test then is
    // skipped, so its reason is kept.
    const char* problema = nullptr;
    Fantasma leido;
    if (lectura == SettingsStore::RunRead::Unreadable) {
        problema = "unreadable";
    } else if (fila.format != Fantasma::FORMATO) {
        problema = "another format";
    } else if (leido.decodificar(fila.bytes, problema) && !saleDeLaSalida(leido, escenario)) {
        problema = "away from the start";
    }
    if (problema != nullptr) {
        almacen->noteIgnored("ghost " + clave, problema);
        almacen->reportIgnored();
        return false;
    }
    // The ghost of a record pushed down (or of a table edited by hand) is
    // not the best run any more.
    if (!esDelRecord(record, leido.tiempo, leido.nombre)) return false;
    fantasma = std::move(leido);
    return true;
}

// Holds one run at a time, replacing the previous one, until grabarFantasma() claims it by
// scenario, difficulty and time.
void Configuracion::guardarRecorrido(int escenario, int dificultad, Fantasma carrera) {
    recorrido = std::move(carrera);
    escenarioRecorrido = escenario;
    dificultadRecorrido = dificultad;
}

// GrabarNuevoHS() calls this inside its batch, after the new entry is in tablaRecords; the name
// read below depends on that order.
void Configuracion::grabarFantasma(int escenario, int dificultad, int posicion, int tiempo) {
    const bool delRecord = posicion == 0 && escenario == escenarioRecorrido &&
                           dificultad == dificultadRecorrido && recorrido.tiempo == tiempo &&
                           !recorrido.puntos.empty();
    SettingsStore* almacen = SettingsStore::instance();
    if (delRecord && almacen != nullptr) {
        // The name comes from the table, not the typed text: copiarNombre() may have repaired or
        // cut it, and esDelRecord() later compares it with the table's.
        recorrido.nombre = tablaRecords[escenario][dificultad][0].nombre;
        SettingsStore::Run fila;
        fila.format = Fantasma::FORMATO;
        fila.bytes = recorrido.codificar();
        almacen->setRun(claveFantasma(ordenGrabacion[escenario], dificultad), fila);
        fantasmaPorGrabar[escenario][dificultad] = true;
        // Time and name are copied because recorrido is emptied below, while
        // descartarFantasmasDesplazados() still needs them.
        tiempoFantasma[escenario][dificultad] = recorrido.tiempo;
        nombreFantasma[escenario][dificultad] = recorrido.nombre;
    }
    // One run stores one ghost at most.
    if (posicion >= 0) {
        recorrido = Fantasma();
        // No valid table has index -1, so the emptied run cannot match a later record.
        escenarioRecorrido = dificultadRecorrido = -1;
    }
}

// Runs after the changed tables are merged with the store, when position 0 may belong to someone
// else. If our 61000 ms record meets a stored 60500, ours moves down and its ghost is dropped; on
// a tie the merge also puts ours second.
void Configuracion::descartarFantasmasDesplazados(SettingsStore& almacen) {
    for (int e = 0; e < NUM_ESCENARIOS; ++e)
        for (int d = 0; d < NUM_DIFICULTADES; ++d) {
            if (!fantasmaPorGrabar[e][d]) continue;
            if (esDelRecord(tablaRecords[e][d][0], tiempoFantasma[e][d], nombreFantasma[e][d]))
                continue;
            almacen.dropRun(claveFantasma(ordenGrabacion[e], d));
            fantasmaPorGrabar[e][d] = false;
        }
}
