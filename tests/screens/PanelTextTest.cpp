// The panels' art holds their text: at every window size the tests use, the
// box of each label on the race's HUD panel and on the score panels lies on
// the panel's inner screen, never on its frame or past it, with the longest
// texts the labels can get (a 999-minute time, ten-letter names, "Medium").
// The labels' places and sizes are the game's; the pictures are checked
// pixel by pixel where the boxes' edges fall.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/Configuracion.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "race/TolvoScene.h"
#include "screens/BestScores.h"
#include "screens/HighScores.h"
#include "screens/SpriteEstirado.h"
#include "tests/assets/Image.h"
#include "tests/support/GameHarness.h"

namespace {

struct WindowSize {
    int width, height;
};
const WindowSize kSizes[] = {{1024, 768}, {800, 480}, {960, 720}};

// The panels' frames are orange, light to dark; their screens are cream or
// dark brown, with paler bands.
bool framePixel(const std::uint8_t* p) {
    const double r = p[0] / 255.0, g = p[1] / 255.0, b = p[2] / 255.0;
    const double high = std::max({r, g, b}), low = std::min({r, g, b});
    if (high < 0.45 || high - low < 0.55 * high || high != r) {
        return false;
    }
    const double hue = 60.0 * (g - b) / (high - low);
    return hue >= 10.0 && hue <= 50.0;
}

// "" when the label's box lies on the panel's screen; else where it leaves
// it. A plate all of one colour (a name banner) has no frame to keep off:
// the box need only lie on it.
std::string crossing(const TextLabel* label, const Sprite* panel, float stretchX, const Image& art,
                     bool framed) {
    const Point centre = GameHarness::worldCentre(panel);
    const float sx = panel->getScale() * stretchX, sy = panel->getScale();
    const Point at = GameHarness::worldCentre(label);
    const Size size = label->getContentSize();
    const float halfW = size.width * label->getScale() / 2, halfH = size.height * label->getScale() / 2;
    auto check = [&](float wx, float wy) -> std::string {
        const double ax = (wx - centre.x) / sx + art.width() / 2.0;
        const double ay = art.height() / 2.0 - (wy - centre.y) / sy;
        const int x = static_cast<int>(std::floor(ax)), y = static_cast<int>(std::floor(ay));
        char where[96];
        std::snprintf(where, sizeof where, "at art pixel (%d, %d)", x, y);
        if (x < 0 || y < 0 || x >= art.width() || y >= art.height() || art.alpha(x, y) < 255) {
            return std::string("past the panel ") + where;
        }
        return framed && framePixel(art.at(x, y)) ? std::string("on the frame ") + where : "";
    };
    // Every half art pixel along the four edges.
    const float step = 0.5f * std::min(sx, sy);
    for (float d = -halfW; d <= halfW; d += step) {
        for (float y : {at.y - halfH, at.y + halfH}) {
            const std::string why = check(at.x + d, y);
            if (!why.empty()) return why;
        }
    }
    for (float d = -halfH; d <= halfH; d += step) {
        for (float x : {at.x - halfW, at.x + halfW}) {
            const std::string why = check(x, at.y + d);
            if (!why.empty()) return why;
        }
    }
    return "";
}

class PanelTextTest : public ::testing::TestWithParam<WindowSize> {
protected:
    void SetUp() override {
        HarnessOptions options;
        options.width = GetParam().width;
        options.height = GetParam().height;
        game_ = std::make_unique<GameHarness>(options);
        ASSERT_TRUE(game_->advanceUntilScene("MenuPrincipal"));
    }
    static const Image& art(const std::string& file) {
        static std::vector<std::pair<std::string, std::unique_ptr<Image>>> loaded;
        for (const auto& entry : loaded) {
            if (entry.first == file) return *entry.second;
        }
        loaded.emplace_back(file, std::make_unique<Image>(std::string(TOLVO_ASSET_DIR) + "/" + file));
        return *loaded.back().second;
    }
    void expectInside(const TextLabel* label, const Sprite* panel, const char* file,
                      float stretchX = 1.0f, bool framed = true) {
        ASSERT_NE(label, nullptr);
        ASSERT_NE(panel, nullptr);
        const Image& picture = art(file);
        ASSERT_TRUE(picture.ok()) << file;
        EXPECT_EQ(crossing(label, panel, stretchX, picture, framed), "")
            << "\"" << label->getString() << "\" on " << file;
    }
    // Every table filled with the widest names and the longest times.
    void fillTables() {
        Configuracion* c = game_->config();
        for (auto& course : c->tablaRecords) {
            for (auto& difficulty : course) {
                for (auto& entry : difficulty) {
                    std::strcpy(entry.nombre, "MMMMMMMMMM");
                    entry.tiempo = 59999990.0f;  // 999:59.99
                }
            }
        }
    }

    std::unique_ptr<GameHarness> game_;
};

TEST_P(PanelTextTest, TheHudPanelHoldsTheLongestClockTexts) {
    game_->startRace(0, 1);
    TolvoScene* race = game_->runningLayer<TolvoScene>();
    ASSERT_NE(race, nullptr);
    const char* hud = "PX-KT-GFondo_HUD.png";
    expectInside(race->etiquetaDificultad, race->spriteFondoHUD, hud);
    expectInside(game_->findLabel("Best"), race->spriteFondoHUD, hud);
    expectInside(game_->findLabel("Time"), race->spriteFondoHUD, hud);
    for (const char* text : {"59:59.99", "999:59.99"}) {
        race->etiquetaMejor->setString(text);
        race->etiquetaCrono->setString(text);
        expectInside(race->etiquetaMejor, race->spriteFondoHUD, hud);
        expectInside(race->etiquetaCrono, race->spriteFondoHUD, hud);
    }
}

TEST_P(PanelTextTest, TheHallOfFameHoldsEveryRow) {
    fillTables();
    SceneManager& scenes = game_->scenes();
    scenes.replaceScene(BestScores::scene(game_->config()));
    scenes.applyPendingScene();
    BestScores* best = game_->runningLayer<BestScores>();
    ASSERT_NE(best, nullptr);
    ASSERT_EQ(best->etiquetasTiempo[0][2]->getString(), "999:59.99");
    for (int course = 0; course < Configuracion::NUM_ESCENARIOS; ++course) {
        SCOPED_TRACE(course);
        const Sprite* panel = best->spritesPanelMejor[course % 4];
        for (int k = 0; k < BestScores::NUM_MEJORES; ++k) {
            for (const TextLabel* label : {best->etiquetasNombre[course][k], best->etiquetasNivel[course][k],
                                           best->etiquetasTiempo[course][k]}) {
                expectInside(label, panel, "PX-KT-GPanelBest.png");
            }
        }
        expectInside(best->etiquetasEscenario[course], best->spritesPanelNombre[course % 4],
                     "PX-KT-GPanelNombreEscen.png", 1.0f, false);
    }
}

TEST_P(PanelTextTest, TheHighScoreTableHoldsEveryRow) {
    fillTables();
    SceneManager& scenes = game_->scenes();
    for (int course = 0; course < Configuracion::NUM_ESCENARIOS; ++course) {
        SCOPED_TRACE(course);
        game_->config()->escenario = course;
        scenes.replaceScene(HighScores::scene(game_->config()));
        scenes.applyPendingScene();
        HighScores* table = game_->runningLayer<HighScores>();
        ASSERT_NE(table, nullptr);
        const float stretch = table->spritePanel->getEstiramientoX();
        for (int row = 0; row < HighScores::NUM_FILAS; ++row) {
            expectInside(table->etiquetasNombre[row], table->spritePanel, "PX-KT-GPanelHS.png", stretch);
            expectInside(table->etiquetasTiempo[row], table->spritePanel, "PX-KT-GPanelHS.png", stretch);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PanelTextTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<WindowSize>& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
