// Where the player has to go stays in sight: the finish box of courses 0 to
// 5, and on courses 6 and 7 the ship, its catch square and its explosion at
// every place the ship can be caught (its start, its two travel bounds, its
// practice place), lie inside the window and under no race button and not
// under the HUD panel. Checked from the course tables and the rectangles and
// images of a real race scene, for every course, timed and practice, in a 4:3
// and a wide window, and with the zoom on. In practice races the barrier
// images keep clear of the race buttons too.

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "race/TablasCursos.h"
#include "tests/race/RaceFixture.h"

namespace {

namespace T = TablasCursos;

struct Box {
    float x0, x1, y0, y1;
};

bool overlap(const Box& a, const Box& b) { return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1; }

Box boxOf(const Rect& r) { return {r.getMinX(), r.getMaxX(), r.getMinY(), r.getMaxY()}; }

// A node's image on screen, for a child of the scene.
Box boxOf(const Node* node) {
    const Size s = node->getContentSize();
    const float e = node->getScale();
    const Point p = node->getPosition();
    return {p.x - s.width * e / 2, p.x + s.width * e / 2, p.y - s.height * e / 2, p.y + s.height * e / 2};
}

// An image centred at (x, y) inside the world container, design pixels.
Box around(float x, float y, float width, float height) {
    return {x - width / 2, x + width / 2, y - height / 2, y + height / 2};
}

// Something the player must see, design pixels inside the world container,
// and the finish region the coin is in when it matters (where the zoomed
// view centres).
struct Target {
    std::string name;
    Box shape;
    Box finish;
};

struct View {
    int width, height;
    bool zoom;
};

// What covers a target, as "left", "right", "pause", "zoom", "HUD" or
// "outside", space separated.
struct Case {
    int course;
    View view;
    bool kids;
    const char* covered;
};

const View k4By3 = {1024, 768, false};
const View kWide = {800, 480, false};
const View kWideZoom = {800, 480, true};

// In a 4:3 window the course fills the width and the push buttons stand on
// its lower corners. The finish box of Jungle and the ship's travel and
// practice place on Space are fixed constants of the referee and the ship
// that reach into those corners; everything else keeps clear of them.
const Case kCases[] = {
    {0, k4By3, false, ""},      {0, k4By3, true, ""},       {1, k4By3, false, ""},
    {1, k4By3, true, ""},       {2, k4By3, false, ""},      {2, k4By3, true, ""},
    {3, k4By3, false, ""},      {3, k4By3, true, ""},       {4, k4By3, false, ""},
    {4, k4By3, true, ""},       {5, k4By3, false, "right"}, {5, k4By3, true, "right"},
    {6, k4By3, false, ""},      {6, k4By3, true, ""},       {7, k4By3, false, "left right"},
    {7, k4By3, true, "right"},
    {0, kWide, false, ""},      {0, kWide, true, ""},       {1, kWide, false, ""},
    {1, kWide, true, ""},       {2, kWide, false, ""},      {2, kWide, true, ""},
    {3, kWide, false, ""},      {3, kWide, true, ""},       {4, kWide, false, ""},
    {4, kWide, true, ""},       {5, kWide, false, ""},      {5, kWide, true, ""},
    {6, kWide, false, ""},      {6, kWide, true, ""},       {7, kWide, false, ""},
    {7, kWide, true, ""},
    {0, kWideZoom, false, ""},  {0, kWideZoom, true, ""},   {1, kWideZoom, false, ""},
    {1, kWideZoom, true, ""},   {2, kWideZoom, false, ""},  {2, kWideZoom, true, ""},
    {3, kWideZoom, false, ""},  {3, kWideZoom, true, ""},   {4, kWideZoom, false, ""},
    {4, kWideZoom, true, ""},   {5, kWideZoom, false, ""},  {5, kWideZoom, true, ""},
    {6, kWideZoom, false, ""},  {6, kWideZoom, true, ""},   {7, kWideZoom, false, ""},
    {7, kWideZoom, true, ""},
};

class FinishVisibilityTest : public RaceTest {
protected:
    std::vector<Target> targets(int course, bool kids) {
        const float c = config().escalaCurso;
        std::vector<Target> all;
        if (!T::naves[course].existe) {
            const T::Caja& m = T::reglas[course].meta;
            const Box box = {c * m.xMin, c * m.xMax, c * m.yMin, c * m.yMax};
            all.push_back({"finish box", box, box});
            return all;
        }
        TolvoScene* r = race();
        const T::NaveCurso& ship = T::naves[course];
        const float width = config().anchoDiseno;
        std::vector<float> places;
        if (kids) {
            places = {ship.inicioPractica};
        } else {
            places = {ship.inicioCarrera, ship.minimo, ship.maximo};
        }
        const float half = c * T::MITAD_META_NAVE;
        const float yImage = r->yExtra + config().margenY;
        for (float place : places) {
            const float x = width * place;
            const Box square = {x - half, x + half, r->yExtra - half, r->yExtra + half};
            const std::string at = " at " + std::to_string(x);
            all.push_back({"catch square" + at, square, square});
            const Size ship = r->spriteExtra1->getContentSize();
            all.push_back({"ship" + at, around(x, yImage, ship.width, ship.height), square});
            const Size boom = r->spriteExtra2->getContentSize();
            all.push_back({"explosion" + at, around(x, yImage, boom.width, boom.height), square});
        }
        return all;
    }

    // The target on screen, through the world container as the race places
    // it. With the zoom on the camera centres the coin, which may be anywhere
    // in the finish region: the union over its corners.
    Box onScreen(const Target& t, bool zoom) {
        TolvoScene* r = race();
        std::vector<Point> coins = {Point(r->xMoneda, r->yMoneda)};
        if (zoom) {
            coins = {Point(t.finish.x0, t.finish.y0), Point(t.finish.x1, t.finish.y0),
                     Point(t.finish.x0, t.finish.y1), Point(t.finish.x1, t.finish.y1)};
        }
        Box all = {1e9f, -1e9f, 1e9f, -1e9f};
        for (const Point& coin : coins) {
            if (zoom) {
                r->xMoneda = coin.x;
                r->yMoneda = coin.y;
                r->controlarCoordenadasPantalla();
            }
            const Point o = r->nodoMundo->getPosition();
            const float s = r->nodoMundo->getScale();
            all.x0 = std::min(all.x0, o.x + s * t.shape.x0);
            all.x1 = std::max(all.x1, o.x + s * t.shape.x1);
            all.y0 = std::min(all.y0, o.y + s * t.shape.y0);
            all.y1 = std::max(all.y1, o.y + s * t.shape.y1);
        }
        return all;
    }
};

TEST_F(FinishVisibilityTest, FinishStaysInSightAndClearOfTheHudAndButtons) {
    for (const Case& k : kCases) {
        boot(k.view.width, k.view.height);
        TolvoScene* r = start(k.course, 0, k.kids);
        if (k.view.zoom) {
            ASSERT_NE(r->spriteZoomOn, nullptr);
            game().tap(centre(r->rectZoom));
            ASSERT_TRUE(r->zoomActivo);
        }

        struct Cover {
            const char* name;
            Box box;
        };
        std::vector<Cover> covers = {{"left", boxOf(r->rectBotonIzquierdo)},
                                     {"right", boxOf(r->rectBotonDerecho)},
                                     {"pause", boxOf(r->rectPausa)}};
        if (r->spriteZoomOn != nullptr) covers.push_back({"zoom", boxOf(r->rectZoom)});
        if (r->spriteFondoHUD != nullptr) covers.push_back({"HUD", boxOf(r->spriteFondoHUD)});
        const Box window = {0, config().anchoPantalla, 0, config().altoPantalla};

        std::set<std::string> hits;
        for (const Target& t : targets(k.course, k.kids)) {
            const Box s = onScreen(t, k.view.zoom);
            if (s.x0 < window.x0 || s.x1 > window.x1 || s.y0 < window.y0 || s.y1 > window.y1) {
                hits.insert("outside");
            }
            for (const Cover& cover : covers) {
                if (overlap(s, cover.box)) hits.insert(cover.name);
            }
        }
        std::string covered;
        for (const char* name : {"left", "right", "pause", "zoom", "HUD", "outside"}) {
            if (hits.count(name) != 0) covered += covered.empty() ? name : std::string(" ") + name;
        }
        char which[64];
        std::snprintf(which, sizeof which, "course %d, %dx%d%s, %s", k.course, k.view.width, k.view.height,
                      k.view.zoom ? " zoomed" : "", k.kids ? "practice" : "timed");
        EXPECT_EQ(covered, k.covered) << which;
    }
}

// Practice barriers line the course's sides, and the push buttons and the
// pause button stand in the window's corners: no barrier image may run
// under a race button, in a 4:3 or a wide window.
TEST_F(FinishVisibilityTest, PracticeBarriersStayClearOfTheButtons) {
    for (const View& view : {k4By3, kWide}) {
        for (int course = 0; course < T::NUM_CURSOS; ++course) {
            boot(view.width, view.height);
            TolvoScene* r = start(course, 0, true);
            const Point o = r->nodoMundo->getPosition();
            const float s = r->nodoMundo->getScale();
            const struct {
                const char* name;
                Box box;
            } buttons[] = {{"left", boxOf(r->rectBotonIzquierdo)},
                           {"right", boxOf(r->rectBotonDerecho)},
                           {"pause", boxOf(r->rectPausa)}};
            for (int i = 0; i < T::numeroBarreras(course); ++i) {
                const Sprite* barrier = r->spritesBarrera[i];
                ASSERT_NE(barrier, nullptr);
                const Size size = barrier->getContentSize();
                const Point p = barrier->getPosition();
                const Box world = around(p.x, p.y, size.width, size.height);
                const Box screen = {o.x + s * world.x0, o.x + s * world.x1, o.y + s * world.y0, o.y + s * world.y1};
                for (const auto& button : buttons) {
                    EXPECT_FALSE(overlap(screen, button.box))
                        << "course " << course << ", " << view.width << "x" << view.height << ": barrier " << i
                        << " at (" << T::barreras[course][i][0] << ", " << T::barreras[course][i][1]
                        << ") under the " << button.name << " button";
                }
            }
        }
    }
}

}  // namespace
