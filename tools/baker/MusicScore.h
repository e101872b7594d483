#pragma once

#include <vector>

// The menu music's score: six sections of eight bars at 120 beats a minute
// (96 seconds), A B A' bridge B' A'', each ending on a chord that leads into
// the next, the last one back into the first.
namespace music {
constexpr double kEighth = 0.25;  // seconds
constexpr int kBarEighths = 8;

struct Note {
    int start, length, midi;  // start and length in eighths from the section's start
};

// Root (bass, octave 2) and three chord tones (around octave 4).
struct Chord {
    int bass, a, b, c;
};

enum class Drums { HalfTime, Straight, Busy };

struct Section {
    std::vector<Note> melody;
    std::vector<Chord> chords;  // one a bar
    Drums drums;
    int quietBars;   // the first bars play without drums
    bool arpeggio;   // marimba eighths over the chord (else quarter notes)
    bool pad;        // a sustained chord pad
    bool harmony;    // a second voice under the lead, on the chord's tones
    bool fill;       // a snare fill at the end of the last bar
};

const std::vector<Section>& score();
// Length of the whole piece in bars.
int bars();
}  // namespace music
