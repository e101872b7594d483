// Each course picture shows exactly the platforms of the course tables: a
// pixel is fully opaque exactly when it lies on a platform (the backdrop is
// never fully opaque), away from the anti-aliased edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <sstream>

#include "race/TablasCursos.h"
#include "tests/assets/AssetList.h"
#include "tests/assets/Image.h"

namespace tc = TablasCursos;

namespace {
// Indexed by course number, so the order must match the rows of the course tables.
const char* kPictures[] = {
    "PX-KT-GEStart.png", "PX-KT-GEWarm-up.png", "PX-KT-GEClassic.png", "PX-KT-GEPyramid.png",
    "PX-KT-GEOhMummy.png", "PX-KT-GEJungle.png", "PX-KT-GEAstroR.png", "PX-KT-GESpace.png"};

// One platform's four corners, with its bounding box for quick rejection.
struct Quad {
    double x[4], y[4];  // picture pixels, y down
    double x0, x1, y0, y1;
};
static_assert(std::size(kPictures) == tc::NUM_CURSOS, "one picture per course");

std::vector<Quad> quads(int course) {
    std::vector<Quad> out;
    for (int i = 0; i < tc::numeroPlataformas(course); ++i) {
        Quad q;
        for (int k = 0; k < 4; ++k) {
            // Table units are half a pixel and the table's y points up. The corner (400, 300)
            // lands on pixel position (200, 618).
            q.x[k] = tc::plataformas[course][i][k][0] * 0.5;
            q.y[k] = 768 - tc::plataformas[course][i][k][1] * 0.5;
        }
        q.x0 = *std::min_element(q.x, q.x + 4);
        q.x1 = *std::max_element(q.x, q.x + 4);
        q.y0 = *std::min_element(q.y, q.y + 4);
        q.y1 = *std::max_element(q.y, q.y + 4);
        out.push_back(q);
    }
    return out;
}

// Even-odd test: counts the sides crossed by a ray going right from the point. In a square from 0
// to 10, the point (5, 5) crosses only the right side, so it is inside. A level side never passes
// the first condition, which also keeps the division from having a zero divisor.
bool inside(const Quad& q, double px, double py) {
    bool in = false;
    for (int i = 0, j = 3; i < 4; j = i++) {
        if ((q.y[i] > py) != (q.y[j] > py) &&
            px < (q.x[j] - q.x[i]) * (py - q.y[i]) / (q.y[j] - q.y[i]) + q.x[i])
            in = !in;
    }
    return in;
}

// Shortest distance to the outline, from inside or outside. Each side is treated as a segment by
// clamping t to 0..1.
double edgeDistance(const Quad& q, double px, double py) {
    double best = 1e9;
    for (int i = 0, j = 3; i < 4; j = i++) {
        double dx = q.x[i] - q.x[j], dy = q.y[i] - q.y[j];
        double len2 = dx * dx + dy * dy;
        // Two equal corners give a side of length zero; t = 0 then measures to that corner.
        double t = len2 > 0 ? std::clamp(((px - q.x[j]) * dx + (py - q.y[j]) * dy) / len2, 0.0, 1.0) : 0;
        best = std::min(best, std::hypot(px - (q.x[j] + t * dx), py - (q.y[j] + t * dy)));
    }
    return best;
}
}  // namespace

TEST(CoursePictures, OpaquePixelsAreExactlyThePlatforms) {
    for (int course = 0; course < tc::NUM_CURSOS; ++course) {
        Image img(assets::path(kPictures[course]));
        // Must stop here on a wrong size, since the pixel reads below do no bounds check and an
        // image that failed to load has width 0.
        ASSERT_EQ(img.width(), 1024) << kPictures[course];
        ASSERT_EQ(img.height(), 768) << kPictures[course];
        std::vector<Quad> qs = quads(course);
        int wrong = 0, platformPixels = 0, holes = 0;
        std::ostringstream first;
        for (int y = 0; y < 768; ++y) {
            for (int x = 0; x < 1024; ++x) {
                // Sample at the pixel's centre.
                double px = x + 0.5, py = y + 0.5;
                bool on = false, nearEdge = false;
                for (const Quad& q : qs) {
                    // The margin of 2 exceeds the edge distance of 1 tested next, so this shortcut
                    // skips no pixel near an edge.
                    if (px < q.x0 - 2 || px > q.x1 + 2 || py < q.y0 - 2 || py > q.y1 + 2) continue;
                    if (edgeDistance(q, px, py) < 1.0) nearEdge = true;
                    if (inside(q, px, py)) on = true;
                }
                int a = img.alpha(x, y);
                // Counted before the edge pixels are skipped, so they too need an alpha of at
                // least 250. Clear of the edges, backdrop pixels must therefore lie in 250..254.
                if (a < 250) ++holes;
                if (nearEdge) continue;
                if (on) ++platformPixels;
                // Only the first mismatch is described; the rest are just counted.
                if ((a == 255) != on && wrong++ == 0)
                    first << " first at (" << x << ", " << y << ") alpha " << a;
            }
        }
        EXPECT_EQ(wrong, 0) << kPictures[course] << first.str();
        EXPECT_EQ(holes, 0) << kPictures[course] << ": the backdrop must cover the whole area";
        if (!qs.empty()) {
            EXPECT_GT(platformPixels, 0) << kPictures[course];
        }
    }
}
