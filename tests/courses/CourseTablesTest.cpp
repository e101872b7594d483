// The course tables as data: counts and list ends, coordinate range, the
// shape of every platform, and the rows every course must keep.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <vector>

#include "race/TablasCursos.h"

namespace T = TablasCursos;

namespace {

struct CourseCounts {
    int platforms;
    int barriers;
};
const CourseCounts kCounts[] = {{5, 12},  {7, 16},  {11, 24}, {27, 10},
                                             {30, 12}, {19, 15}, {16, 16}, {22, 15}};

bool wholeInRange(float v) { return v == std::floor(v) && v >= 9.0f && v <= 1950.0f; }

// Twice the signed area of the triangle a, b, c (positive when counter-clockwise).
double turn(const float* a, const float* b, const float* c) {
    return (static_cast<double>(b[0]) - a[0]) * (static_cast<double>(c[1]) - b[1]) -
           (static_cast<double>(b[1]) - a[1]) * (static_cast<double>(c[0]) - b[0]);
}

class CourseTableTest : public ::testing::TestWithParam<int> {};

TEST_P(CourseTableTest, ListsHaveTheirCountsAndEndInZeros) {
    const int c = GetParam();
    EXPECT_EQ(T::numeroPlataformas(c), kCounts[c].platforms);
    EXPECT_EQ(T::numeroBarreras(c), kCounts[c].barriers);
    for (int i = kCounts[c].platforms; i < T::MAX_PLATAFORMAS; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(T::plataformas[c][i][j][0], 0.0f) << "platform " << i;
            EXPECT_EQ(T::plataformas[c][i][j][1], 0.0f) << "platform " << i;
        }
    }
    for (int i = kCounts[c].barriers; i < T::MAX_BARRERAS; ++i) {
        EXPECT_EQ(T::barreras[c][i][0], 0.0f) << "barrier " << i;
        EXPECT_EQ(T::barreras[c][i][1], 0.0f) << "barrier " << i;
    }
}

TEST_P(CourseTableTest, CoordinatesAreWholeNumbersFrom9To1950) {
    const int c = GetParam();
    for (int i = 0; i < kCounts[c].platforms; ++i) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_TRUE(wholeInRange(T::plataformas[c][i][j][0])) << "platform " << i << " corner " << j;
            EXPECT_TRUE(wholeInRange(T::plataformas[c][i][j][1])) << "platform " << i << " corner " << j;
        }
    }
    for (int i = 0; i < kCounts[c].barriers; ++i) {
        EXPECT_TRUE(wholeInRange(T::barreras[c][i][0])) << "barrier " << i;
        EXPECT_TRUE(wholeInRange(T::barreras[c][i][1])) << "barrier " << i;
    }
}

// Box2D takes only convex polygons; a quad that is not convex would be
// hulled and no longer match the course picture.
TEST_P(CourseTableTest, EveryPlatformIsAConvexCounterClockwiseQuad) {
    const int c = GetParam();
    for (int i = 0; i < kCounts[c].platforms; ++i) {
        const float(*q)[2] = T::plataformas[c][i];
        for (int j = 0; j < 4; ++j) {
            EXPECT_GT(turn(q[j], q[(j + 1) % 4], q[(j + 2) % 4]), 0.0)
                << "platform " << i << " turns the wrong way at corner " << (j + 1) % 4;
        }
        const double area = 0.5 * (turn(q[0], q[1], q[2]) + turn(q[0], q[2], q[3]));
        EXPECT_GT(area, 0.0) << "platform " << i;
    }
}

// The ground the coin falls onto: something lies below the start point, and
// the coin does not start inside a platform.
TEST_P(CourseTableTest, StartPointIsClearAboveSomeGround) {
    const int c = GetParam();
    const float x = T::xInicial[c];
    const float y = T::Y_INICIAL;
    bool groundBelow = false;
    for (int i = 0; i < kCounts[c].platforms; ++i) {
        const float(*q)[2] = T::plataformas[c][i];
        float minX = q[0][0], maxX = q[0][0], minY = q[0][1], maxY = q[0][1];
        for (int j = 1; j < 4; ++j) {
            minX = std::fmin(minX, q[j][0]);
            maxX = std::fmax(maxX, q[j][0]);
            minY = std::fmin(minY, q[j][1]);
            maxY = std::fmax(maxY, q[j][1]);
        }
        // The coin's 64-unit radius must clear every platform's box.
        const bool overlaps = x + 64 > minX && x - 64 < maxX && y + 64 > minY && y - 64 < maxY;
        EXPECT_FALSE(overlaps) << "the coin starts inside platform " << i;
        if (minX < x && x < maxX && maxY < y) groundBelow = true;
    }
    EXPECT_TRUE(groundBelow);
}

INSTANTIATE_TEST_SUITE_P(AllCourses, CourseTableTest, ::testing::Range(0, T::NUM_CURSOS),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "course" + std::to_string(info.param);
                         });

// Rows that every course keeps, at their indices.
struct KeptRow {
    int course, platform;
    float corners[4][2];
};
static_assert(std::size(kCounts) == T::NUM_CURSOS, "one row per course");
const KeptRow kKeptRows[] = {
    {0, 0, {{954, 1177}, {954, 1146}, {1632, 1146}, {1632, 1177}}},
    {0, 1, {{1571, 1370}, {1571, 1177}, {1602, 1177}, {1602, 1370}}},
    {0, 2, {{288, 818}, {288, 787}, {1210, 787}, {1210, 818}}},
    {0, 3, {{313, 933}, {313, 798}, {344, 798}, {344, 933}}},
    {0, 4, {{363, 451}, {363, 421}, {1714, 421}, {1714, 451}}},
    {1, 2, {{1011, 1056}, {1011, 1024}, {1759, 1024}, {1619, 1056}}},
    {3, 26, {{268, 175}, {268, 50}, {1775, 50}, {1775, 175}}},
    {4, 7, {{633, 1021}, {633, 896}, {758, 896}, {758, 1050}}},
    {6, 0, {{434, 1442}, {388, 1414}, {488, 1245}, {521, 1301}}},
    {6, 1, {{521, 1301}, {488, 1245}, {1425, 1243}, {1423, 1298}}},
};

TEST(CourseRowsTest, KeptRowsStandAtTheirIndices) {
    for (const KeptRow& row : kKeptRows) {
        for (int j = 0; j < 4; ++j) {
            EXPECT_EQ(T::plataformas[row.course][row.platform][j][0], row.corners[j][0])
                << "course " << row.course << " platform " << row.platform << " corner " << j;
            EXPECT_EQ(T::plataformas[row.course][row.platform][j][1], row.corners[j][1])
                << "course " << row.course << " platform " << row.platform << " corner " << j;
        }
    }
}

TEST(CourseRowsTest, StartCourseBarriersAndFirstWarmUpBarriers) {
    const float start[12][2] = {{440, 1350}, {400, 1290}, {350, 1200}, {315, 1100},
                                {290, 1000}, {280, 890},  {1760, 1040}, {1790, 960},
                                {1810, 850}, {1830, 740}, {1810, 630}, {1770, 510}};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(T::barreras[0][i][0], start[i][0]) << i;
        EXPECT_EQ(T::barreras[0][i][1], start[i][1]) << i;
    }
    const float warmUp[4][2] = {{1650, 1380}, {1680, 1260}, {1690, 1130}, {360, 1160}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(T::barreras[1][i][0], warmUp[i][0]) << i;
        EXPECT_EQ(T::barreras[1][i][1], warmUp[i][1]) << i;
    }
}

// The next link of a chain starts where the previous one ends.
TEST(CourseRowsTest, AstrChainLinksShareTheirCorners) {
    EXPECT_EQ(T::plataformas[6][1][0][0], T::plataformas[6][0][3][0]);
    EXPECT_EQ(T::plataformas[6][1][0][1], T::plataformas[6][0][3][1]);
    EXPECT_EQ(T::plataformas[6][1][1][0], T::plataformas[6][0][2][0]);
    EXPECT_EQ(T::plataformas[6][1][1][1], T::plataformas[6][0][2][1]);
}

// Most platforms start at their upper-left corner; two of Classic start at
// their lower-left one (corner 0 holds the smallest x and the smallest y).
TEST(CourseRowsTest, TwoClassicPlatformsStartAtTheirLowerLeftCorner) {
    int lowerLeft = 0;
    for (int i = 0; i < T::numeroPlataformas(2); ++i) {
        const float(*q)[2] = T::plataformas[2][i];
        bool isLowest = true;
        for (int j = 1; j < 4; ++j) {
            if (q[j][0] < q[0][0] || q[j][1] < q[0][1]) isLowest = false;
        }
        if (isLowest) ++lowerLeft;
    }
    EXPECT_EQ(lowerLeft, 2);
}

// Whether a convex quad and an axis-aligned box share area: no separating
// axis among the box's two and the quad's four edge normals.
bool quadMeetsBox(const float (*q)[2], float x0, float x1, float y0, float y1) {
    const float box[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    std::vector<std::pair<double, double>> axes = {{1, 0}, {0, 1}};
    for (int j = 0; j < 4; ++j) {
        axes.push_back({q[(j + 1) % 4][1] - q[j][1], q[j][0] - q[(j + 1) % 4][0]});
    }
    for (const auto& a : axes) {
        double qMin = 1e18, qMax = -1e18, bMin = 1e18, bMax = -1e18;
        for (int j = 0; j < 4; ++j) {
            const double pq = a.first * q[j][0] + a.second * q[j][1];
            const double pb = a.first * box[j][0] + a.second * box[j][1];
            qMin = std::min(qMin, pq);
            qMax = std::max(qMax, pq);
            bMin = std::min(bMin, pb);
            bMax = std::max(bMax, pb);
        }
        if (qMax <= bMin || bMax <= qMin) return false;
    }
    return true;
}

// The FINISH sign hangs in the 68 units over the finish box, its lettering
// about 144 units wide, centred on the box. The pictures draw it under the
// platforms, so a platform across that band (over the box or the lettering,
// whichever is wider) hides it.
TEST(CourseRowsTest, NoPlatformHidesTheFinishSign) {
    for (int c = 0; c < T::NUM_CURSOS; ++c) {
        if (T::reglas[c].metaNave) continue;
        const T::Caja& m = T::reglas[c].meta;
        const float half = std::max((m.xMax - m.xMin) / 2.0f, 72.0f);
        const float mid = (m.xMin + m.xMax) / 2.0f;
        for (int i = 0; i < T::numeroPlataformas(c); ++i) {
            EXPECT_FALSE(quadMeetsBox(T::plataformas[c][i], mid - half, mid + half, m.yMax, m.yMax + 68.0f))
                << "course " << c << " platform " << i;
        }
    }
}

// The referee's constants as the race uses them: the effective side limits
// lie 53 units outside L and R.
TEST(CourseRulesTest, SideLimitsLie53UnitsOutsideTheCourse) {
    struct Limits {
        int course;
        float left, right;
    };
    const Limits limits[] = {{1, 235, 1812}, {3, 215, 1828}, {4, 215, 1828},
                             {5, 179, 1821}, {6, 203, 1845}, {7, 203, 1845}};
    for (const Limits& l : limits) {
        const T::ReglasCurso& r = T::reglas[l.course];
        EXPECT_EQ(r.reglaFuera, T::FUERA_LATERAL) << l.course;
        EXPECT_EQ(r.limiteIzquierdo - T::MARGEN_LATERAL, l.left) << l.course;
        EXPECT_EQ(r.limiteDerecho + T::MARGEN_LATERAL, l.right) << l.course;
    }
    EXPECT_EQ(T::reglas[0].reglaFuera, T::FUERA_CIRCULO);
    EXPECT_EQ(T::reglas[2].reglaFuera, T::FUERA_CIRCULO);
    EXPECT_FALSE(T::reglas[0].gravedadAbajoFuera);
    for (int c = 0; c < T::NUM_CURSOS; ++c) {
        EXPECT_EQ(T::reglas[c].fueraEnPractica, c == 4) << c;
        EXPECT_EQ(T::reglas[c].zonaTrampa, c == 5) << c;
        EXPECT_EQ(T::reglas[c].metaNave, c >= 6) << c;
        EXPECT_EQ(T::naves[c].existe, c >= 6) << c;
    }
}

} // namespace
