/*
 * Drives the credits screen by touch and checks that its two switch squares change the settings,
 * log the expected sounds and carry the music state back to the menu. The fixture boots a first
 * game just to measure the intro image, then a second one that it walks from the menu into the
 * credits. Each test so starts on the credits with an empty log, and empties it again before a tap
 * whose sounds are compared on their own.
 */
#include "ScreenTest.h"

#include "screens/Creditos.h"
#include "screens/Intro.h"
#include "screens/MenuPrincipal.h"

namespace {

// The credits on a window the size of the intro's first image, so that the
// design area fits at escala 1.
class CreditosTest : public ScreenTest {
protected:
    void SetUp() override {
        Size intro;
        {
            // The inner block ends the probe before the game under test is built, and only the
            // copied size outlives it.
            GameHarness probe;
            Intro* layer = probe.runningLayer<Intro>();
            ASSERT_NE(layer, nullptr);
            intro = layer->spriteIntro1->getContentSize();
        }
        HarnessOptions options;
        options.width = static_cast<int>(intro.width);
        options.height = static_cast<int>(intro.height);
        game = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game->advanceUntilScene("MenuPrincipal"));
        tapRect(screen<MenuPrincipal>()->rectAbout);
        ASSERT_EQ(game->screenName(), "Creditos");
        game->clearLog();
    }
};

}  // namespace

// Both switch squares exclude their edges.
TEST_F(CreditosTest, SwitchSquaresHaveStrictEdges) {
    // The points below are absolute. The squares are placed from the right edge, so at width 1024
    // the sound square is centred on x 1024 - 346 = 678 and the music square on 1024 - 106 = 918,
    // each reaching 96 to either side.
    if (cfg()->escala != 1.0f || cfg()->anchoPantalla != 1024.0f) {
        GTEST_SKIP() << "the intro image is not 1024 wide";
    }
    struct Case {
        float x, y;
        bool sonido, musica;
    };
    const Case cases[] = {
        {582, 100, false, false},   {582.5f, 100, true, false}, {773.5f, 100, true, false},
        {774, 100, false, false},   {700, 10, false, false},    {700, 10.5f, true, false},
        {700, 201.5f, true, false}, {700, 202, false, false},   {822, 100, false, false},
        {822.5f, 100, false, true}, {1013.5f, 100, false, true}, {1014, 100, false, false},
        {900, 10, false, false},    {900, 202, false, false},   {900, 201.5f, false, true},
        {798, 100, false, false},
    };
    Creditos* creditos = screen<Creditos>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(creditos->enCuadroSonido(Point(c.x, c.y)), c.sonido);
        EXPECT_EQ(creditos->enCuadroMusica(Point(c.x, c.y)), c.musica);
        // Switches stay flipped from one case to the next, so the result is compared with the
        // state just before the tap, and a miss must leave both settings alone.
        const bool sonidoAntes = cfg()->sonidoActivo;
        const bool musicaAntes = cfg()->musicaActiva;
        game->tap(c.x, c.y);
        EXPECT_EQ(cfg()->sonidoActivo, c.sonido ? !sonidoAntes : sonidoAntes);
        EXPECT_EQ(cfg()->musicaActiva, c.musica ? !musicaAntes : musicaAntes);
        EXPECT_EQ(game->screenName(), "Creditos");
    }
}

TEST_F(CreditosTest, SoundSquareSwitchesOffSilentlyAndOnWithAClick) {
    Creditos* creditos = screen<Creditos>();
    const float e = cfg()->escala;
    const Point centro(cfg()->anchoPantalla - 346 * e, 106 * e);
    ASSERT_TRUE(creditos->enCuadroSonido(centro));
    game->tap(centro.x, centro.y);
    EXPECT_FALSE(cfg()->sonidoActivo);
    EXPECT_EQ(soundLines(), std::vector<std::string>{"sound stopAll"});
    game->clearLog();
    game->tap(centro.x, centro.y);
    EXPECT_TRUE(cfg()->sonidoActivo);
    EXPECT_EQ(soundLines(), std::vector<std::string>{"sound play PX-KT-STecla.ogg"});
}

TEST_F(CreditosTest, MusicSquarePausesAndTheMenuShowsItOff) {
    Creditos* creditos = screen<Creditos>();
    const float e = cfg()->escala;
    const Point centro(cfg()->anchoPantalla - 106 * e, 106 * e);
    ASSERT_TRUE(creditos->enCuadroMusica(centro));
    game->tap(centro.x, centro.y);
    EXPECT_FALSE(cfg()->musicaActiva);
    EXPECT_EQ(soundLines(), (std::vector<std::string>{"sound play PX-KT-STecla.ogg",
                                                      "sound pauseMusic"}));
    // This touch leads to the menu because entering from there left the menu's id in
    // pantallaAnterior.
    tapRect(creditos->rectVolver);
    MenuPrincipal* menu = screen<MenuPrincipal>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(shown(menu->spriteMusicaOff));
    EXPECT_FALSE(shown(menu->spriteMusicaOn));
    game->clearLog();
    tapRect(menu->rectAbout);
    game->tap(centro.x, centro.y);
    EXPECT_TRUE(cfg()->musicaActiva);
    // The log also holds the click of the about button, so only its last line is compared.
    EXPECT_EQ(soundLines().back(), "sound resumeMusic");
}
