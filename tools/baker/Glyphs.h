#pragma once

#include "tools/baker/Canvas.h"

// White pictograms with a dark outline, drawn centred on (cx, cy) inside a
// square of side `size`.
enum class Glyph {
    Back, Restart, Play, Pause, ZoomIn, ZoomOut, Power, Info, SoundOn, SoundOff,
    MusicOn, MusicOff, Next, Prev, Tick, Spin, Accelerate, Brake, Shift, Page, Delete
};

void drawGlyph(Canvas& c, Glyph g, double cx, double cy, double size,
               Rgb fill = pal::white, Rgb outline = pal::cocoa);
