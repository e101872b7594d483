#pragma once

#include "tools/baker/Canvas.h"

// The shared look: rounded, softly shadowed, with a light rim and a gloss.
namespace widgets {
// A rounded button body filling (x, y, w, h); the shadow falls below it.
void buttonBody(Canvas& c, double x, double y, double w, double h, double radius, Rgb base);
// A round button body.
void roundBody(Canvas& c, double cx, double cy, double r, Rgb base);
// A cream panel with a coloured frame.
void panel(Canvas& c, double x, double y, double w, double h, double radius, Rgb frame,
           Rgb fill = pal::cream);
// A ribbon banner with folded ends.
void ribbon(Canvas& c, double x, double y, double w, double h, Rgb base);
// A five-pointed star path.
void starPath(Canvas& c, double cx, double cy, double outer, double inner, double rotation = 0);
}  // namespace widgets
