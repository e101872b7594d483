#include "race/TablasCursos.h"

namespace TablasCursos {

// Corners of one platform, counter-clockwise, as written in the tables.
#define P(x0, y0, x1, y1, x2, y2, x3, y3) \
    {{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}}

const float plataformas[NUM_CURSOS][MAX_PLATAFORMAS][4][2] = {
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
        P(500, 1296, 500, 1264, 1380, 1236, 1380, 1268),
        P(500, 1420, 500, 1290, 532, 1290, 532, 1420),
        P(1011, 1056, 1011, 1024, 1759, 1024, 1619, 1056),
        P(288, 800, 288, 768, 1250, 738, 1250, 770),
        P(640, 530, 640, 498, 1640, 528, 1640, 560),
        P(288, 110, 288, 78, 1759, 78, 1759, 110),
        P(288, 920, 288, 790, 320, 790, 320, 920),
    },
    // 2 "Classic": two shelves, then the round bowl with a hump before the
    // finish pocket.
    {
        P(1000, 1262, 1000, 1230, 1600, 1300, 1600, 1332),
        P(1600, 1300, 1632, 1300, 1632, 1440, 1600, 1440),
        P(520, 1000, 520, 968, 1300, 918, 1300, 950),
        P(488, 968, 520, 968, 520, 1110, 488, 1110),
        P(310, 860, 279, 854, 370, 388, 400, 400),
        P(400, 400, 370, 388, 540, 122, 560, 150),
        P(560, 150, 540, 122, 762, 62, 760, 96),
        P(760, 96, 762, 62, 942, 136, 940, 170),
        P(940, 170, 942, 136, 1165, 76, 1160, 110),
        P(1160, 110, 1165, 76, 1503, 277, 1480, 300),
        P(1480, 300, 1503, 277, 1708, 624, 1680, 640),
    },
};

const float barreras[NUM_CURSOS][MAX_BARRERAS][2] = {
    // 0: the left wall from top to bottom, then the right one.
    {
        {440, 1350}, {400, 1290}, {350, 1200}, {315, 1100}, {290, 1000},
        {280, 890}, {1760, 1040}, {1790, 960}, {1810, 850}, {1830, 740},
        {1810, 630}, {1770, 510},
    },
    // 1
    {
        {1650, 1380}, {1680, 1260}, {1690, 1130}, {360, 1160}, {300, 1020},
        {1826, 880}, {221, 740}, {1826, 740}, {221, 600}, {1826, 600},
        {221, 460}, {1826, 460}, {221, 320}, {1826, 320}, {221, 180},
        {1826, 180},
    },
    // 2: round walls, the left one from top to bottom, then the right one.
    {
        {551, 1450}, {480, 1395}, {423, 1340}, {375, 1285}, {334, 1230},
        {301, 1175}, {272, 1120}, {249, 1065}, {230, 1010}, {215, 955},
        {205, 900}, {198, 845}, {1720, 1200}, {1760, 1130}, {1790, 1060},
        {1810, 990}, {1830, 920}, {1840, 850}, {1845, 780}, {1840, 710},
        {1830, 640}, {1810, 570}, {1780, 500}, {1750, 430},
    },
};

#undef P

const float xInicial[NUM_CURSOS] = {1465, 800, 1300, 460, 1500, 400, 600, 1024};

const ReglasCurso reglas[NUM_CURSOS] = {
    {false, {387, 496, 452, 672}, FUERA_CIRCULO, 0, 0, false, false, false},
    {false, {1452, 1520, 151, 268}, FUERA_LATERAL, 288, 1759, false, true, false},
    {false, {650, 750, 127, 236}, FUERA_CIRCULO, 0, 0, false, true, false},
    {false, {1612, 1766, 178, 356}, FUERA_LATERAL, 268, 1775, false, true, false},
    {false, {312, 500, 146, 314}, FUERA_LATERAL, 268, 1775, true, true, false},
    {false, {1660, 1850, 110, 363}, FUERA_LATERAL, 232, 1768, false, true, true},
    {true, {0, 0, 0, 0}, FUERA_LATERAL, 256, 1792, false, true, false},
    {true, {0, 0, 0, 0}, FUERA_LATERAL, 256, 1792, false, true, false},
};

const NaveCurso naves[NUM_CURSOS] = {
    {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0},
    {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0},
    {true, 0.55f, 0.795f, 0.55f, 0.825f},
    {true, 0.5f, 0.875f, 0.125f, 0.875f},
};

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
