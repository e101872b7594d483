// Everything on the race screen but the course picture and the ship: the
// background, the world container with barriers and coin, the HUD, the race
// buttons, the speed indicators and the four popups. Also the race buttons'
// touches.

#include <box2d/box2d.h>
#include <iterator>

#include "core/AndUtil.h"
#include "core/Configuracion.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "popups/PopupCongrat.h"
#include "popups/PopupGameover.h"
#include "popups/PopupPause.h"
#include "popups/PopupRecord.h"
#include "race/TolvoScene.h"

namespace {

struct Moneda {
    const char* imagen;
    const char* etiqueta;  // analytics label
};

// Indexed by configuracion->moneda, so the order of the rows matters and the valid values are 0 to
// 7. The literal with the accented letter is split in two because a hex escape would otherwise
// take the following "a" as one more digit.
const Moneda MONEDAS[8] = {
    {"PX-KT-GTolvo_Zemba.png", "Zemba"},
    {"PX-KT-GTolvo.png", "Espa\xc3\xb1" "a"},
    {"PX-KT-GTolvo-Brasil.png", "Brasil"},
    {"PX-KT-GTolvo-Euro.png", "Euro"},
    {"PX-KT-GTolvo-Peso-Arg.png", "Argentina"},
    {"PX-KT-GTolvo-100JPY.png", "Japon"},
    {"PX-KT-GTolvo-10CHY.png", "China"},
    {"PX-KT-GTolvo-USQuarter.png", "USA"},
};

// Indexed by course: 0 to 2 share an image, 3 and 4 share the next, 5 has its own, and 6 and 7
// share the last.
const char* const IMAGEN_BARRERA[] = {
    "PX-KT-GBarrera.png",        "PX-KT-GBarrera.png",        "PX-KT-GBarrera.png",
    "PX-KT-GBarrera_Madera.png", "PX-KT-GBarrera_Madera.png", "PX-KT-GBarrera_Roca.png",
    "PX-KT-GBarrera_Acero.png",  "PX-KT-GBarrera_Acero.png",
};
static_assert(std::size(IMAGEN_BARRERA) == Configuracion::NUM_ESCENARIOS, "one barrier image per course");

const char* const NOMBRE_DIFICULTAD[Configuracion::NUM_DIFICULTADES] = {"Easy", "Medium", "Tolvo"};

const char* const FUENTE_HUD = "PX-KT-FMonaco.dfont";
const char* const IMAGEN_EMPUJE = "PX-KT-BRaceJuego.png";
const float PAR_EMPUJE = 2000.0f;

// A font size: design points times escala and escalaCurso, whole points.
int tamanoFuente(const Configuracion* config, float puntos) {
    // The cast drops the fraction: 35 points at escala 0.5 and escalaCurso 0.9 give 15.75, so the
    // size is 15.
    return static_cast<int>(config->escala * puntos * config->escalaCurso);
}

// The label is returned for callers that change its text later; the fixed captions "Best" and
// "Time" ignore the result.
TextLabel* crearEtiqueta(Node* padre, const char* texto, int tamano, float x, float y, std::uint8_t r,
                         std::uint8_t g, std::uint8_t b) {
    TextLabel* etiqueta = TextLabel::create(texto, FUENTE_HUD, tamano);
    etiqueta->setPosition(x, y);
    etiqueta->setColor(r, g, b);
    padre->addChild(etiqueta);
    return etiqueta;
}

// A button image scaled by e and centred on its touch rectangle.
void colocarBoton(Node* padre, Sprite* boton, float e, const Rect& rect) {
    boton->setScale(e);
    boton->setPosition(rect.getMidX(), rect.getMidY());
    padre->addChild(boton);
}

}  // namespace

// Two coordinate systems meet here. Children of nodoMundo are placed in design pixels and scaled
// with it, while the HUD, buttons and indicators hang from the scene in window pixels, so their
// sizes and margins are multiplied by e.
void TolvoScene::inicializarRecursosGraficos() {
    Configuracion* config = configuracion;
    const float W = config->anchoPantalla;
    const float H = config->altoPantalla;
    const float e = config->escala;

    // Needed before cargarEscenario and crearBarreras, which add their sprites to it.
    nodoMundo = Node::create();

    spriteFondo = Sprite::create("PX-KT-GFondo_Mosaico.png");
    spriteFondo->setPosition(W * 0.5f + config->recorteX, H * 0.5f + config->recorteY);
    spriteFondo->setScale(config->escalaRelleno);
    addChild(spriteFondo);

    cargarEscenario();
    crearBarreras();

    const Moneda& moneda = MONEDAS[config->moneda];
    spriteMoneda = Sprite::create(moneda.imagen);
    if (config->puenteHost != nullptr) {
        config->puenteHost->enviarEvento("Usabilidad", "PartidasMoneda", moneda.etiqueta, 0);
    }
    spriteMoneda->setPosition(xInicialTolvo(), yInicialTolvo());
    nodoMundo->addChild(spriteMoneda, 1);

    // A course point at x 100 with escala 0.5 and margenX 20 appears at 70 in the window.
    // Switching the zoom off restores these same two settings.
    nodoMundo->setPosition(config->margenX, config->margenY);
    nodoMundo->setScale(e);
    addChild(nodoMundo);

    // Practice races get no HUD, so the code that writes to its labels first has to rule out
    // modoKids.
    if (!config->modoKids) {
        spriteFondoHUD = Sprite::create("PX-KT-GFondo_HUD.png");
        // The panel's centre lies at 45 % of its scaled width from the left.
        const float xHUD = spriteFondoHUD->getContentSize().width * 0.45f * e;
        spriteFondoHUD->setPosition(xHUD, H * 0.68f);
        spriteFondoHUD->setScale(e);
        addChild(spriteFondoHUD);

        const int grande = tamanoFuente(config, 40);
        const int pequena = tamanoFuente(config, 35);
        etiquetaDificultad =
            crearEtiqueta(this, NOMBRE_DIFICULTAD[config->dificultad], grande, xHUD, H * 0.75f, 255, 255, 0);
        crearEtiqueta(this, "Best", pequena, xHUD, H * 0.695f, 0, 255, 0);
        etiquetaMejor = crearEtiqueta(this, "", grande, xHUD, H * 0.67f, 0, 255, 0);
        actualizarEtiquetaMejor();
        crearEtiqueta(this, "Time", pequena, xHUD, H * 0.625f, 255, 255, 255);
        etiquetaCrono = crearEtiqueta(this, "00:00.00", grande, xHUD, H * 0.6f, 255, 255, 255);
    }

    // Right-hand buttons keep a margin of 0.98 % of the design width.
    const float margenDerecho = config->anchoDiseno * 0.0098f;
    spritePausa = Sprite::create("PX-KT-IPausa.png");
    Size tamano = spritePausa->getContentSize();
    // With W 1000, e 0.5, a design width of 2000 and an image 100 wide, the margin is 19.6: the
    // rectangle starts at 940.2, is 50 wide and ends 9.8 short of the border.
    rectPausa = Rect(W - (margenDerecho + tamano.width) * e, H * 0.69f, tamano.width * e, tamano.height * e);
    colocarBoton(this, spritePausa, e, rectPausa);

    // Zoom is offered only where the course is drawn below its design size. Elsewhere no zoom
    // sprites are made, and controlBotonesJuego tests spriteZoomOn before using the rectangle.
    if (e < 1.0f) {
        spriteZoomOn = Sprite::create("PX-KT-IZoom-on.png");
        tamano = spriteZoomOn->getContentSize();
        rectZoom = Rect(W - (margenDerecho + tamano.width) * e, H * 0.53f, tamano.width * e, tamano.height * e);
        spriteZoomOn->setVisible(!zoomActivo);
        colocarBoton(this, spriteZoomOn, e, rectZoom);

        // Both zoom images share one rectangle, and just the one matching zoomActivo is visible.
        spriteZoomOff = Sprite::create("PX-KT-IZoom-off.png");
        spriteZoomOff->setVisible(zoomActivo);
        colocarBoton(this, spriteZoomOff, e, rectZoom);
    }

    // The two push buttons mirror each other about the vertical centre line;
    // the image is not flipped.
    const float margenEmpuje = config->anchoDiseno * 0.0196f;
    const float yEmpuje = config->altoDiseno * 0.013f * e;
    spriteBotonIzquierdo = Sprite::create(IMAGEN_EMPUJE);
    tamano = spriteBotonIzquierdo->getContentSize();
    rectBotonIzquierdo = Rect(margenEmpuje * e, yEmpuje, tamano.width * e, tamano.height * e);
    colocarBoton(this, spriteBotonIzquierdo, e, rectBotonIzquierdo);

    spriteBotonDerecho = Sprite::create(IMAGEN_EMPUJE);
    tamano = spriteBotonDerecho->getContentSize();
    // The right edge falls at W - margenEmpuje * e, which leaves the same gap as on the left.
    rectBotonDerecho =
        Rect(W - (margenEmpuje + tamano.width) * e, yEmpuje, tamano.width * e, tamano.height * e);
    colocarBoton(this, spriteBotonDerecho, e, rectBotonDerecho);

    spriteAcelera = Sprite::create("PX-KT-IAccelerate.png");
    spriteFreno = Sprite::create("PX-KT-IABS.png");
    for (Sprite* indicador : {spriteAcelera, spriteFreno}) {
        // Drawn at twice e, an indicator reaches its own width times e to each side of its centre,
        // so its left edge lies 10 * e from the border. Both indicators take the same spot.
        indicador->setPosition((indicador->getContentSize().width + 10.0f) * e, H / 2);
        indicador->setScale(e + e);
        indicador->setVisible(false);
        addChild(indicador);
    }

    elementosExtra();

    // The popups come last so that they are drawn over the race and its buttons.
    popupGameover = new PopupGameover(config);
    addChild(popupGameover);
    popupCongrat = new PopupCongrat(config);
    addChild(popupCongrat);
    popupPause = new PopupPause(config);
    addChild(popupPause);
    popupRecord = new PopupRecord(config);
    addChild(popupRecord);

    if (config->puenteHost != nullptr) {
        config->puenteHost->hideAd();
    }
}

// One sprite per barrier of the current course, with slot i matching row i of the table. A timed
// race leaves at once, as its table was not filled.
void TolvoScene::crearBarreras() {
    if (!configuracion->modoKids) {
        return;
    }
    const int curso = configuracion->escenario;
    const float c = configuracion->escalaCurso;
    // An x of zero ends the row: x values of 300, 700 and 0 give two sprites. A full row ends at
    // MAX_BARRERAS.
    for (int i = 0; i < MAX_BARRERAS && barreras[curso][i][0] != 0.0f; ++i) {
        spritesBarrera[i] = Sprite::create(IMAGEN_BARRERA[curso]);
        spritesBarrera[i]->setPosition(barreras[curso][i][0] * c, barreras[curso][i][1] * c);
        nodoMundo->addChild(spritesBarrera[i], 1);
    }
}

// curso must be the course whose barriers are on screen, not the one coming next, because its row
// sets where the loop ends. Empty slots are skipped.
void TolvoScene::quitarBarreras(int curso) {
    for (int i = 0; i < MAX_BARRERAS && barreras[curso][i][0] != 0.0f; ++i) {
        if (spritesBarrera[i] != nullptr) {
            nodoMundo->removeChild(spritesBarrera[i], true);
            spritesBarrera[i] = nullptr;
        }
    }
}

// Entry 0 is the best time for this course and difficulty. Both clock values are passed as 0
// because the time is already known and only its text is wanted. Call it again whenever the course
// changes, and only in timed races.
void TolvoScene::actualizarEtiquetaMejor() {
    const Configuracion::Highscore& mejor =
        configuracion->tablaRecords[configuracion->escenario][configuracion->dificultad][0];
    etiquetaMejor->setString(configuracion->actualizarCrono(0, 0, mejor.tiempo).texto);
}

void TolvoScene::controlBotonesJuego(Point p) {
    // Each button is tested on its own: a point inside several triggers each.
    if (rectPausa.containsPoint(p)) {
        configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
        // Continuing the race subtracts this reading from the clock to learn how long the pause
        // lasted.
        relojPausa = leerReloj();
        abrirPopup(VISTA_PAUSA, true);
    }
    // Without zoom buttons rectZoom is empty; its edges would still hold
    // the point (0, 0).
    if (spriteZoomOn != nullptr && rectZoom.containsPoint(p)) {
        configuracion->reproducirSonido(Configuracion::SONIDO_BOTON);
        if (zoomActivo) {
            zoomActivo = false;
            spriteZoomOn->setVisible(true);
            spriteZoomOff->setVisible(false);
            nodoMundo->setScale(configuracion->escala);
            nodoMundo->setPosition(configuracion->margenX, configuracion->margenY);
        } else {
            zoomActivo = true;
            spriteZoomOn->setVisible(false);
            spriteZoomOff->setVisible(true);
            nodoMundo->setScale(configuracion->escalaZoom);
            // Centres the view at once: in a window 1000 wide, with the coin at x 600 and a zoom
            // of 1, the world moves to 500 - 600 = -100.
            controlarCoordenadasPantalla();
        }
    }
    if (rectBotonIzquierdo.containsPoint(p)) {
        // Positive torque is counterclockwise in Box2D, which rolls a coin lying on a platform to
        // the left; the right button uses the opposite sign. The true wakes a coin that has gone
        // to sleep, which would otherwise ignore the push.
        cuerpoMoneda->ApplyTorque(PAR_EMPUJE, true);
    }
    if (rectBotonDerecho.containsPoint(p)) {
        cuerpoMoneda->ApplyTorque(-PAR_EMPUJE, true);
    }
}
