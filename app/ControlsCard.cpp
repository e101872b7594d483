#include "app/ControlsCard.h"

#include <algorithm>
#include <cmath>

#include "engine/DesktopControls.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/SettingsStore.h"
#include "engine/Sprite.h"
#include "engine/TextLabel.h"

namespace {

const char* const kArt = "PX-KT-GControles.png";
const char* const kTitleFont = "PX-KT-FChalkduster.ttf";
const char* const kTextFont = "PX-KT-FMonaco.dfont";
// The art's layout (tools/baker/ControlsArt.cpp), in its pixels.
const float kArtWidth = 640.0f;
const float kArtHeight = 500.0f;
const float kTitleY = 52.0f;
const float kRowTop = 112.0f;
const float kRowStep = 52.0f;
const float kTextLeft = 172.0f;
const float kLineGap = 19.0f;
const float kTitleSize = 34.0f;
const float kTextSize = 15.0f;
// Of the window, at most, so the course still shows round it.
const float kMostWidth = 0.68f;
const float kMostHeight = 0.78f;

// Each row's words: one or two lines beside its picture.
const char* const kRows[][2] = {
    {"Left / Right or A / D: lean the course", "a tap nudges, holding leans further"},
    {"Q / E or the two round buttons:", "spin the coin to the left / right"},
    {"P, Esc or the pause button:", "pause the race"},
    {"Hold the right mouse button and", "move left / right to lean"},
    {"The red (!) badge: the coin", "braked hard (it hit something)"},
    {"The dashed circle: where the coin", "starts (R races again from there)"},
    {"F1: show or hide this card", nullptr},
};

}  // namespace

ControlsCard::ControlsCard(Engine& engine, const DesktopControls& controls)
    : engine_(engine), controls_(controls) {
    setVisible(false);
}

float ControlsCard::worldX(float artX) const { return centreX_ + (artX - kArtWidth / 2) * scale_; }

float ControlsCard::worldY(float artY) const { return centreY_ + (kArtHeight / 2 - artY) * scale_; }

void ControlsCard::build() {
    const Size win = engine_.scenes().getWinSize();
    scale_ = std::min({1.0f, win.width * kMostWidth / kArtWidth, win.height * kMostHeight / kArtHeight});
    centreX_ = win.width / 2;
    centreY_ = win.height / 2;

    Sprite* art = Sprite::create(kArt);
    art->setScale(scale_);
    art->setPosition(centreX_, centreY_);
    addChild(art);
    parts_.push_back(art);

    auto text = [this](const char* words, const char* font, float size, float x, float y,
                       bool centred) {
        TextLabel* label = TextLabel::create(words, font, std::max(8, static_cast<int>(std::lround(size * scale_))));
        label->setColor(56, 56, 56);
        const float half = label->getContentSize().width * label->getScale() / 2;
        label->setPosition(centred ? worldX(x) : worldX(x) + half, worldY(y));
        addChild(label);
        parts_.push_back(label);
    };
    text("CONTROLS", kTitleFont, kTitleSize, kArtWidth / 2, kTitleY, true);
    for (int row = 0; row < 7; ++row) {
        const float y = kRowTop + row * kRowStep;
        if (kRows[row][1] == nullptr) {
            text(kRows[row][0], kTextFont, kTextSize, kTextLeft, y, false);
            continue;
        }
        text(kRows[row][0], kTextFont, kTextSize, kTextLeft, y - kLineGap / 2, false);
        text(kRows[row][1], kTextFont, kTextSize, kTextLeft, y + kLineGap / 2, false);
    }
}

void ControlsCard::show(bool timed) {
    if (parts_.empty()) {
        build();
    }
    timed_ = timed;
    left_ = kFirstRaceSeconds;
    setAlpha(1.0);
    setVisible(true);
}

void ControlsCard::hide() {
    timed_ = false;
    setVisible(false);
}

void ControlsCard::toggle() {
    if (isVisible()) {
        hide();
    } else {
        show(false);
    }
}

void ControlsCard::setAlpha(double alpha) {
    const auto opacity = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    for (Node* part : parts_) {
        part->setOpacity(opacity);
    }
}

void ControlsCard::step(double dt) {
    if (!checked_) {
        checked_ = true;
        seen_ = engine_.settings().getIntegerForKey(kSeenKey, 0) != 0;
    }
    if (!seen_ && controls_.racing()) {
        seen_ = true;
        engine_.settings().setIntegerForKey(kSeenKey, 1);
        engine_.settings().flush();
        show(true);
        return;
    }
    if (!timed_) {
        return;
    }
    if (std::fabs(engine_.heldTilt().x) > kSteering) {
        left_ = std::min(left_, kFadeSeconds);
    }
    left_ -= dt;
    if (left_ <= 0.0) {
        hide();
    } else if (left_ < kFadeSeconds) {
        setAlpha(left_ / kFadeSeconds);
    }
}
