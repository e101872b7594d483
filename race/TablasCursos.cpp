#include "race/TablasCursos.h"

#include <iterator>

namespace TablasCursos {

// Corners of one platform, counter-clockwise, as written in the tables.
#define P(x0, y0, x1, y1, x2, y2, x3, y3) \
    {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}

const float plataformas[][MAX_PLATAFORMAS][4][2] = {
    // 0 "Start": three floors in a zigzag and two short walls.
    {
        P(954, 1177, 954, 1146, 1632, 1146, 1632, 1177),
        P(1571, 1370, 1571, 1177, 1602, 1177, 1602, 1370),
        P(288, 818, 288, 787, 1210, 787, 1210, 818),
        P(313, 933, 313, 798, 344, 798, 344, 933),
        P(363, 451, 363, 421, 1714, 421, 1714, 451),
    },
    // 1 "Warm-up": four wide floors, each leaning the way to go.
    {
        P(500, 1296, 500, 1264, 1100, 1245, 1100, 1277),  // ledge under the start, leaning right
        P(500, 1420, 500, 1290, 532, 1290, 532, 1420),  // its stop on the left
        P(1011, 1056, 1011, 1024, 1759, 1024, 1619, 1056),  // slanted floor: its end leads off
        P(288, 800, 288, 768, 1250, 738, 1250, 770),  // middle floor, leaning right
        P(760, 530, 760, 498, 1700, 527, 1700, 559),  // lower floor, leaning left, ending clear of the barriers
        P(288, 350, 288, 78, 1759, 78, 1759, 110),  // bottom floor
        P(288, 920, 288, 790, 320, 790, 320, 920),  // stop at the middle floor's left end
    },
    // 2 "Classic": three shelves inside the round wall, each ending near
    // it, then the bowl with a hump before the finish pocket.
    {
        P(1000, 1262, 1000, 1230, 1600, 1300, 1600, 1332),  // top ramp, leaning left
        P(1600, 1300, 1632, 1300, 1632, 1520, 1600, 1520),  // its stop (lower-left first)
        P(520, 1000, 520, 968, 1100, 1028, 1100, 1060),  // first shelf, leaning left
        P(1068, 1180, 1068, 1040, 1100, 1040, 1100, 1180),  // its stop on the right
        P(380, 806, 380, 774, 1500, 668, 1500, 700),  // second shelf, leaning right
        P(348, 776, 380, 776, 380, 1080, 348, 1080),  // its stop, high enough to catch a coin off the first shelf (lower-left first)
        P(320, 700, 290, 690, 422, 281, 450, 300),  // bowl: left wall
        P(450, 300, 422, 281, 694, 59, 700, 96),  // bowl: down into the finish pocket
        P(700, 96, 694, 59, 963, 167, 960, 200),  // bowl: up to the hump
        P(960, 200, 963, 167, 1395, 85, 1380, 120),  // bowl: down from the hump
        P(1380, 120, 1395, 85, 1704, 608, 1677, 625),  // bowl: right wall, just short of catching a fast coin off the second shelf
    },
    // 3 "Pyramid": a stepped pyramid on pillars of air. Its right flank ends
    // on a short roof over the finish, and a coin that comes down it faster
    // than a crawl rolls off the roof, over the low right wall and off the
    // course; the way in is down the left flank and along the passage under
    // it.
    {
        P(300, 1300, 300, 1268, 900, 1196, 900, 1228),  // ledge under the start
        P(268, 1420, 268, 1268, 300, 1268, 300, 1420),  // its stop on the left
        P(560, 1290, 540, 1260, 620, 1260, 600, 1290),  // stone on the ledge
        P(690, 1275, 670, 1245, 750, 1245, 730, 1275),  // stone on the ledge
        P(820, 1259, 800, 1229, 880, 1229, 860, 1259),  // stone on the ledge
        P(974, 1000, 974, 938, 1074, 938, 1074, 1000),  // pyramid: the top step
        P(918, 938, 918, 876, 1130, 876, 1130, 938),  // step 2
        P(862, 876, 862, 814, 1186, 814, 1186, 876),  // step 3
        P(806, 814, 806, 752, 1242, 752, 1242, 814),  // step 4
        P(750, 752, 750, 690, 1298, 690, 1298, 752),  // step 5
        P(694, 690, 694, 628, 1354, 628, 1354, 690),  // step 6
        P(638, 628, 638, 566, 1410, 566, 1410, 628),  // step 7
        P(582, 566, 582, 504, 1466, 504, 1466, 566),  // step 8
        P(526, 504, 526, 442, 1522, 442, 1522, 504),  // step 9
        P(470, 442, 470, 380, 1578, 380, 1578, 442),  // step 10, over the passage
        P(1014, 1036, 994, 1000, 1054, 1000, 1034, 1036),  // capstone
        P(300, 50, 300, 20, 640, 20, 640, 50),  // foundation stone under the floor
        P(700, 50, 700, 20, 1040, 20, 1040, 50),  // foundation stone
        P(1100, 50, 1100, 20, 1440, 20, 1440, 50),  // foundation stone
        P(1578, 442, 1578, 410, 1610, 400, 1610, 432),  // roof over the finish, leaning right
        P(1775, 300, 1775, 175, 1807, 175, 1807, 300),  // right wall, low enough for a coin off the roof to fly over
        P(268, 640, 268, 175, 300, 175, 300, 640),  // obelisk on the left
        P(630, 203, 600, 175, 710, 175, 680, 203),  // stone in the passage
        P(880, 203, 850, 175, 960, 175, 930, 203),  // stone in the passage
        P(1130, 203, 1100, 175, 1210, 175, 1180, 203),  // stone in the passage
        P(1380, 203, 1350, 175, 1460, 175, 1430, 203),  // stone in the passage
        P(268, 175, 268, 50, 1775, 50, 1775, 175),  // the bottom floor
    },
    // 4 "Oh Mummy": a tomb of five corridors, each dropping through a shaft
    // into the next. The shafts beside the landing spots lead into sealed
    // tombs.
    {
        P(1020, 1240, 1020, 1208, 1600, 1208, 1600, 1240),  // first corridor
        P(268, 1420, 268, 100, 300, 100, 300, 1420),  // outer wall, left
        P(1743, 1420, 1743, 100, 1775, 100, 1775, 1420),  // outer wall, right
        P(300, 896, 300, 864, 1380, 864, 1380, 896),  // second corridor
        P(1540, 874, 1540, 842, 1743, 896, 1743, 928),  // floor of the first tomb, down to the shaft
        P(1540, 1208, 1540, 1040, 1572, 1040, 1572, 1208),  // wall of the first tomb, open below
        P(300, 1152, 300, 1120, 760, 1120, 760, 1152),  // roof of the sealed room
        P(633, 1021, 633, 896, 758, 896, 758, 1050),  // the step
        P(300, 620, 300, 588, 540, 588, 540, 620),  // third corridor, left of the shaft
        P(700, 620, 700, 588, 1600, 588, 1600, 620),  // third corridor
        P(300, 440, 300, 408, 1360, 328, 1360, 360),  // fourth corridor, leaning right, clear of the finish sign
        P(1520, 340, 1520, 308, 1743, 362, 1743, 394),  // floor of the second tomb, down to the shaft
        P(1520, 588, 1520, 506, 1552, 506, 1552, 588),  // wall of the second tomb, open below
        P(300, 100, 300, 68, 1743, 68, 1743, 100),  // bottom corridor
        P(1355, 1270, 1325, 1236, 1435, 1236, 1405, 1270),  // bump
        P(1175, 1270, 1145, 1236, 1255, 1236, 1225, 1270),  // bump
        P(1155, 926, 1125, 892, 1235, 892, 1205, 926),  // bump
        P(1225, 650, 1195, 616, 1305, 616, 1275, 650),  // bump
        P(875, 650, 845, 616, 955, 616, 925, 650),  // bump
        P(875, 420, 845, 386, 955, 386, 925, 420),  // bump
        P(1075, 405, 1045, 371, 1155, 371, 1125, 405),  // bump
        P(1175, 130, 1145, 96, 1255, 96, 1225, 130),  // bump
        P(825, 130, 795, 96, 905, 96, 875, 130),  // bump
        P(575, 130, 545, 96, 655, 96, 625, 130),  // threshold before the finish
        P(1650, 925, 1650, 886, 1743, 911, 1743, 950),  // sarcophagus in the first tomb, lying on its floor
        P(1650, 405, 1650, 366, 1743, 396, 1743, 430),  // sarcophagus in the second tomb, lying on its floor
        P(412, 948, 400, 892, 560, 892, 548, 948),  // sarcophagus in the sealed room
        P(1050, 864, 1050, 780, 1130, 780, 1130, 864),  // hanging stone
        P(700, 588, 700, 556, 780, 556, 780, 588),  // hanging stone
        P(1000, 358, 1000, 262, 1080, 262, 1080, 358),  // hanging stone
    },
    // 5 "Jungle": three branches. The third forks: downhill to the right it
    // leads onto a broken rope bridge and into the swamp; uphill to the left
    // it drops to the river bank, which runs under it all to the clearing,
    // leaning back to the left and over roots: the lean to the right has to
    // be held all the way, or the coin rolls back off the bank's open end.
    {
        P(264, 1330, 264, 1298, 760, 1238, 760, 1270),  // first branch
        P(232, 1440, 232, 400, 264, 400, 264, 1440),  // tree trunk on the left, down past the fork
        P(560, 1040, 560, 1008, 1250, 1088, 1250, 1120),  // second branch, leaning left
        P(400, 880, 400, 848, 1000, 778, 1000, 810),  // third branch, the fork
        P(1000, 744, 1000, 714, 1200, 686, 1200, 716),  // rope bridge, broken off
        P(1400, 716, 1400, 686, 1572, 714, 1572, 744),  // its far end
        P(1000, 714, 1000, 300, 1032, 300, 1032, 714),  // bridge post
        P(1032, 440, 1032, 408, 1150, 390, 1150, 422),  // swamp bed, down to its sinkhole
        P(1540, 714, 1540, 300, 1572, 300, 1572, 714),  // far bank
        P(1540, 100, 1540, 68, 1768, 68, 1768, 100),  // finish clearing
        P(1768, 340, 1768, 68, 1800, 68, 1800, 340),  // tree stump on the right, under the finish sign
        P(264, 90, 264, 58, 1540, 118, 1540, 150),  // river bank, leaning back to the left
        P(650, 167, 620, 108, 720, 108, 690, 167),  // roots, tall enough to need a run at them
        P(890, 167, 860, 119, 960, 119, 930, 167),  // roots
        P(580, 877, 560, 853, 640, 853, 620, 877),  // log
        P(900, 1102, 880, 1078, 960, 1078, 940, 1102),  // rock
        P(1300, 1330, 1300, 1306, 1600, 1326, 1600, 1350),  // leaf in the canopy
        P(1290, 422, 1290, 390, 1540, 408, 1540, 440),  // swamp bed beyond the sinkhole
        P(1250, 1250, 1250, 1088, 1282, 1088, 1282, 1250),  // broken stem at the second branch's end: a coin off the first branch does not fly on into the swamp
    },
    // 6 "ASTR": a track in three sloped stretches, each turning at a wall,
    // down to the pad where the ship glides. The third stretch leans back
    // against the way, so the lean to the right has to be held along it.
    {
        P(434, 1442, 388, 1414, 488, 1245, 521, 1301),  // first link: the ramp
        P(521, 1301, 488, 1245, 1425, 1243, 1423, 1298),  // second link: the top stretch
        P(1423, 1298, 1425, 1243, 1640, 1185, 1640, 1240),  // third link
        P(620, 900, 625, 868, 1154, 948, 1150, 980),  // second stretch
        P(1150, 980, 1154, 948, 1795, 1008, 1792, 1040),  // second stretch, upper part
        P(300, 660, 297, 628, 896, 648, 900, 680),  // third stretch
        P(900, 680, 896, 648, 1495, 688, 1500, 720),  // third stretch, lower part
        P(268, 680, 268, 600, 300, 600, 300, 680),  // stop at the third stretch's left end, low: a coin rolled back too fast leaves the course
        P(1792, 1300, 1792, 100, 1824, 100, 1824, 1300),  // right wall
        P(700, 100, 700, 68, 1792, 68, 1792, 100),  // the pad
        P(700, 250, 700, 100, 732, 100, 732, 250),  // stop at the pad's left end
        P(875, 966, 845, 938, 955, 938, 925, 966),  // crater rim
        P(575, 700, 545, 670, 655, 670, 625, 700),  // crater rim
        P(1080, 400, 1050, 320, 1200, 300, 1230, 380),  // asteroid
        P(1660, 1460, 1650, 1390, 1750, 1380, 1760, 1450),  // satellite
        P(270, 1200, 250, 1120, 330, 1100, 340, 1180),  // asteroid
    },
    // 7 "Space": five rows of floating slabs, each row stepping down the way
    // it runs, down to the launch pad the ship sweeps from wall to wall. The
    // fifth row's slabs lean back against the way, over a low stop, so the
    // lean to the right has to be held along it.
    {
        P(860, 1320, 860, 1288, 1190, 1288, 1190, 1320),  // start module
        P(1100, 1120, 1100, 1088, 1400, 1088, 1400, 1120),  // second row
        P(840, 1100, 840, 1068, 1070, 1068, 1070, 1100),  // second row
        P(580, 1080, 580, 1048, 810, 1048, 810, 1080),  // second row
        P(1400, 1420, 1400, 1088, 1432, 1088, 1432, 1420),  // its stop on the right, too high to fly over
        P(290, 880, 290, 848, 600, 848, 600, 880),  // third row
        P(630, 860, 630, 828, 940, 828, 940, 860),  // third row
        P(970, 840, 970, 808, 1300, 808, 1300, 840),  // third row
        P(258, 990, 258, 848, 290, 848, 290, 990),  // its stop on the left
        P(1320, 620, 1320, 588, 1700, 588, 1700, 620),  // fourth row
        P(1010, 600, 1010, 568, 1290, 568, 1290, 600),  // fourth row
        P(700, 580, 700, 548, 980, 548, 980, 580),  // fourth row
        P(1700, 900, 1700, 588, 1732, 588, 1732, 900),  // its stop on the right, up to the row above
        P(290, 380, 290, 348, 1000, 388, 1000, 420),  // fifth row
        P(1030, 360, 1030, 328, 1500, 368, 1500, 400),  // fifth row
        P(258, 400, 258, 348, 290, 348, 290, 400),  // its stop on the left, low: a coin rolled back too fast leaves the course
        P(256, 100, 256, 68, 1792, 68, 1792, 100),  // the launch pad
        P(224, 330, 224, 68, 256, 68, 256, 330),  // pad wall, left
        P(1792, 760, 1792, 68, 1824, 68, 1824, 760),  // pad wall, right
        P(320, 1300, 300, 1220, 410, 1200, 430, 1280),  // asteroid
        P(1620, 1360, 1600, 1270, 1710, 1250, 1730, 1340),  // asteroid
        P(1520, 1000, 1500, 930, 1630, 910, 1650, 980),  // asteroid
    },
};

const float barreras[][MAX_BARRERAS][2] = {
    // In a 4:3 window every barrier image keeps clear of the push buttons in
    // the lower corners and of the pause button on the right: the lowest
    // barriers stand on a floor's end or a little higher, the ones beside
    // the pause button a little further in or lower.
    // 0: the left wall from top to bottom, then the right one.
    {
        {440, 1350}, {400, 1290}, {350, 1200}, {315, 1100}, {290, 1000},
        {280, 890}, {1760, 1040}, {1790, 960}, {1810, 850}, {1830, 740},
        {1810, 630}, {1770, 510},
    },
    // 1: the right side above the slanted floor's end, then both sides of the
    // lower floors in turn, from the top down.
    {
        {1650, 1380}, {1680, 1260}, {1690, 1130}, {360, 1160}, {300, 1020},
        {1826, 880}, {221, 740}, {1826, 740}, {221, 600}, {1826, 600},
        {221, 460}, {1826, 460}, {221, 320}, {1826, 320}, {355, 180},
        {1692, 180},
    },
    // 2: round walls, the left one from top to bottom, then the right one.
    {
        {551, 1450}, {471, 1387}, {408, 1324}, {356, 1261}, {314, 1198},
        {280, 1135}, {252, 1072}, {230, 1009}, {213, 946}, {202, 883},
        {196, 820}, {194, 757}, {1720, 1200}, {1760, 1130}, {1765, 1060},
        {1810, 985}, {1830, 920}, {1840, 850}, {1845, 780}, {1840, 710},
        {1830, 640}, {1810, 570}, {1780, 500}, {1750, 430},
    },
    // 3: the left side above the obelisk, then the right side from the low\n    // wall by the finish up past the pyramid's top step.
    {
        {201, 710}, {201, 850}, {201, 990}, {201, 1130}, {201, 1270},
        {1842, 370}, {1842, 510}, {1842, 650}, {1842, 790}, {1842, 930},
    },
    // 4: both outer walls, left and right in turn from the bottom up.
    {
        {201, 300}, {1842, 300}, {201, 480}, {1842, 480}, {201, 720},
        {1842, 720}, {201, 960}, {1842, 960}, {201, 1200}, {1842, 1330},
        {201, 1440}, {1842, 1440},
    },
    // 5: the left side from the river up, then the right side.
    {
        {331, 220}, {197, 360}, {197, 500}, {197, 640}, {197, 780},
        {197, 920}, {197, 1060}, {197, 1200}, {1867, 370}, {1867, 510},
        {1867, 790}, {1835, 970}, {1765, 1110}, {1765, 1250}, {1835, 1390},
    },
    // 6: the left side from the bottom up, over the top of the first ramp
    // (a fast coin leaps high off it), then the right side above its wall.
    {
        {300, 220}, {210, 360}, {210, 500}, {210, 640}, {210, 780},
        {210, 920}, {210, 1060}, {210, 1200}, {210, 1340}, {270, 1470},
        {330, 1540}, {330, 1680}, {330, 1820}, {1880, 1370}, {1880, 1510},
        {1880, 1650},
    },
    // 7: the left side from the bottom up, then the right side.
    {
        {189, 300}, {189, 380}, {189, 520}, {189, 660}, {189, 800},
        {189, 940}, {189, 1080}, {189, 1220}, {1859, 300}, {1859, 380},
        {1859, 520}, {1859, 660}, {1859, 800}, {1859, 940}, {1765, 1080},
    },
};

#undef P

const float xInicial[] = {1465, 800, 1300, 460, 1500, 400, 600, 1024};

const ReglasCurso reglas[] = {
    {false, {387, 496, 452, 672}, FUERA_CIRCULO, 0, 0, false, false, false},
    {false, {1452, 1520, 151, 268}, FUERA_LATERAL, 288, 1759, false, true, false},
    {false, {650, 750, 127, 236}, FUERA_CIRCULO, 0, 0, false, true, false},
    {false, {1612, 1766, 178, 356}, FUERA_LATERAL, 268, 1775, false, true, false},
    {false, {312, 500, 146, 314}, FUERA_LATERAL, 268, 1775, true, true, false},
    {false, {1660, 1850, 110, 363}, FUERA_LATERAL, 232, 1768, false, true, true},
    {true, {0, 0, 0, 0}, FUERA_LATERAL, 256, 1792, false, true, false},
    {true, {0, 0, 0, 0}, FUERA_LATERAL, 256, 1792, false, true, false},
};

const NaveCurso naves[] = {
    {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0},
    {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0},
    {true, 0.55f, 0.795f, 0.55f, 0.825f},
    {true, 0.5f, 0.875f, 0.125f, 0.875f},
};

static_assert(std::size(plataformas) == NUM_CURSOS, "one platform list per course");
static_assert(std::size(barreras) == NUM_CURSOS, "one barrier list per course");
static_assert(std::size(xInicial) == NUM_CURSOS, "one start point per course");
static_assert(std::size(reglas) == NUM_CURSOS, "one set of rules per course");
static_assert(std::size(naves) == NUM_CURSOS, "one ship entry per course");

bool dentro(const Caja& caja, float c, float x, float y) {
    return c * caja.xMin < x && x < c * caja.xMax && c * caja.yMin < y && y < c * caja.yMax;
}

bool fueraDeCurso(const ReglasCurso& reglas, float c, float anchoDiseno, float altoDiseno,
                  float x, float y) {
    if (reglas.reglaFuera == FUERA_CIRCULO) {
        // In double precision, as the circle's size asks.
        const double dx = static_cast<double>(x) - anchoDiseno / 2.0;
        const double dy = static_cast<double>(y) - altoDiseno / 2.0;
        const double radio = static_cast<double>(c * RADIO_CIRCULO);
        return dx * dx + dy * dy > radio * radio && y < c * ALTURA_CIRCULO;
    }
    const float margen = c * MARGEN_LATERAL;
    return x < c * reglas.limiteIzquierdo - margen || x > c * reglas.limiteDerecho + margen;
}

bool enMetaNave(float c, float xNave, float yNave, float x, float y) {
    const float m = c * MITAD_META_NAVE;
    return xNave - m < x && x < xNave + m && yNave - m < y && y < yNave + m;
}

void avanzarNave(const NaveCurso& nave, float ancho, float paso, float& x, int& sentido) {
    if (sentido == 1) {
        const float siguiente = x + ancho * paso;
        if (siguiente > ancho * nave.maximo) {
            sentido = -sentido;
        } else {
            x = siguiente;
        }
    } else {
        const float siguiente = x - ancho * paso;
        if (siguiente < ancho * nave.minimo) {
            sentido = -sentido;
        } else {
            x = siguiente;
        }
    }
}

int numeroPlataformas(int curso) {
    if (curso < 0 || curso >= NUM_CURSOS) return 0;
    int i = 0;
    while (i < MAX_PLATAFORMAS && plataformas[curso][i][0][0] > 0) ++i;
    return i;
}

int numeroBarreras(int curso) {
    if (curso < 0 || curso >= NUM_CURSOS) return 0;
    int i = 0;
    while (i < MAX_BARRERAS && barreras[curso][i][0] != 0) ++i;
    return i;
}

} // namespace TablasCursos
