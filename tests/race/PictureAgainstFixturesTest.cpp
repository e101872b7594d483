// The course picture a race shows agrees with the physics it runs: each
// platform fixture of the ground body is fully opaque in the picture the
// scene loaded, the pixels just outside it are not, and no fully opaque pixel
// lies away from every platform. The baker draws the backdrop at alpha 254
// and only the platforms at 255, so alpha 255 marks "platform".
//
// The check reads the b2World of a running race, not the course tables, so
// it also catches a fault in the way the scene turns the tables into
// fixtures (scale, order of corners, a skipped or extra platform).

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Sprite.h"
#include "race/MundoCurso.h"
#include "tests/assets/Image.h"
#include "tests/race/RaceFixture.h"

namespace {

struct Vec {
    double x, y;
};

// A platform fixture in picture pixels (row 0 at the top, y down).
struct Outline {
    std::vector<Vec> corners;
    Vec centroid;
    double x0, x1, y0, y1;  // bounding box
};

// Unit normal of edge i pointing away from the polygon. The y flip turns the
// fixtures' counter-clockwise corners clockwise, so the side is worked out
// from the centroid instead of assumed.
Vec outwardNormal(const Outline& o, size_t i) {
    const Vec a = o.corners[i];
    const Vec b = o.corners[(i + 1) % o.corners.size()];
    const double len = std::hypot(b.x - a.x, b.y - a.y);
    Vec n{(b.y - a.y) / len, -(b.x - a.x) / len};
    if ((o.centroid.x - a.x) * n.x + (o.centroid.y - a.y) * n.y > 0) {
        n = Vec{-n.x, -n.y};
    }
    return n;
}

// How deep p lies inside the convex outline: the distance to the nearest
// edge line, negative outside.
double depth(const Outline& o, Vec p) {
    double d = 1e9;
    for (size_t i = 0; i < o.corners.size(); ++i) {
        const Vec n = outwardNormal(o, i);
        const Vec a = o.corners[i];
        d = std::min(d, -((p.x - a.x) * n.x + (p.y - a.y) * n.y));
    }
    return d;
}

// Distance from p to the outline's area (0 inside).
double distance(const Outline& o, Vec p) {
    if (p.x < o.x0 - 8 || p.x > o.x1 + 8 || p.y < o.y0 - 8 || p.y > o.y1 + 8) return 1e9;
    if (depth(o, p) >= 0) return 0;
    double best = 1e9;
    for (size_t i = 0; i < o.corners.size(); ++i) {
        const Vec a = o.corners[i];
        const Vec b = o.corners[(i + 1) % o.corners.size()];
        const Vec d{b.x - a.x, b.y - a.y};
        const double len2 = d.x * d.x + d.y * d.y;
        const double t =
            len2 > 0 ? std::clamp(((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2, 0.0, 1.0) : 0.0;
        best = std::min(best, std::hypot(p.x - (a.x + t * d.x), p.y - (a.y + t * d.y)));
    }
    return best;
}

Vec pixelCentre(Vec p) { return Vec{std::floor(p.x) + 0.5, std::floor(p.y) + 0.5}; }

// Tallies one kind of check: how many pixels were looked at, how many were
// wrong, and where the first wrong one was.
struct Tally {
    int checked = 0;
    int wrong = 0;
    std::string first;

    void add(bool ok, int fixture, Vec pixel, int alpha) {
        ++checked;
        if (ok) return;
        if (wrong++ == 0) {
            std::ostringstream s;
            s << " first at pixel (" << std::floor(pixel.x) << ", " << std::floor(pixel.y)
              << "), alpha " << alpha;
            if (fixture >= 0) s << ", platform fixture " << fixture;
            first = s.str();
        }
    }
};

struct Case {
    int course;
    bool kids;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << "course " << c.course << (c.kids ? " practice" : " timed");
}

class PictureAgainstFixtures : public RaceTest, public ::testing::WithParamInterface<Case> {
protected:
    // The ground body's polygon fixtures in the order the scene made them
    // (Box2D puts each new fixture at the head of the list).
    static std::vector<const b2PolygonShape*> groundPolygons(b2World& world) {
        std::vector<const b2PolygonShape*> polygons;
        int staticBodies = 0;
        for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext()) {
            if (body->GetType() != b2_staticBody) continue;
            ++staticBodies;
            for (b2Fixture* f = body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
                if (f->GetType() == b2Shape::e_polygon) {
                    polygons.push_back(static_cast<const b2PolygonShape*>(f->GetShape()));
                }
            }
        }
        EXPECT_EQ(staticBodies, 1) << "one ground body carries the whole course";
        std::reverse(polygons.begin(), polygons.end());
        return polygons;
    }

    // The practice barriers are boxes on the same ground body, made after
    // the platforms, and shown by images of their own rather than in the
    // course picture. Each has one image, so the platforms are the fixtures
    // before the last (number of barrier images). Telling them apart by
    // shape instead would mistake a platform of barrier size for a barrier.
    static int barrierImages(const TolvoScene& scene) {
        int n = 0;
        for (const Sprite* s : scene.spritesBarrera) n += s != nullptr ? 1 : 0;
        return n;
    }
};

TEST_P(PictureAgainstFixtures, OpaquePixelsAreThePlatformFixtures) {
    const Case c = GetParam();
    TolvoScene* scene = start(c.course, 0, c.kids);
    ASSERT_NE(scene, nullptr);
    ASSERT_NE(scene->spriteEscenario, nullptr);

    const Sprite& sprite = *scene->spriteEscenario;
    const Image picture(std::string(TOLVO_ASSET_DIR) + "/" + sprite.getFile());
    ASSERT_TRUE(picture.ok()) << sprite.getFile() << ": " << SDL_GetError();
    const int W = picture.width(), H = picture.height();
    ASSERT_EQ(W, 1024) << sprite.getFile();
    ASSERT_EQ(H, 768) << sprite.getFile();
    // Unscaled, centred on its position: one picture pixel is one design pixel.
    ASSERT_FLOAT_EQ(sprite.getScale(), 1.0f);
    const double left = sprite.getPosition().x - W / 2.0;
    const double top = sprite.getPosition().y + H / 2.0;
    const double ppm = MundoCurso::PIXELES_POR_METRO;
    auto toPicture = [&](const b2Vec2& m) { return Vec{m.x * ppm - left, top - m.y * ppm}; };

    const std::vector<const b2PolygonShape*> polygons = groundPolygons(*scene->mundo);
    const int barriers = barrierImages(*scene);
    if (!c.kids) {
        ASSERT_EQ(barriers, 0) << "a timed race has no barriers";
    }
    const int platforms = static_cast<int>(polygons.size()) - barriers;
    ASSERT_GT(platforms, 0);

    std::vector<Outline> outlines;
    for (int i = 0; i < platforms; ++i) {
        const b2PolygonShape& shape = *polygons[i];
        Outline o;
        for (int k = 0; k < shape.m_count; ++k) o.corners.push_back(toPicture(shape.m_vertices[k]));
        o.centroid = toPicture(shape.m_centroid);
        o.x0 = o.x1 = o.corners[0].x;
        o.y0 = o.y1 = o.corners[0].y;
        for (const Vec& v : o.corners) {
            o.x0 = std::min(o.x0, v.x);
            o.x1 = std::max(o.x1, v.x);
            o.y0 = std::min(o.y0, v.y);
            o.y1 = std::max(o.y1, v.y);
        }
        outlines.push_back(o);
    }

    auto onPicture = [&](Vec p) { return p.x >= 0 && p.y >= 0 && p.x < W && p.y < H; };
    auto alphaAt = [&](Vec p) {
        return picture.alpha(static_cast<int>(std::floor(p.x)), static_cast<int>(std::floor(p.y)));
    };
    // Whether p lies within margin of a platform other than number skip.
    auto nearPlatform = [&](Vec p, size_t skip, double margin) {
        for (size_t j = 0; j < outlines.size(); ++j) {
            if (j != skip && distance(outlines[j], p) < margin) return true;
        }
        return false;
    };

    const double kStep = 4.0;     // spacing of the samples along an edge
    const double kInset = 2.0;    // well inside the outline
    const double kOutset = 3.0;   // just outside it
    Tally inside, outside;
    for (size_t i = 0; i < outlines.size(); ++i) {
        const Outline& o = outlines[i];
        const int insideBefore = inside.checked;
        std::vector<Vec> in{o.centroid};
        std::vector<Vec> out;
        for (size_t e = 0; e < o.corners.size(); ++e) {
            const Vec a = o.corners[e];
            const Vec b = o.corners[(e + 1) % o.corners.size()];
            const Vec n = outwardNormal(o, e);
            const double len = std::hypot(b.x - a.x, b.y - a.y);
            for (double s = kStep / 2; s < len; s += kStep) {
                const Vec p{a.x + (b.x - a.x) * s / len, a.y + (b.y - a.y) * s / len};
                in.push_back(Vec{p.x - n.x * kInset, p.y - n.y * kInset});
                out.push_back(Vec{p.x + n.x * kOutset, p.y + n.y * kOutset});
            }
        }
        for (const Vec& p : in) {
            const Vec centre = pixelCentre(p);
            // The whole pixel under the outline; near sharp corners the inset
            // point may not be.
            if (!onPicture(centre) || depth(o, centre) < 1.0) continue;
            const int a = alphaAt(centre);
            inside.add(a == 255, static_cast<int>(i), centre, a);
        }
        EXPECT_GT(inside.checked, insideBefore) << "platform fixture " << i << " has no inner pixel";
        for (const Vec& p : out) {
            const Vec centre = pixelCentre(p);
            if (!onPicture(centre) || nearPlatform(centre, i, 1.5)) continue;
            const int a = alphaAt(centre);
            outside.add(a < 255, static_cast<int>(i), centre, a);
        }
    }

    // Every fully opaque pixel belongs to some platform (within the 2 px its
    // smoothed edge may spill over).
    Tally stray;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const int a = picture.alpha(x, y);
            if (a != 255) continue;
            const Vec centre{x + 0.5, y + 0.5};
            stray.add(nearPlatform(centre, outlines.size(), 2.0), -1, centre, a);
        }
    }

    const std::string what = sprite.getFile() + (c.kids ? " (practice)" : " (timed)");
    EXPECT_EQ(inside.wrong, 0) << what << ": " << inside.wrong << " of " << inside.checked
                               << " pixels inside a platform fixture are not opaque;"
                               << inside.first;
    EXPECT_EQ(outside.wrong, 0) << what << ": " << outside.wrong << " of " << outside.checked
                                << " pixels just outside a platform fixture are opaque;"
                                << outside.first;
    EXPECT_GT(outside.checked, 0) << what;
    EXPECT_EQ(stray.wrong, 0) << what << ": " << stray.wrong
                              << " opaque pixels lie away from every platform fixture;"
                              << stray.first;
}

std::vector<Case> allCases() {
    std::vector<Case> cases;
    for (int course = 0; course < Configuracion::NUM_ESCENARIOS; ++course) {
        cases.push_back(Case{course, false});
        cases.push_back(Case{course, true});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Courses, PictureAgainstFixtures, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return "Course" + std::to_string(info.param.course) +
                                    (info.param.kids ? "Practice" : "Timed");
                         });

}  // namespace
