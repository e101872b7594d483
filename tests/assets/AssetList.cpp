/*
 * Supplies the asset tests with bare file names and turns a name into a full path. Callers take a
 * list, pick the names they need, often by prefix, and pass each one through the path helper just
 * before opening the file. The lists hold text only, so a missing or damaged file shows up in the
 * tests, not here.
 */
#include "tests/assets/AssetList.h"

namespace assets {
// These 82 names, the 11 effects and the three constants in the header make up the 96 files that
// the baker and existence tests expect, so adding an image means changing that number there.
// Spelling matters too: the size tests choose their images by prefix and by "_Mini".
const std::vector<std::string>& images() {
    // Built once, on the first call, and kept until the program ends. Callers rely on getting the
    // same vector each time.
    static const std::vector<std::string> names = {
        "PX-KT-BKids.png", "PX-KT-BNivelCambio.png", "PX-KT-BNivelEasy.png",
        "PX-KT-BNivelMedium.png", "PX-KT-BNivelTolvo.png", "PX-KT-BPlay.png",
        "PX-KT-BRaceJuego.png", "PX-KT-BScores.png", "PX-KT-GBarrera.png",
        "PX-KT-GBarrera_Acero.png", "PX-KT-GBarrera_Madera.png", "PX-KT-GBarrera_Roca.png",
        "PX-KT-GControles.png", "PX-KT-GControlesTexto.png",
        "PX-KT-GEAstroR.png", "PX-KT-GEAstroR_Mini.png", "PX-KT-GEClassic.png",
        "PX-KT-GEClassic_Mini.png", "PX-KT-GEComing-soon_Mini.png", "PX-KT-GEJungle.png",
        "PX-KT-GEJungle_Mini.png", "PX-KT-GEOhMummy.png", "PX-KT-GEOhMummy_Mini.png",
        "PX-KT-GEPyramid.png", "PX-KT-GEPyramid_Mini.png", "PX-KT-GESpace.png",
        "PX-KT-GESpace_Mini.png", "PX-KT-GEStart.png", "PX-KT-GEStart_Mini.png",
        "PX-KT-GEWarm-up.png", "PX-KT-GEWarm-up_Mini.png", "PX-KT-GExplosion-Nave.png",
        "PX-KT-GFondoMenu.png", "PX-KT-GFondoPop-Up-Congrat.png", "PX-KT-GFondoPop-Up.png",
        "PX-KT-GFondo_HUD.png", "PX-KT-GFondo_Mosaico.png", "PX-KT-GHallOfFame.png",
        "PX-KT-GIntro1.png", "PX-KT-GIntro2.png", "PX-KT-GNave.png", "PX-KT-GPanelBest.png",
        "PX-KT-GPanelHS.png", "PX-KT-GPanelNombreEscen.png", "PX-KT-GPanelSeleccion.png",
        "PX-KT-GPanel_About.png", "PX-KT-GTecladoSYM.png", "PX-KT-GTecladoTXT.png",
        "PX-KT-GTecladoTXTMIN.png", "PX-KT-GTolvo-100JPY.png", "PX-KT-GTolvo-100JPY_Mini.png",
        "PX-KT-GTolvo-10CHY.png", "PX-KT-GTolvo-10CHY_Mini.png", "PX-KT-GTolvo-Brasil.png",
        "PX-KT-GTolvo-Euro.png", "PX-KT-GTolvo-Peso-Arg.png", "PX-KT-GTolvo-Peso-Arg_Mini.png",
        "PX-KT-GTolvo-USQuarter.png", "PX-KT-GTolvo-USQuarter_Mini.png", "PX-KT-GTolvo.png",
        "PX-KT-GTolvo_Brasil_Mini.png", "PX-KT-GTolvo_Euro_Mini.png", "PX-KT-GTolvo_Mini.png",
        "PX-KT-GTolvo_Zemba.png", "PX-KT-GTolvo_Zemba_Mini.png", "PX-KT-IABS.png",
        "PX-KT-IAbout.png", "PX-KT-IAccelerate.png", "PX-KT-IMusic-off.png",
        "PX-KT-IMusic-on.png", "PX-KT-INext.png", "PX-KT-IPausa.png", "PX-KT-IPlay.png",
        "PX-KT-IPrev.png", "PX-KT-IReinciar.png", "PX-KT-ISalir.png", "PX-KT-ISound-off.png",
        "PX-KT-ISound-on.png", "PX-KT-IVise.png", "PX-KT-IVolver.png", "PX-KT-IZoom-off.png",
        "PX-KT-IZoom-on.png",
    };
    return names;
}

const std::vector<std::string>& effects() {
    // Static for a further reason: the tests insert effects().begin() to effects().end() from two
    // separate calls, and both iterators must belong to one vector.
    static const std::vector<std::string> names = {
        "PX-KT-STecla.ogg", "PX-KT-SClaxon.ogg", "PX-KT-SPlataforma.ogg", "PX-KT-SCaida.ogg",
        "PX-KT-SFrenazo.ogg", "PX-KT-SAcelera.ogg", "PX-KT-SStart.ogg", "PX-KT-SMeta.ogg",
        "PX-KT-SDerrape.ogg", "PX-KT-SExplosion.ogg", "PX-KT-SMotor.ogg",
    };
    return names;
}

// The directory is a macro the build must define. Wrapping it in std::string makes each + a string
// concatenation.
std::string path(const std::string& name) { return std::string(TOLVO_ASSET_DIR) + "/" + name; }
}  // namespace assets
