#include "ScreenTest.h"

#include "screens/BestScores.h"
#include "screens/HighScores.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"

namespace {

class FontSizeTest : public ScreenTest {
protected:
    enum Texto { FILA_HIGHSCORES, NOMBRE_BESTSCORES, PRACTICA_SELECCION };

    // Opens the screen that shows the text and returns its point size.
    int puntos(Texto texto) {
        MenuPrincipal* menu = screen<MenuPrincipal>();
        switch (texto) {
        case FILA_HIGHSCORES: {
            tapRect(menu->rectJugar);
            tapRect(screen<SelEscenario>()->rectScores);
            HighScores* hs = screen<HighScores>();
            return hs != nullptr ? hs->etiquetasNombre[0]->getPointSize() : -1;
        }
        case NOMBRE_BESTSCORES: {
            tapRect(menu->rectScores);
            BestScores* bs = screen<BestScores>();
            return bs != nullptr ? bs->etiquetasNombre[0][0]->getPointSize() : -1;
        }
        case PRACTICA_SELECCION: {
            tapRect(menu->rectKids);
            TextLabel* practica = game->findLabel("PRACTICE");
            return practica != nullptr ? practica->getPointSize() : -1;
        }
        }
        return -1;
    }
};

}  // namespace

// At these scales a size worked out in float and the same size worked out
// in double truncate to different whole points. The high-score rows are
// sized in float; the selection and best-scores texts in double.
TEST_F(FontSizeTest, SizesTruncateInTheirOwnPrecision) {
    struct Caso {
        const char* nombre;
        Texto texto;
        float escala;
        int puntos;
    };
    const Caso casos[] = {
        // 1.05714285 x 70 x 0.5: 37 in float, 36.99... in double.
        {"high-score row", FILA_HIGHSCORES, 1.05714285f, 37},
        // 0.25454545 x 55 x 0.5: 6.99... in double, 7 in float.
        {"best-scores name", NOMBRE_BESTSCORES, 0.25454545f, 6},
        // 0.175 x 80 x 0.5: 6.99... in double, 7 in float.
        {"practice label", PRACTICA_SELECCION, 0.174999997f, 6},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        reboot();
        cfg()->escala = c.escala;
        EXPECT_EQ(puntos(c.texto), c.puntos);
    }
}
