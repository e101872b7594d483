/*
 * Lays out the menu as rectangles first and then centres the button sprites on them, so the
 * drawing and the touch areas come from the same numbers. A touch counts when it ends:
 * touchesEnded tests those rectangles and changes screen, flips sound or music, or asks the host
 * to quit. Touch is enabled last in the constructor, once the rectangles and sprites exist.
 */
#include "screens/MenuPrincipal.h"

#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/SoundEngine.h"
#include "engine/Sprite.h"
#include "screens/BestScores.h"
#include "screens/Creditos.h"
#include "screens/SelEscenario.h"
#include "screens/UtilPantalla.h"

Scene* MenuPrincipal::scene(Configuracion* configuracion) {
    return UtilPantalla::escenaCon<MenuPrincipal>(configuracion);
}

MenuPrincipal::MenuPrincipal(Configuracion* config) : configuracion(config) {
    configuracion->puenteHost->hideAd();
    // The call stands first in the condition so that it runs whether or not music is on. If it
    // returns true while music is switched off, the background music is paused at once.
    if (UtilPantalla::iniciarMusicaPendiente(configuracion) && !configuracion->musicaActiva) {
        SoundEngine::instance()->pauseBackgroundMusic();
    }
    inicializarRecursosGraficos();
    setTouchEnabled(true);
}

Rect MenuPrincipal::rectBotonGrande(const char* archivo, float fraccionAlto) const {
    const float s = configuracion->escala;
    const Size t = UtilPantalla::tamanoImagen(archivo);
    // Half the scaled size is taken off the centre to get the corner. A 200-wide image at scale
    // 0.5 in an 800-wide window starts at 560 - 50 = 510 and is 100 wide.
    return Rect(0.7f * configuracion->anchoPantalla - 0.5f * t.width * s,
                fraccionAlto * configuracion->altoPantalla - 0.5f * t.height * s,
                t.width * s, t.height * s);
}

void MenuPrincipal::inicializarRecursosGraficos() {
    Configuracion* c = configuracion;
    const float s = c->escala;
    const float W = c->anchoPantalla;
    const float H = c->altoPantalla;

    rectJugar = rectBotonGrande("PX-KT-BPlay.png", 0.7f);
    rectScores = rectBotonGrande("PX-KT-BScores.png", 0.5f);
    rectKids = rectBotonGrande("PX-KT-BKids.png", 0.3f);
    rectSalir = UtilPantalla::rectEsquinaIzquierda(c, UtilPantalla::tamanoImagen("PX-KT-ISalir.png"));
    const Size about = UtilPantalla::tamanoImagen("PX-KT-IAbout.png");
    // The height fraction marks the top edge, so the scaled height is subtracted. The margins are
    // design units times the scale, not window fractions as for the large buttons.
    rectAbout = Rect(0.0098f * c->anchoDiseno * s, 0.99355f * c->altoDiseno * s - about.height * s,
                     about.width * s, about.height * s);
    rectMusica = UtilPantalla::rectMusica(c);
    rectSonido = UtilPantalla::rectSonido(c);

    spriteFondo = UtilPantalla::anadirFondo(this, c);
    spriteFondoMenu = UtilPantalla::anadirSprite(this, "PX-KT-GFondoMenu.png", s,
                                                 Point(0.25f * W, 0.5f * H));
    using U = UtilPantalla;
    spriteJugar = U::anadirSprite(this, "PX-KT-BPlay.png", s, U::centro(rectJugar));
    spriteScores = U::anadirSprite(this, "PX-KT-BScores.png", s, U::centro(rectScores));
    spriteKids = U::anadirSprite(this, "PX-KT-BKids.png", s, U::centro(rectKids));
    spriteSalir = U::anadirSprite(this, "PX-KT-ISalir.png", s, U::centro(rectSalir));
    spriteAbout = U::anadirSprite(this, "PX-KT-IAbout.png", s, U::centro(rectAbout));
    U::anadirInterruptores(this, c, rectMusica, rectSonido, spriteMusicaOn, spriteSonidoOn,
                           spriteMusicaOff, spriteSonidoOff);
}

void MenuPrincipal::touchesEnded(const std::vector<Touch>& toques) {
    Point p;
    if (!UtilPantalla::puntoToque(this, toques, p)) {
        return;
    }
    const int menu = Configuracion::PANTALLA_MENU;
    // Play and Kids open the same screen and differ in modoKids alone. A touch on Play writes
    // false, which also clears a Kids choice left by an earlier visit.
    if (rectJugar.containsPoint(p) || rectKids.containsPoint(p)) {
        // Set first: the selection screen is built for this mode.
        configuracion->modoKids = rectKids.containsPoint(p);
        UtilPantalla::irA(this, configuracion, menu, &SelEscenario::scene);
    }
    // No branch returns, so the tests that follow still run after a screen change has been
    // requested; the button areas need to stay apart.
    if (rectScores.containsPoint(p)) {
        UtilPantalla::irA(this, configuracion, menu, &BestScores::scene);
    }
    if (rectSalir.containsPoint(p)) {
        configuracion->puenteHost->salirJuego();
    }
    if (rectAbout.containsPoint(p)) {
        UtilPantalla::irA(this, configuracion, menu, &Creditos::scene);
    }
    if (rectSonido.containsPoint(p)) {
        UtilPantalla::cambiarSonido(configuracion, spriteSonidoOn, spriteSonidoOff);
    }
    if (rectMusica.containsPoint(p)) {
        UtilPantalla::cambiarMusica(configuracion, spriteMusicaOn, spriteMusicaOff);
    }
}
