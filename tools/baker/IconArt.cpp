// Round icon buttons: every corner and popup button of the game.
#include <cmath>

#include "tools/baker/Bake.h"
#include "tools/baker/Glyphs.h"
#include "tools/baker/Widgets.h"

namespace {
struct Icon {
    const char* file;
    Glyph glyph;
    Rgb base;
    int size;
};

// Body colour shared by the two icons that show sound or music switched off.
const Rgb kOff = rgb(150, 128, 112);

// The jobs keep references into this table, so it must outlive them.
const Icon kIcons[] = {
    {"PX-KT-IVolver.png", Glyph::Back, pal::coral, 96},
    {"PX-KT-IReinciar.png", Glyph::Restart, pal::orange, 96},
    {"PX-KT-IPlay.png", Glyph::Play, pal::leaf, 96},
    {"PX-KT-IPausa.png", Glyph::Pause, pal::orange, 96},
    {"PX-KT-IZoom-on.png", Glyph::ZoomIn, pal::teal, 96},
    {"PX-KT-IZoom-off.png", Glyph::ZoomOut, pal::teal, 96},
    {"PX-KT-ISalir.png", Glyph::Power, pal::berry, 96},
    {"PX-KT-IAbout.png", Glyph::Info, pal::teal, 96},
    {"PX-KT-ISound-on.png", Glyph::SoundOn, pal::orange, 96},
    {"PX-KT-ISound-off.png", Glyph::SoundOff, kOff, 96},
    {"PX-KT-IMusic-on.png", Glyph::MusicOn, pal::orange, 96},
    {"PX-KT-IMusic-off.png", Glyph::MusicOff, kOff, 96},
    {"PX-KT-INext.png", Glyph::Next, pal::orange, 96},
    {"PX-KT-IPrev.png", Glyph::Prev, pal::orange, 96},
    {"PX-KT-IVise.png", Glyph::Tick, pal::leaf, 80},
};

std::string drawIcon(const Icon& icon) {
    Canvas c(icon.size, icon.size);
    double s = icon.size;
    double r = s * 0.44;
    // The body is centred slightly above the middle: at size 96 the centre is at y = 45.12 with
    // radius 42.24, leaving about 8.6 pixels below and 2.9 above. The glyph uses the same centre.
    widgets::roundBody(c, s / 2, s * 0.47, r, icon.base);
    drawGlyph(c, icon.glyph, s / 2, s * 0.47, s * 0.8);
    return c.png();
}
}  // namespace

void addIconJobs(Jobs& jobs) {
    for (const Icon& icon : kIcons) {
        // The loop variable is itself a reference, so the capture refers to the table entry and
        // stays valid after the loop. Looping over copies would leave it dangling by the time the
        // job runs.
        jobs.push_back({icon.file, [&icon](AssetSink& s) { s.put(icon.file, drawIcon(icon)); }});
    }
}
