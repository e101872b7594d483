#include "tools/baker/MusicScore.h"

namespace music {
namespace {
const Chord C{36, 60, 64, 67}, Am{45, 57, 60, 64}, F{41, 53, 57, 60}, G{43, 55, 59, 62},
    Em{40, 52, 55, 59}, Dm{38, 57, 62, 65}, E{40, 56, 59, 64};

// The tune: a question of four bars and its answer, ending on the dominant.
const std::vector<Note> kTheme = {
    {0, 1, 76}, {1, 1, 79}, {2, 1, 81}, {3, 2, 79}, {5, 1, 76}, {6, 2, 72},
    {8, 1, 72}, {9, 1, 76}, {10, 2, 81}, {12, 1, 79}, {13, 1, 76}, {14, 2, 74},
    {16, 1, 72}, {17, 1, 74}, {18, 2, 77}, {20, 2, 81}, {22, 1, 79}, {23, 1, 77},
    {24, 2, 76}, {26, 2, 74}, {28, 4, 79},
    {32, 1, 76}, {33, 1, 79}, {34, 1, 81}, {35, 2, 79}, {37, 3, 84},
    {40, 1, 81}, {41, 1, 79}, {42, 2, 76}, {44, 1, 72}, {45, 1, 74}, {46, 2, 76},
    {48, 2, 77}, {50, 1, 81}, {51, 2, 84}, {53, 1, 81}, {54, 2, 79},
    {56, 1, 74}, {57, 1, 76}, {58, 1, 74}, {59, 1, 71}, {60, 4, 67},
};

// The theme again with a livelier second bar, turning to E major at the end
// to lead into the bridge's A minor.
const std::vector<Note> kThemeTurn = {
    {0, 1, 76}, {1, 1, 79}, {2, 1, 81}, {3, 2, 79}, {5, 1, 76}, {6, 2, 72},
    {8, 1, 72}, {9, 1, 76}, {10, 1, 81}, {11, 1, 84}, {12, 1, 79}, {13, 1, 76}, {14, 2, 74},
    {16, 1, 72}, {17, 1, 74}, {18, 2, 77}, {20, 2, 81}, {22, 1, 79}, {23, 1, 77},
    {24, 2, 76}, {26, 2, 74}, {28, 4, 79},
    {32, 1, 76}, {33, 1, 79}, {34, 1, 81}, {35, 2, 79}, {37, 3, 84},
    {40, 1, 81}, {41, 1, 79}, {42, 2, 76}, {44, 1, 72}, {45, 1, 74}, {46, 2, 76},
    {48, 2, 77}, {50, 1, 81}, {51, 2, 84}, {53, 1, 81}, {54, 2, 77},
    {56, 1, 71}, {57, 1, 74}, {58, 1, 76}, {59, 1, 80}, {60, 4, 76},
};

// The second tune: higher, climbing to the top C, with a run back down to G.
const std::vector<Note> kChorus = {
    {0, 3, 81}, {3, 1, 79}, {4, 2, 77}, {6, 2, 72},
    {8, 1, 71}, {9, 1, 74}, {10, 3, 79}, {13, 1, 77}, {14, 2, 74},
    {16, 2, 76}, {18, 1, 79}, {19, 2, 83}, {21, 1, 79}, {22, 2, 76},
    {24, 3, 81}, {27, 1, 84}, {28, 1, 83}, {29, 1, 81}, {30, 2, 76},
    {32, 1, 77}, {33, 1, 81}, {34, 2, 84}, {36, 1, 81}, {37, 1, 77}, {38, 2, 81},
    {40, 1, 79}, {41, 1, 83}, {42, 2, 86}, {44, 1, 83}, {45, 1, 79}, {46, 2, 74},
    {48, 2, 76}, {50, 2, 79}, {52, 4, 84},
    {56, 1, 74}, {57, 1, 76}, {58, 1, 77}, {59, 1, 79}, {60, 1, 81}, {61, 1, 83}, {62, 2, 79},
};

// The bridge: long notes in A minor over a half-time beat.
const std::vector<Note> kBridge = {
    {0, 3, 72}, {3, 1, 71}, {4, 4, 69},
    {8, 2, 72}, {10, 2, 77}, {12, 4, 76},
    {16, 3, 76}, {19, 1, 74}, {20, 2, 72}, {22, 2, 67},
    {24, 6, 71}, {30, 2, 74},
    {32, 3, 77}, {35, 1, 76}, {36, 4, 74},
    {40, 2, 71}, {42, 2, 74}, {44, 4, 79},
    {48, 3, 77}, {51, 1, 76}, {52, 2, 74}, {54, 2, 72},
    {56, 4, 74}, {60, 2, 71}, {62, 1, 74}, {63, 1, 77},
};
}  // namespace

const std::vector<Section>& score() {
    static const std::vector<Section> sections = {
        // A: the theme, the whole band
        {kTheme, {C, Am, F, G, C, Am, F, G}, Drums::Straight, 0, true, false, false, false},
        // B: the second tune
        {kChorus, {F, G, Em, Am, F, G, C, G}, Drums::Straight, 0, true, false, false, true},
        // A': the theme with a second voice and busier hats
        {kThemeTurn, {C, Am, F, G, C, Am, F, E}, Drums::Busy, 0, true, false, true, true},
        // bridge: pad, half time, marimba on the beat
        {kBridge, {Am, F, C, G, Dm, Em, F, G}, Drums::HalfTime, 0, false, true, false, true},
        // B': the second tune in full
        {kChorus, {F, G, Em, Am, F, G, C, G}, Drums::Busy, 0, true, true, true, false},
        // A'': the theme over the pad, the drums coming back halfway,
        // then the fill into the top of the loop
        {kTheme, {C, Am, F, G, C, Am, F, G}, Drums::Straight, 4, true, true, false, true},
    };
    return sections;
}

int bars() {
    int n = 0;
    for (const Section& s : score()) n += static_cast<int>(s.chords.size());
    return n;
}
}  // namespace music
