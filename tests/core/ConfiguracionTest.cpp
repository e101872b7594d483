/*
 * Checks the shared game state that a Configuracion holds: the scale and margin values it works
 * out for a window, its launch state, the keyboard string and the sound requests it makes. A test
 * builds a TempFolder, then a CoreWorld on it, then the Configuracion. That order matters because
 * the constructor already takes the window size from the scene manager and the records from the
 * store. The graphic values come later, from iniciaVarGraficos, which reads the design size set
 * just before the call. Sounds are checked through the world's log, so nothing has to be heard.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "CoreWorld.h"
#include "core/Configuracion.h"

namespace {

// One window shape: ventana and the intro size go in, the remaining numbers are what
// iniciaVarGraficos must leave behind.
struct Ajuste {
    const char* que;
    Size ventana;
    float anchoIntro, altoIntro;
    float escala, escalaZoom, margenX, margenY, escalaRelleno, recorteX, recorteY;
};

// escala is the smaller window/design ratio and escalaRelleno the larger. For 1920x1080 they are
// 1080/768 = 1.40625 and 1920/1024 = 1.875. The fitted picture is 1440 wide, which leaves (1920 -
// 1440) / 2 = 240 at the sides; the filling one is 1440 high, which cuts (1440 - 1080) / 2 = 180.
const Ajuste kAjustes[] = {
    {"design size", {1024, 768}, 1024, 768, 1, 1, 0, 0, 1, 0, 0},
    {"design aspect, half size", {512, 384}, 1024, 768, 0.5f, 1, 0, 0, 0.5f, 0, 0},
    {"wider than the design", {1920, 1080}, 1024, 768, 1.40625f, 1, 240, 0, 1.875f, 0, 180},
    {"taller than the design", {768, 1024}, 1024, 768, 0.75f, 1, 0, 224, 1024.0f / 768.0f,
     (1024.0f * (1024.0f / 768.0f) - 768.0f) / 2.0f, 0},
    // A tie takes H / h0; the intro width only enters the first ratio.
    {"small window, intro 1000 wide", {400, 300}, 1000, 750, 0.4f, 0.8f,
     (400.0f - 1024.0f * 0.4f) / 2.0f, 0, 300.0f / 750.0f,
     (1024.0f * (300.0f / 750.0f) - 400.0f) / 2.0f, 0},
};

TEST(ConfiguracionTest, FitValuesForWindowShapes) {
    for (const Ajuste& a : kAjustes) {
        SCOPED_TRACE(a.que);
        TempFolder carpeta;
        CoreWorld world(carpeta.path(), a.ventana);
        Configuracion c;
        EXPECT_EQ(c.anchoPantalla, a.ventana.width);
        EXPECT_EQ(c.altoPantalla, a.ventana.height);
        c.anchoDiseno = a.anchoIntro;
        c.altoDiseno = a.altoIntro;
        c.iniciaVarGraficos();
        EXPECT_FLOAT_EQ(c.escala, a.escala);
        EXPECT_FLOAT_EQ(c.escalaZoom, a.escalaZoom);
        // The width is reset to 1024 while the height stays as given. In the last row the ratio
        // therefore uses 1000 but the centring uses 1024, and the margin turns negative: (400 -
        // 409.6) / 2 = -4.8.
        EXPECT_EQ(c.anchoDiseno, 1024.0f);
        EXPECT_EQ(c.altoDiseno, a.altoIntro);
        EXPECT_EQ(c.escalaCurso, 0.5f);
        EXPECT_FLOAT_EQ(c.margenX, a.margenX);
        EXPECT_FLOAT_EQ(c.margenY, a.margenY);
        EXPECT_FLOAT_EQ(c.escalaRelleno, a.escalaRelleno);
        // The crop is a small difference of larger floats, so the rounding error is too big for a
        // comparison in float steps.
        EXPECT_NEAR(c.recorteX, a.recorteX, 1e-3);
        EXPECT_NEAR(c.recorteY, a.recorteY, 1e-3);
    }
}

TEST(ConfiguracionTest, ZoomScaleDoublesOnlyBelowOneHalf) {
    // 383 / 768 is about 0.4987 and doubles to 0.9974. At 0.5 doubling gives 1 as well, so the
    // zoom has no jump at the limit.
    const struct {
        float alto, escala, zoom;
    } casos[] = {{307.2f, 0.4f, 0.8f}, {383.0f, 383.0f / 768.0f, 2 * (383.0f / 768.0f)},
                 {384.0f, 0.5f, 1.0f}, {1536.0f, 2.0f, 1.0f}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.alto);
        TempFolder carpeta;
        // A width of 4096 gives a ratio of 4, so the height decides the scale in every case.
        CoreWorld world(carpeta.path(), Size(4096, caso.alto));
        Configuracion c;
        c.anchoDiseno = 1024;
        c.altoDiseno = 768;
        c.iniciaVarGraficos();
        EXPECT_FLOAT_EQ(c.escala, caso.escala);
        EXPECT_FLOAT_EQ(c.escalaZoom, caso.zoom);
    }
}

TEST(ConfiguracionTest, LaunchStateIgnoresThePreviousRun) {
    TempFolder carpeta;
    CoreWorld world(carpeta.path());
    {
        // The inner block destroys the first object before the second is built on the same store.
        // Only the record may pass from one to the other.
        Configuracion anterior;
        anterior.dificultad = 2;
        anterior.escenario = 5;
        anterior.moneda = 3;
        anterior.sonidoActivo = false;
        anterior.musicaActiva = false;
        anterior.GrabarNuevoHS("ANA", 45000, 5, 2, 0);
    }
    Configuracion c;
    EXPECT_EQ(c.dificultad, 0);
    EXPECT_EQ(c.escenario, 0);
    EXPECT_EQ(c.moneda, 0);
    EXPECT_TRUE(c.sonidoActivo);
    EXPECT_TRUE(c.musicaActiva);
    EXPECT_TRUE(c.musicaPendiente);
    EXPECT_EQ(c.pantallaAnterior, 0);
    EXPECT_EQ(c.escenaCarrera, nullptr);
    EXPECT_NE(c.puenteHost, nullptr);
    // The indexes are course, difficulty and position, the same order as the last three arguments
    // of GrabarNuevoHS.
    EXPECT_EQ(c.tablaRecords[5][2][0].tiempo, 45000.0f);
    const int orden[8] = {0, 1, 2, 3, 6, 4, 7, 5};
    EXPECT_EQ(std::memcmp(c.ordenGrabacion, orden, sizeof orden), 0);
    EXPECT_EQ(c.rectPanelRecord.size.width, 0.0f);
    EXPECT_EQ(c.rectTeclado.size.height, 0.0f);
}

TEST(ConfiguracionTest, KeyboardBytes) {
    TempFolder carpeta;
    CoreWorld world(carpeta.path());
    Configuracion c;
    const std::string esperado =
        "QWERTYUIOPASDFGHJKL  ZXCVBNM"
        "qwertyuiopasdfghjkl  zxcvbnm"
        "1234567890-/*._:;()& #@+\"?!\xC3\xA7";
    // Two rows of 28 bytes and one of 29: the last letter takes two bytes in UTF-8.
    ASSERT_EQ(esperado.size(), 85u);
    EXPECT_EQ(std::string(c.teclado, 85), esperado);
    EXPECT_EQ(c.teclado[85], '\0');
    EXPECT_EQ(c.teclado[19], ' ');
    EXPECT_EQ(c.teclado[47], ' ');
    EXPECT_EQ(c.teclado[76], ' ');
}

TEST(ConfiguracionTest, SoundCatalogue) {
    const char* const archivos[] = {
        "PX-KT-STecla.ogg",   "PX-KT-STecla.ogg", "PX-KT-SClaxon.ogg",  nullptr,
        "PX-KT-SCaida.ogg",   "PX-KT-SFrenazo.ogg", nullptr,            "PX-KT-SAcelera.ogg",
        "PX-KT-SStart.ogg",   "PX-KT-SMeta.ogg",  "PX-KT-SDerrape.ogg", "PX-KT-SExplosion.ogg",
    };
    TempFolder carpeta;
    CoreWorld world(carpeta.path());
    Configuracion c;
    // Runs past both ends on purpose: -1, 12 and 13 must request nothing, just like 3 and 6, which
    // have no file.
    for (int id = -1; id <= 13; ++id) {
        SCOPED_TRACE(id);
        world.log.clear();
        c.reproducirSonido(static_cast<Configuracion::tipos_sonido>(id));
        const bool tiene = id >= 0 && id <= 11 && archivos[id] != nullptr;
        ASSERT_EQ(world.log.sounds().size(), tiene ? 1u : 0u);
        if (!tiene) continue;
        EXPECT_EQ(world.log.sounds()[0].action, "play");
        EXPECT_EQ(world.log.sounds()[0].file, archivos[id]);
        EXPECT_FALSE(world.log.sounds()[0].loop);
    }

    world.log.clear();
    c.sonidoActivo = false;
    for (int id = 0; id <= 11; ++id) c.reproducirSonido(static_cast<Configuracion::tipos_sonido>(id));
    EXPECT_TRUE(world.log.sounds().empty());
}

}  // namespace
