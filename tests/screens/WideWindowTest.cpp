/*
 * Checks screen layout in a 1280 by 720 window, where the scale fitting the design height is
 * smaller than the one covering the window. The fixture boots the game up to the menu; the tests
 * tap from there to a later screen and compare its rectangles and scales with formulas worked out
 * from the configuration. A screen is fetched only after the tap that leads to it.
 */
#include "ScreenTest.h"

#include "screens/HighScores.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"
#include "screens/SpriteEstirado.h"

namespace {

// A window wider than the design aspect: escala follows the height, the
// backgrounds cover the width.
class WideWindowTest : public ScreenTest {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.width = 1280;
        options.height = 720;
        game = std::make_unique<GameHarness>(options);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests run only with
        // the menu up and two different scales to tell apart.
        ASSERT_TRUE(game->advanceUntilScene("MenuPrincipal"));
        ASSERT_LT(cfg()->escala, cfg()->escalaRelleno);
    }

    // The image size times factor gives the expected size: a 200 by 100 image at 0.75 must measure
    // 150 by 75, within 0.01 for float rounding.
    void expectRect(const Rect& r, float x, float y, const Size& imagen, float factor) {
        EXPECT_NEAR(r.origin.x, x, 0.01);
        EXPECT_NEAR(r.origin.y, y, 0.01);
        EXPECT_NEAR(r.size.width, imagen.width * factor, 0.01);
        EXPECT_NEAR(r.size.height, imagen.height * factor, 0.01);
    }
};

}  // namespace

TEST_F(WideWindowTest, SelectionButtonsMixWindowAndDesignSizes) {
    tapRect(screen<MenuPrincipal>()->rectJugar);
    SelEscenario* sel = screen<SelEscenario>();
    ASSERT_NE(sel, nullptr);
    const Configuracion* c = cfg();
    const float s = c->escala, W = c->anchoPantalla, H = c->altoPantalla;
    const float DW = c->anchoDiseno, DH = c->altoDiseno;
    const Size volver = sel->spriteVolver->getContentSize();
    const Size musica = sel->spriteMusicaOn->getContentSize();
    const Size sonido = sel->spriteSonidoOn->getContentSize();
    const Size jugar = sel->spriteJugar->getContentSize();
    const Size scores = sel->spriteScores->getContentSize();
    const Size nivel = sel->spritesNivel[0]->getContentSize();
    const Size panel = sel->spritePanelEscenario->getContentSize();
    {
        SCOPED_TRACE("volver");
        expectRect(sel->rectVolver, 0.0098f * DW * s, 0.0065f * DH * s, volver, s);
    }
    {
        SCOPED_TRACE("musica");
        // The button's own width comes off along with the margin, so its right side stays 0.0098 *
        // DW * s from the window's edge.
        expectRect(sel->rectMusica, W - (0.0098f * DW + musica.width) * s, 0.0065f * DH * s,
                   musica, s);
    }
    {
        SCOPED_TRACE("sonido");
        expectRect(sel->rectSonido, W - (0.1221f * DW + sonido.width) * s, 0.0065f * DH * s,
                   sonido, s);
    }
    {
        SCOPED_TRACE("jugar follows the design height");
        // Here y is a bottom edge, with no half height taken off, and 0.75 shrinks image and
        // offset alike.
        expectRect(sel->rectJugar, 0.5f * W - 0.5f * jugar.width * s * 0.75f,
                   0.25f * DH * s * 0.75f, jugar, s * 0.75f);
    }
    {
        SCOPED_TRACE("scores");
        expectRect(sel->rectScores, 0.5f * W - 0.5f * scores.width * s * 0.75f,
                   0.45f * H - 0.5f * scores.height * s * 0.75f, scores, s * 0.75f);
    }
    {
        SCOPED_TRACE("nivel");
        expectRect(sel->rectNivel, 0.5f * W - 0.5f * nivel.width * s,
                   0.65f * H - 0.5f * nivel.height * s, nivel, s);
    }
    {
        SCOPED_TRACE("panels keep their image size");
        // Factor 1 leaves escala out. With W at 1280 the two centres fall on 217.6 and 1062.4,
        // mirrored about 640.
        expectRect(sel->rectPanelEscenario, 0.17f * W - 0.5f * panel.width,
                   0.5f * H - 0.5f * panel.height, panel, 1.0f);
        expectRect(sel->rectPanelMoneda, 0.83f * W - 0.5f * panel.width,
                   0.5f * H - 0.5f * panel.height, panel, 1.0f);
    }
    EXPECT_FLOAT_EQ(sel->spriteFondo->getScale(), c->escalaRelleno);
    EXPECT_FLOAT_EQ(sel->spriteFondo->getPosition().x, 0.5f * W + c->recorteX);
    EXPECT_FLOAT_EQ(sel->spriteFondo->getPosition().y, 0.5f * H + c->recorteY);
}

// The table panel spans the covering width while its height follows escala.
TEST_F(WideWindowTest, HighScoresPanelStretchesAcross) {
    tapRect(screen<MenuPrincipal>()->rectJugar);
    tapRect(screen<SelEscenario>()->rectScores);
    HighScores* hs = screen<HighScores>();
    ASSERT_NE(hs, nullptr);
    EXPECT_FLOAT_EQ(hs->spritePanel->getScale(), cfg()->escala);
    // The stretch is therefore escalaRelleno / escala: scales of 0.9 and 1.2 would give 1.33.
    EXPECT_FLOAT_EQ(hs->spritePanel->getScale() * hs->spritePanel->getEstiramientoX(),
                    cfg()->escalaRelleno);
    // Drawing it goes through the stretched box.
    EXPECT_TRUE(game->screenshot(game->dataDir() + "/highscores.png"));
}
