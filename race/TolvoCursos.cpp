#include <cstring>

#include "core/Configuracion.h"
#include "race/TablasCursos.h"
#include "race/TolvoScene.h"

static_assert(sizeof(TolvoScene::plataformas) == sizeof(TablasCursos::plataformas),
              "the scene holds the whole platform table");
static_assert(sizeof(TolvoScene::barreras) == sizeof(TablasCursos::barreras),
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
