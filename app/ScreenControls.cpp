/*
 * Turns control actions and typed text into taps on the screen that is running. target finds the
 * running layer's type and asks that screen's table for the action's button, and tap sends a touch
 * down and up there, so the game receives it as it would a finger. On the record popup, typing
 * goes through RecordKeys to the grid keys instead. No screen state is kept here; layer and view
 * are looked up afresh, because a tap can change both.
 */
#include "app/ScreenControls.h"

#include "app/RecordKeys.h"
#include "core/Configuracion.h"
#include "engine/Engine.h"
#include "engine/Rect.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "popups/PopupCongrat.h"
#include "popups/PopupGameover.h"
#include "popups/PopupPause.h"
#include "popups/PopupRecord.h"
#include "race/TolvoScene.h"
#include "screens/BestScores.h"
#include "screens/Creditos.h"
#include "screens/HighScores.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"

namespace {

using A = ControlAction;

// Centre of the accept tick from the panel's lower-right corner, course units.
const float ACCEPT_INSET = 100.0f;

// Returns true so that a table can set the place and report success in one return statement.
bool at(const Rect& rect, Point& where) {
    where = Point(rect.getMidX(), rect.getMidY());
    return true;
}

// Several actions may share a button. An action without one returns false and leaves where
// untouched, as in the tables below.
bool menu(const MenuPrincipal& m, A action, Point& where) {
    switch (action) {
    case A::Confirm: return at(m.rectJugar, where);
    case A::Kids:
    case A::Alternate: return at(m.rectKids, where);
    case A::Scores:
    case A::Extra: return at(m.rectScores, where);
    case A::About: return at(m.rectAbout, where);
    case A::Back: return at(m.rectSalir, where);
    case A::Music: return at(m.rectMusica, where);
    case A::Sound: return at(m.rectSonido, where);
    default: return false;
    }
}

bool selection(const SelEscenario& s, A action, Point& where) {
    // The course and coin wheels show the previous item above the current
    // one and the next below it.
    switch (action) {
    case A::Confirm: return at(s.rectJugar, where);
    case A::Back: return at(s.rectVolver, where);
    case A::Up: return at(s.rectAnteriorEscenario, where);
    case A::Down: return at(s.rectSiguienteEscenario, where);
    case A::Left: return at(s.rectAnteriorMoneda, where);
    case A::Right: return at(s.rectSiguienteMoneda, where);
    case A::Difficulty:
    case A::Alternate: return at(s.rectNivel, where);
    case A::Scores:
    case A::Extra: return at(s.rectScores, where);
    case A::Music: return at(s.rectMusica, where);
    case A::Sound: return at(s.rectSonido, where);
    default: return false;
    }
}

// There is one level button, so left and right press the same one and the direction makes no
// difference.
bool highScores(const HighScores& h, A action, Point& where) {
    switch (action) {
    case A::Back: return at(h.rectVolver, where);
    case A::Difficulty:
    case A::Alternate:
    case A::Left:
    case A::Right: return at(h.rectNivel, where);
    default: return false;
    }
}

bool bestScores(const BestScores& b, A action, Point& where) {
    switch (action) {
    case A::Back: return at(b.rectVolver, where);
    case A::Up:
    case A::Left: return at(b.rectAnterior, where);
    case A::Down:
    case A::Right: return at(b.rectSiguiente, where);
    default: return false;
    }
}

bool credits(const Creditos& c, A action, Point& where) {
    switch (action) {
    case A::Back:
    case A::Confirm: return at(c.rectVolver, where);
    case A::Music: return at(c.cuadroMusica(), where);
    case A::Sound: return at(c.cuadroSonido(), where);
    default: return false;
    }
}

bool racing(const TolvoScene& t, A action, Point& where) {
    switch (action) {
    case A::Pause:
    case A::Back: return at(t.rectPausa, where);
    case A::Zoom:
    // With spriteZoomOn null the action finds no place, and && leaves where unset.
    case A::Extra: return t.spriteZoomOn != nullptr && at(t.rectZoom, where);
    case A::PushLeft: return at(t.rectBotonIzquierdo, where);
    case A::PushRight: return at(t.rectBotonDerecho, where);
    default: return false;
    }
}

bool paused(const PopupPause& p, A action, Point& where) {
    switch (action) {
    case A::Confirm:
    case A::Pause: return at(p.rectPlay, where);
    case A::Restart:
    case A::Alternate: return at(p.rectReiniciar, where);
    case A::Back: return at(p.rectVolver, where);
    default: return false;
    }
}

bool gameOver(const PopupGameover& g, A action, Point& where) {
    switch (action) {
    case A::Confirm:
    case A::Restart:
    case A::Alternate: return at(g.rectReiniciar, where);
    case A::Back: return at(g.rectVolver, where);
    default: return false;
    }
}

bool congratulations(const PopupCongrat& c, A action, Point& where) {
    // The play button counts only while its sprite is visible. Confirm presses it then and restart
    // otherwise, while NextCourse finds nothing without it.
    const bool next = c.spritePlay != nullptr && c.spritePlay->isVisible();
    switch (action) {
    case A::NextCourse: return next && at(c.rectPlay, where);
    case A::Confirm: return at(next ? c.rectPlay : c.rectReiniciar, where);
    case A::Restart:
    case A::Alternate: return at(c.rectReiniciar, where);
    case A::Back: return at(c.rectVolver, where);
    default: return false;
    }
}

bool race(const TolvoScene& t, A action, Point& where) {
    switch (t.modoVista) {
    case TolvoScene::VISTA_JUEGO: return racing(t, action, where);
    case TolvoScene::VISTA_PAUSA: return paused(*t.popupPause, action, where);
    case TolvoScene::VISTA_GAMEOVER: return gameOver(*t.popupGameover, action, where);
    case TolvoScene::VISTA_CONGRAT: return congratulations(*t.popupCongrat, action, where);
    case TolvoScene::VISTA_RECORD:
        if (action == A::Confirm || action == A::Pause) {
            const Configuracion& c = *t.configuracion;
            // The tick is placed from the panel's corner and scaled like the course: with both
            // factors at 0.5 the inset is 100 * 0.5 * 0.5 = 25.
            const float inset = ACCEPT_INSET * c.escalaCurso * c.escala;
            where = Point(c.rectPanelRecord.getMaxX() - inset, c.rectPanelRecord.getMinY() + inset);
            return true;
        }
        return false;
    default: return false;
    }
}

}  // namespace

ScreenControls::ScreenControls(Engine& engine) : engine_(engine) {}

// where is meaningful only when this returns true. With no running layer each cast yields null and
// the result is false. A new screen needs a cast here and a table above, or its buttons cannot be
// reached.
bool ScreenControls::target(ControlAction action, Point& where) const {
    Layer* layer = engine_.scenes().getRunningLayer();
    if (auto* m = dynamic_cast<MenuPrincipal*>(layer)) return menu(*m, action, where);
    if (auto* s = dynamic_cast<SelEscenario*>(layer)) return selection(*s, action, where);
    if (auto* h = dynamic_cast<HighScores*>(layer)) return highScores(*h, action, where);
    if (auto* b = dynamic_cast<BestScores*>(layer)) return bestScores(*b, action, where);
    if (auto* c = dynamic_cast<Creditos*>(layer)) return credits(*c, action, where);
    if (auto* t = dynamic_cast<TolvoScene*>(layer)) return race(*t, action, where);
    return false;
}

void ScreenControls::onAction(ControlAction action) {
    if (action == A::Help) {
        if (help_) {
            help_();
        }
        return;
    }
    auto* race = dynamic_cast<TolvoScene*>(engine_.scenes().getRunningLayer());
    // The ghost has no button on the screen: the key switches it itself.
    if (action == A::Ghost) {
        if (race != nullptr) race->alternarFantasma();
        return;
    }
    // Confirm and Pause pass on to target, which puts them on the accept tick; the other actions
    // that get this far edit the name. This has to come before the general lookup, where those
    // have no place in this view.
    if (race != nullptr && race->modoVista == TolvoScene::VISTA_RECORD &&
        action != A::Confirm && action != A::Pause) {
        recordAction(*race, action);
        return;
    }
    // Play has no restart button, so racing finds nothing for Restart; it takes two taps.
    if (race != nullptr && race->modoVista == TolvoScene::VISTA_JUEGO && action == A::Restart) {
        restart(*race);
        return;
    }
    Point where;
    if (target(action, where)) {
        tap(where);
    }
}

void ScreenControls::restart(TolvoScene& race) {
    // The way a finger does it: the pause button, then the pause popup's
    // restart, with their clicks, the start sound and the events they send.
    // A coin that dropped off the course takes no touch, and no restart.
    tap(Point(race.rectPausa.getMidX(), race.rectPausa.getMidY()));
    // The first tap may not have opened the popup, so the view is read again; without the popup a
    // second tap would land on the race itself.
    if (race.modoVista == TolvoScene::VISTA_PAUSA) {
        const Rect& again = race.popupPause->rectReiniciar;
        tap(Point(again.getMidX(), again.getMidY()));
    }
}

bool ScreenControls::racing() const {
    auto* race = dynamic_cast<TolvoScene*>(engine_.scenes().getRunningLayer());
    return race != nullptr && race->modoVista == TolvoScene::VISTA_JUEGO;
}

// Typed characters matter only in this view; onText drops them elsewhere.
bool ScreenControls::wantsText() const {
    auto* race = dynamic_cast<TolvoScene*>(engine_.scenes().getRunningLayer());
    return race != nullptr && race->modoVista == TolvoScene::VISTA_RECORD;
}

void ScreenControls::onText(const std::string& utf8) {
    for (std::uint32_t character : RecordKeys::characters(utf8.c_str())) {
        // Each key may end the popup's state; look again every time.
        auto* race = dynamic_cast<TolvoScene*>(engine_.scenes().getRunningLayer());
        if (race == nullptr || race->modoVista != TolvoScene::VISTA_RECORD) {
            return;
        }
        type(*race, character);
    }
}

void ScreenControls::recordAction(TolvoScene& race, ControlAction action) {
    // The gamepad's way of typing: up and down step the last letter through
    // the alphabet and digits, right adds a letter, left and back delete.
    switch (action) {
    case A::Up:
    case A::Down: {
        // Read before the delete, which removes the character the step starts from. With A last,
        // Up deletes it and types B; with an empty name nothing is deleted, and Up types A, Down
        // 9.
        const char last = lastCharacter(race);
        if (last != 0) {
            touchKey(race, RecordKeys::DELETE);
        }
        type(race, static_cast<unsigned char>(RecordKeys::cycle(last, action == A::Up ? 1 : -1)));
        break;
    }
    case A::Right:
        type(race, static_cast<unsigned char>(RecordKeys::CYCLE[0]));
        break;
    case A::Left:
    case A::Back:
        touchKey(race, RecordKeys::DELETE);
        break;
    default:
        break;
    }
}

void ScreenControls::type(TolvoScene& race, std::uint32_t character) {
    RecordKeys::Key key;
    // A character the keyboard lacks is dropped without a touch.
    if (!RecordKeys::keyFor(character, race.configuracion->teclado, key)) {
        return;
    }
    const PopupRecord& popup = *race.popupRecord;
    // The whole list is worked out from the page shown before the first touch, so the page and
    // shift touches must have taken effect by the time the key itself is touched.
    for (int touch : RecordKeys::touchesFor(key, popup.modoLetras, popup.mayusculas)) {
        touchKey(race, touch);
    }
}

void ScreenControls::touchKey(TolvoScene& race, int key) {
    const Configuracion& c = *race.configuracion;
    tap(RecordKeys::centre(c.rectTeclado, c.escala, c.escalaCurso, key));
}

// teclasNombre holds indices into teclado, and -1 ends it unless all MAX_TECLAS places are used.
// An empty name leaves last at -1 and gives 0, which cycle takes as no character.
char ScreenControls::lastCharacter(const TolvoScene& race) const {
    const Configuracion& c = *race.configuracion;
    int last = -1;
    for (int i = 0; i < PopupRecord::MAX_TECLAS && c.teclasNombre[i] != -1; ++i) {
        last = c.teclasNombre[i];
    }
    // An index past the table gives 0 as well, rather than a read outside it.
    if (last < 0 || last >= static_cast<int>(sizeof c.teclado)) {
        return 0;
    }
    return c.teclado[last];
}

void ScreenControls::tap(const Point& world) {
    // The rectangles are in world points, while the engine takes touches in view points.
    const Point view = engine_.scenes().convertToView(world);
    engine_.touchBegan(view);
    // Down and up share one point, converted once, so the touch ends where it began even if its
    // start changes the scene.
    engine_.touchEnded(view);
}
