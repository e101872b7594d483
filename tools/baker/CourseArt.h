#pragma once

#include "race/TablasCursos.h"
#include "tools/baker/Canvas.h"

// The course pictures: a themed backdrop (never fully opaque) with every
// platform of the course tables drawn fully opaque on top, so a platform
// pixel is exactly a pixel of alpha 255.
namespace course {
constexpr int kWidth = 1024;
constexpr int kHeight = 768;
constexpr double kBackdropAlpha = 254.0 / 255.0;

enum class Theme { Park, Meadow, Arcade, Desert, Tomb, Jungle, Asteroids, Space };

// Picture coordinates of a course point (course units, y up).
inline double px(double x) { return x * 0.5; }
inline double py(double y) { return kHeight - y * 0.5; }

void drawBackdrop(Canvas& c, Theme theme);

// Markings (CourseMarks.cpp), in course units.
void finishBox(Canvas& c, const TablasCursos::Caja& box);
void shipTrack(Canvas& c, const TablasCursos::NaveCurso& ship);
void trapWeb(Canvas& c, const TablasCursos::Caja& box);
void startRing(Canvas& c, double startX, double startY);
}  // namespace course
