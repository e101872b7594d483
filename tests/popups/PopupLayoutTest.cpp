// Layout of the pause, game-over and congratulations popups: children in
// drawing order, their centres, scales and font sizes, the button
// rectangles, the dimming colour, and that each is built hidden and passive.
#include <vector>

#include "PopupFixture.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "popups/PopupCongrat.h"
#include "popups/PopupGameover.h"
#include "popups/PopupPause.h"

namespace {

// With W at 1000 and H at 500, the fractions 0.35 and 0.43 mean a centre at (350, 215); unequal
// sides also make a layout that mixes up the axes fail.
const float W = 1000.0f;
const float H = 500.0f;

// One expected child: an image file or a label text, its centre as fractions
// of the window, and for labels the point sizes at escala 0.75 and 1.
struct Hijo {
    const char* nombre;
    bool texto;
    float fx, fy;
    // The expected 37 at escala 0.75 is 50 x 0.75 = 37.5 without its fraction, while 40 x 0.75
    // gives exactly 30; image rows hold 0 here because comprobarHijos reads these two only when
    // texto is set.
    int puntos075, puntos1;
};

const std::vector<Hijo> HIJOS_PAUSA = {
    {"PX-KT-GFondoPop-Up.png", false, 0.5f, 0.5f, 0, 0},
    {"PAUSE", true, 0.5f, 0.6f, 37, 50},
    {"PX-KT-IVolver.png", false, 0.35f, 0.43f, 0, 0},
    {"PX-KT-IReinciar.png", false, 0.5f, 0.43f, 0, 0},
    {"PX-KT-IPlay.png", false, 0.65f, 0.43f, 0, 0},
};

const std::vector<Hijo> HIJOS_GAMEOVER = {
    {"PX-KT-GFondoPop-Up.png", false, 0.5f, 0.5f, 0, 0},
    {"GAME OVER", true, 0.5f, 0.6f, 37, 50},
    {"PX-KT-IVolver.png", false, 0.42f, 0.43f, 0, 0},
    {"PX-KT-IReinciar.png", false, 0.58f, 0.43f, 0, 0},
};

const std::vector<Hijo> HIJOS_CONGRAT = {
    {"PX-KT-GFondoPop-Up-Congrat.png", false, 0.5f, 0.56f, 0, 0},
    {"CONGRATULATIONS!", true, 0.5f, 0.62f, 30, 40},
    {"", true, 0.5f, 0.72f, 37, 50},
    {"PX-KT-IVolver.png", false, 0.35f, 0.43f, 0, 0},
    {"PX-KT-IReinciar.png", false, 0.5f, 0.43f, 0, 0},
    {"PX-KT-IPlay.png", false, 0.65f, 0.43f, 0, 0},
};

// Runs each popup check once per escala. The parameter goes into the configuration before a popup
// is built, and the same value is used through e() to work out the expected scales and sizes.
class PopupLayoutTest : public PopupFixture, public ::testing::WithParamInterface<float> {
protected:
    void SetUp() override {
        // The base SetUp creates config, which ajustar writes to, so it has to run first.
        PopupFixture::SetUp();
        ajustar(GetParam(), W, H);
    }

    float e() const { return GetParam(); }

    void comprobarHijos(ColorLayer* popup, const std::vector<Hijo>& esperados) {
        const std::vector<Node*> hijos = popup->getChildren();
        ASSERT_EQ(hijos.size(), esperados.size());
        for (std::size_t i = 0; i < hijos.size(); ++i) {
            const Hijo& h = esperados[i];
            SCOPED_TRACE(testing::Message() << "child " << i << " " << h.nombre);
            EXPECT_NEAR(hijos[i]->getPosition().x, h.fx * W, 1e-3);
            EXPECT_NEAR(hijos[i]->getPosition().y, h.fy * H, 1e-3);
            EXPECT_TRUE(hijos[i]->isVisible());
            // The two kinds show escala differently: a label through its point size, a sprite
            // through its scale factor.
            if (h.texto) {
                auto* etiqueta = dynamic_cast<TextLabel*>(hijos[i]);
                ASSERT_NE(etiqueta, nullptr);
                EXPECT_EQ(etiqueta->getString(), h.nombre);
                EXPECT_EQ(etiqueta->getFontFile(), "PX-KT-FChalkduster.ttf");
                // Any escala other than exactly 1 takes puntos075, so a further value in the
                // Escalas suite would need its own column in Hijo.
                EXPECT_EQ(etiqueta->getPointSize(), e() == 1.0f ? h.puntos1 : h.puntos075);
                const Color c = etiqueta->getColor();
                EXPECT_EQ(c.r, 56);
                EXPECT_EQ(c.g, 56);
                EXPECT_EQ(c.b, 56);
            } else {
                auto* sprite = dynamic_cast<Sprite*>(hijos[i]);
                ASSERT_NE(sprite, nullptr);
                EXPECT_EQ(sprite->getFile(), h.nombre);
                EXPECT_FLOAT_EQ(sprite->getScale(), e());
            }
        }
    }

    // A button's rectangle is its image on screen: centred on the sprite and
    // as large as the image times escala.
    void comprobarBoton(const Sprite* boton, const Rect& rect, float fx, float fy) {
        const Size tam = boton->getContentSize();
        // An image of zero width would let an empty rectangle pass the width check below, so it is
        // ruled out first.
        ASSERT_GT(tam.width, 0.0f);
        EXPECT_NEAR(rect.getMidX(), fx * W, 1e-3);
        EXPECT_NEAR(rect.getMidY(), fy * H, 1e-3);
        EXPECT_NEAR(rect.size.width, tam.width * e(), 1e-3);
        EXPECT_NEAR(rect.size.height, tam.height * e(), 1e-3);
        EXPECT_NEAR(boton->getPosition().x, rect.getMidX(), 1e-3);
        EXPECT_NEAR(boton->getPosition().y, rect.getMidY(), 1e-3);
    }

    // Hidden, never touch-enabled, dimming the whole window.
    void comprobarCapa(const ColorLayer* popup) {
        EXPECT_FALSE(popup->isVisible());
        EXPECT_FALSE(popup->isTouchEnabled());
        EXPECT_FALSE(popup->isAccelerometerEnabled());
        EXPECT_FALSE(popup->isUpdateScheduled());
        const Color c = popup->getColor();
        EXPECT_EQ(c.r, 0);
        EXPECT_EQ(c.g, 0);
        EXPECT_EQ(c.b, 0);
        // Alpha 150 of 255 is about 59 percent black, so the scene behind still shows through.
        EXPECT_EQ(c.a, 150);
        EXPECT_FLOAT_EQ(popup->getContentSize().width, W);
        EXPECT_FLOAT_EQ(popup->getContentSize().height, H);
    }
};

TEST_P(PopupLayoutTest, Pause) {
    PopupPause* popup = construir<PopupPause>();
    comprobarCapa(popup);
    comprobarHijos(popup, HIJOS_PAUSA);
    const std::vector<Node*> hijos = popup->getChildren();
    // File names were checked by position above; comparing pointers now ties each member to its
    // position, so spriteVolver and spriteReiniciar cannot be exchanged unnoticed.
    EXPECT_EQ(popup->spriteVolver, hijos[2]);
    EXPECT_EQ(popup->spriteReiniciar, hijos[3]);
    EXPECT_EQ(popup->spritePlay, hijos[4]);
    comprobarBoton(popup->spriteVolver, popup->rectVolver, 0.35f, 0.43f);
    comprobarBoton(popup->spriteReiniciar, popup->rectReiniciar, 0.5f, 0.43f);
    comprobarBoton(popup->spritePlay, popup->rectPlay, 0.65f, 0.43f);
}

TEST_P(PopupLayoutTest, Gameover) {
    PopupGameover* popup = construir<PopupGameover>();
    comprobarCapa(popup);
    comprobarHijos(popup, HIJOS_GAMEOVER);
    const std::vector<Node*> hijos = popup->getChildren();
    EXPECT_EQ(popup->spriteVolver, hijos[2]);
    EXPECT_EQ(popup->spriteReiniciar, hijos[3]);
    // With two buttons, the places lie 0.08 either side of the centre, at x 420 and 580.
    comprobarBoton(popup->spriteVolver, popup->rectVolver, 0.42f, 0.43f);
    comprobarBoton(popup->spriteReiniciar, popup->rectReiniciar, 0.58f, 0.43f);
}

TEST_P(PopupLayoutTest, Congrat) {
    PopupCongrat* popup = construir<PopupCongrat>();
    comprobarCapa(popup);
    comprobarHijos(popup, HIJOS_CONGRAT);
    const std::vector<Node*> hijos = popup->getChildren();
    // The result label stands between the title and the buttons, so the button indices are one
    // higher than in the pause popup.
    EXPECT_EQ(popup->etiquetaPuntuacion, hijos[2]);
    EXPECT_EQ(popup->spriteVolver, hijos[3]);
    EXPECT_EQ(popup->spriteReiniciar, hijos[4]);
    EXPECT_EQ(popup->spritePlay, hijos[5]);
    EXPECT_STREQ(popup->textoPuntuacion, "");
    comprobarBoton(popup->spriteVolver, popup->rectVolver, 0.35f, 0.43f);
    comprobarBoton(popup->spriteReiniciar, popup->rectReiniciar, 0.5f, 0.43f);
    comprobarBoton(popup->spritePlay, popup->rectPlay, 0.65f, 0.43f);
}

INSTANTIATE_TEST_SUITE_P(Escalas, PopupLayoutTest, ::testing::Values(0.75f, 1.0f));

using PopupCongratTest = PopupFixture;

// One popup takes every case in turn, so text left over from a longer case would show in the next
// shorter one.
TEST_F(PopupCongratTest, ResultTextReplacesTheLastOne) {
    ajustar(0.75f, W, H);
    PopupCongrat* popup = construir<PopupCongrat>();
    struct Caso {
        const char* dado;
        const char* mostrado;
    };
    // "Time: 01:07.35" has 14 bytes and fits; "Time: 100:07.355" has 16 and loses its final 5. The
    // null case follows a full line, so it shows that null clears the text.
    const Caso casos[] = {
        {"NICE JOB!!", "NICE JOB!!"},
        {"Time: 01:07.35", "Time: 01:07.35"},
        {"", ""},
        // The line holds 15 bytes; a longer text is cut, never overrun.
        {"Time: 100:07.355", "Time: 100:07.35"},
        {nullptr, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mostrado);
        popup->actualizarScore(c.dado);
        // Both the stored text and the label are checked, since a cut or a clearing has to reach
        // the screen too.
        EXPECT_STREQ(popup->textoPuntuacion, c.mostrado);
        EXPECT_EQ(popup->etiquetaPuntuacion->getString(), c.mostrado);
    }
}

}  // namespace
