#include <cstring>

#include "core/Configuracion.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"

// The scene holds the whole tables: one row per course (NUM_CURSOS, which
// the tables are checked against), each row as the table's.
static_assert(sizeof(TolvoScene::plataformas) ==
                  TablasCursos::NUM_CURSOS * sizeof(TablasCursos::plataformas[0]),
              "the scene holds the whole platform table");
static_assert(sizeof(TolvoScene::barreras) ==
                  TablasCursos::NUM_CURSOS * sizeof(TablasCursos::barreras[0]),
              "the scene holds the whole barrier table");

void TolvoScene::inicializarVariables() {
    tiempoFinal = 0.0f;
    acumuladoClaxon = 0.0f;
    acumuladoMuestreo = 0.0f;
    zoomActivo = false;
    anuncioMostrado = false;
    acelerometroNotificado = false;
    modoVista = VISTA_JUEGO;

    std::memcpy(plataformas, TablasCursos::plataformas, sizeof(plataformas));
    // Barriers exist only in practice races; a timed race never reads them.
    if (configuracion->modoKids) {
        std::memcpy(barreras, TablasCursos::barreras, sizeof(barreras));
    }
}
