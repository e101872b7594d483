/*
 * Builds a card of key hints from a sprite and text labels, shows it over the running screen and
 * fades it out. toggle, showBeforeRace and step all end in show, which builds the parts anew and
 * sets holding_. dismiss clears holding_ and leaves the fade to step, so step has to be called
 * with the elapsed seconds for the card to go. The card is thus hidden, up and holding the input,
 * or visible but fading with the input already free.
 */
#include "app/ControlsCard.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/DesktopControls.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"
#include "race/TolvoScene.h"
#include "screens/BestScores.h"
#include "screens/Creditos.h"
#include "screens/HighScores.h"
#include "screens/Intro.h"
#include "screens/MenuPrincipal.h"
#include "screens/SelEscenario.h"

namespace {

// The art with a picture a row, and the one with words only.
const char* const kPictureArt = "PX-KT-GControles.png";
const char* const kWordsArt = "PX-KT-GControlesTexto.png";
const char* const kTitleFont = "PX-KT-FChalkduster.ttf";
const char* const kTextFont = "PX-KT-FMonaco.dfont";
// The art's layout (tools/baker/ControlsArt.cpp), in its pixels.
const float kArtWidth = 640.0f;
const float kArtHeight = 500.0f;
const float kTitleY = 52.0f;
const float kRowTop = 112.0f;
const float kRowStep = 52.0f;
const float kPictureTextLeft = 172.0f;
const float kWordsTextLeft = 56.0f;
const float kLineGap = 19.0f;
const float kFootY = 462.0f;
const float kTitleSize = 34.0f;
const float kTextSize = 15.0f;
const float kFootSize = 13.0f;
// Of the window, at most, so the screen still shows round it.
const float kMostWidth = 0.68f;
const float kMostHeight = 0.78f;
// Text colours: the title and the words, the keys, the closing line.
const int kInk = 0x383838;
const int kKeys = 0xA04000;
const int kFaint = 0x707070;

const char* const kClosing = "Any key or click closes this card";

}  // namespace

ControlsCard::ControlsCard(Engine& engine, DesktopControls& controls)
    : engine_(engine), controls_(controls) {
    setVisible(false);
}

float ControlsCard::worldX(float artX) const { return centreX_ + (artX - kArtWidth / 2) * scale_; }

// The sign flips because art y grows downwards and world y upwards: with scale_ 0.5 and centreY_
// 300, the title's art y of 52 lands at 300 + (250 - 52) * 0.5 = 399.
float ControlsCard::worldY(float artY) const { return centreY_ + (kArtHeight / 2 - artY) * scale_; }

void ControlsCard::addText(const char* words, const char* font, float size, float x, float y,
                           bool centred, int colour) {
    // The size follows the card but stops at 8: at scale 0.5 the closing line's 13 becomes 6.5,
    // rounds to 7 and is raised to 8.
    TextLabel* label =
        TextLabel::create(words, font, std::max(8, static_cast<int>(std::lround(size * scale_))));
    label->setColor((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF);
    // A label is placed by its centre, so text that starts at x is moved right by half its shown
    // width.
    const float half = label->getContentSize().width * label->getScale() / 2;
    label->setPosition(centred ? worldX(x) : worldX(x) + half, worldY(y));
    addChild(label);
    parts_.push_back(label);
}

void ControlsCard::build(const ControlsPage& page) {
    // parts_ keeps plain pointers to the children, so both are emptied together; otherwise
    // setAlpha would go on touching the previous page's parts.
    removeAllChildren();
    parts_.clear();
    const Size win = engine_.scenes().getWinSize();
    // The tightest limit wins and the art is not enlarged: an 800 by 600 window gives 0.85 by
    // width and 0.936 by height, so 0.85.
    scale_ = std::min({1.0f, win.width * kMostWidth / kArtWidth, win.height * kMostHeight / kArtHeight});
    centreX_ = win.width / 2;
    centreY_ = win.height / 2;

    Sprite* art = Sprite::create(page.pictures ? kPictureArt : kWordsArt);
    art->setScale(scale_);
    art->setPosition(centreX_, centreY_);
    addChild(art);
    parts_.push_back(art);

    addText(page.title, kTitleFont, kTitleSize, kArtWidth / 2, kTitleY, true, kInk);
    const float left = page.pictures ? kPictureTextLeft : kWordsTextLeft;
    for (std::size_t row = 0; row < page.rows.size(); ++row) {
        const ControlsPage::Row& r = page.rows[row];
        // Row 2 is centred on 112 + 2 * 52 = 216, with its keys at 206.5 and its words at 225.5; a
        // row without keys puts its single line on 216.
        const float y = kRowTop + static_cast<float>(row) * kRowStep;
        if (r.keys == nullptr) {
            addText(r.does, kTextFont, kTextSize, left, y, false, kInk);
            continue;
        }
        addText(r.keys, kTextFont, kTextSize, left, y - kLineGap / 2, false, kKeys);
        addText(r.does, kTextFont, kTextSize, left, y + kLineGap / 2, false, kInk);
    }
    addText(kClosing, kTextFont, kFootSize, kArtWidth / 2, kFootY, true, kFaint);
}

ControlsPage::Screen ControlsCard::runningScreen() const {
    // With no running layer all the casts give null and the result is the Intro page.
    Layer* layer = engine_.scenes().getRunningLayer();
    if (dynamic_cast<MenuPrincipal*>(layer)) return ControlsPage::Menu;
    if (dynamic_cast<SelEscenario*>(layer)) return ControlsPage::Selection;
    if (dynamic_cast<HighScores*>(layer)) return ControlsPage::HighScores;
    if (dynamic_cast<BestScores*>(layer)) return ControlsPage::BestScores;
    if (dynamic_cast<Creditos*>(layer)) return ControlsPage::Credits;
    if (auto* race = dynamic_cast<TolvoScene*>(layer)) {
        switch (race->modoVista) {
        case TolvoScene::VISTA_GAMEOVER:
        case TolvoScene::VISTA_CONGRAT: return ControlsPage::RaceEnd;
        case TolvoScene::VISTA_RECORD: return ControlsPage::Record;
        default: return ControlsPage::Race;
        }
    }
    return ControlsPage::Intro;
}

void ControlsCard::show(ControlsPage::Screen screen) {
    page_ = screen;
    build(ControlsPage::of(screen));
    // Set after build because setAlpha below works on the new parts.
    holding_ = true;
    fadeLeft_ = 0.0;
    setAlpha(1.0);
    setVisible(true);
}

void ControlsCard::hide() {
    holding_ = false;
    fadeLeft_ = 0.0;
    setVisible(false);
}

void ControlsCard::dismiss() {
    if (!holdsInput()) {
        return;
    }
    // The input is free from here on although the card is still visible, so F1 during the fade
    // shows it again instead of closing it.
    holding_ = false;
    fadeLeft_ = kFadeSeconds;
    // The race it held back starts now; the card goes at once under it.
    if (auto start = std::exchange(whenClosed_, nullptr)) {
        // whenClosed_ is already empty here, so start runs once even if it leads back into
        // dismiss.
        start();
    }
}

void ControlsCard::toggle() {
    if (holdsInput()) {
        dismiss();
        return;
    }
    // Never over a running race: paused first (a coin dropping off the
    // course takes no pause, and gets no card).
    if (controls_.racing()) {
        controls_.onAction(ControlAction::Pause);
        if (controls_.racing()) {
            return;
        }
    }
    show(runningScreen());
}

bool ControlsCard::seen() {
    if (!checked_) {
        checked_ = true;
        // A store without the key reads as 0, which means not seen; later calls use the kept
        // answer.
        seen_ = engine_.settings().getIntegerForKey(kSeenKey, 0) != 0;
    }
    return seen_;
}

void ControlsCard::markSeen() {
    seen_ = true;
    engine_.settings().setIntegerForKey(kSeenKey, 1);
    engine_.settings().flush();
}

// On false, start is not kept or called, so the caller has to start the race itself.
bool ControlsCard::showBeforeRace(std::function<void()> start) {
    if (!byItself_ || seen()) {
        return false;
    }
    markSeen();
    whenClosed_ = std::move(start);
    show(ControlsPage::Race);
    return true;
}

void ControlsCard::setAlpha(double alpha) {
    // The clamp keeps the product within 0 to 255 so it fits the byte; 0.5 gives 128.
    const auto opacity = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    for (Node* part : parts_) {
        part->setOpacity(opacity);
    }
}

void ControlsCard::step(double dt) {
    // Tested before anything else so that a card still fading goes too once the race runs.
    if (isVisible() && controls_.racing()) {
        hide();
        return;
    }
    if (byItself_ && !seen() && dynamic_cast<SelEscenario*>(engine_.scenes().getRunningLayer()) != nullptr) {
        markSeen();
        show(ControlsPage::Race);
        return;
    }
    if (!isVisible() || holding_) {
        return;
    }
    fadeLeft_ -= dt;
    // The small margin absorbs rounding: thirty steps of 1/60 taken from 0.5 may leave a tiny
    // remainder instead of exactly zero.
    if (fadeLeft_ <= 1e-6) {
        hide();
    } else {
        setAlpha(fadeLeft_ / kFadeSeconds);
    }
}
