#!/usr/bin/env bash
# Photographs every screen of the game for the README: runs the game
# headless with an input script that walks from the intro through every
# menu screen into a race, saving one PNG per screen in docs/screenshots/.
#
#   scripts/screenshots.sh              uses build/tolvo (run `make build` first)
#   BUILD=other-build scripts/screenshots.sh
#   OUT=some/folder scripts/screenshots.sh
#
# The records come from an empty store in a temporary folder, so the
# pictures are the same on every machine.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib/screenshots-common.sh"

# The window is the intro's first image, so the design area fits at scale 1.
read -r W H < <(png_size PX-KT-GIntro1.png)
read -r VW VH < <(png_size PX-KT-IVolver.png)
read -r AW AH < <(png_size PX-KT-IAbout.png)
read -r NW NH < <(png_size PX-KT-INext.png)
read -r PW PH < <(png_size PX-KT-BPlay.png)

# Button centres in world points (origin bottom-left), from the screens' layout.
MENU_PLAY=$(pt "0.7*W" "0.7*H")
MENU_SCORES=$(pt "0.7*W" "0.5*H")
MENU_KIDS=$(pt "0.7*W" "0.3*H")
MENU_ABOUT=$(pt "0.0098*1024 + $AW/2" "0.99355*H - $AH/2")
BACK=$(pt "0.0098*1024 + $VW/2" "0.0065*H + $VH/2")
NEXT_PAGE=$(pt "W - (0.0098*1024 + $NW) + $NW/2" "0.0065*H + $NH/2")
SEL_SCORES=$(pt "0.5*W" "0.45*H")
SEL_PLAY=$(pt "0.5*W" "0.25*H*0.75 + $PH*0.75/2")
SEL_NEXT_COURSE=$(pt "0.17*W" "0.23*H")
SEL_NEXT_COIN=$(pt "0.83*W" "0.23*H")
SEL_LEVEL=$(pt "0.5*W" "0.65*H")

cat > "$WORK/walk.txt" <<SCRIPT
# Intro: first image, then the second one (after three seconds).
60 screenshot $OUT/intro-1.png
200 screenshot $OUT/intro-2.png
# Main menu (after five seconds).
320 screenshot $OUT/menu.png
# Level and coin selection: one course on, one coin on, Medium.
330 tap $MENU_PLAY
340 tap $SEL_NEXT_COURSE
360 tap $SEL_NEXT_COIN
380 tap $SEL_LEVEL
400 screenshot $OUT/selection.png
# High-score tables of that course, then back twice to the menu.
410 tap $SEL_SCORES
420 screenshot $OUT/highscores.png
430 tap $BACK
440 tap $BACK
# Best scores, both pages.
450 tap $MENU_SCORES
460 screenshot $OUT/bestscores-1.png
470 tap $NEXT_PAGE
480 screenshot $OUT/bestscores-2.png
490 tap $BACK
# Credits.
500 tap $MENU_ABOUT
510 screenshot $OUT/credits.png
520 tap $BACK
# Practice mode selection, then a race.
530 tap $MENU_KIDS
540 screenshot $OUT/selection-practice.png
550 tap $SEL_PLAY
700 screenshot $OUT/race.png
710 quit
SCRIPT

"$TOLVO" --headless --window "${W}x${H}" --assets "$ASSETS" --data-dir "$WORK/data" \
  --input "$WORK/walk.txt" --log-events > "$WORK/events.log"

# Every screen must have been reached, in this order.
expected="Intro MenuPrincipal SelEscenario HighScores SelEscenario MenuPrincipal BestScores MenuPrincipal Creditos MenuPrincipal SelEscenario TolvoScene"
reached=$(awk '$1 == "scene" { printf "%s%s", sep, $2; sep = " " }' "$WORK/events.log")
if [[ "$reached" != *"${expected#Intro }"* ]]; then
  echo "screenshots: the walk went astray; screens reached: $reached" >&2
  exit 1
fi
ls "$OUT"/*.png
