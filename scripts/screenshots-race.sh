#!/usr/bin/env bash
# Photographs the race screens for the README: every course at the start of
# a race, and the four race popups (pause, game over, record name entry,
# congratulations). Complements scripts/screenshots.sh, which walks the menus.
#
#   scripts/screenshots-race.sh           uses build/tolvo (run `make build` first)
#   BUILD=other-build scripts/screenshots-race.sh
#   OUT=some/folder scripts/screenshots-race.sh
#
# Records come from an empty store in a temporary folder, so a finished race
# always earns the first place and the pictures are the same everywhere.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/lib/screenshots-common.sh"

read -r W H < <(png_size PX-KT-GIntro1.png)
read -r PW PH < <(png_size PX-KT-IPausa.png)

PAUSE=$(pt "W - (0.0098*1024 + $PW) + $PW/2" "0.69*H + $PH/2")

run() { "$TOLVO" --headless --window "${W}x${H}" --assets "$ASSETS" --data-dir "$WORK/data" "$@"; }

# Every course, a second and a half into a timed race (the coin has landed).
for c in 0 1 2 3 4 5 6 7; do
  run --race "$c:1" --frames 90 --screenshot "$OUT/race-$c.png"
done
# Practice mode shows the barriers instead of the clock.
run --race 0:0:kids --frames 90 --screenshot "$OUT/race-practice.png"

printf '60 tap %s\n70 screenshot %s\n71 quit\n' "$PAUSE" "$OUT/pause.png" > "$WORK/pause.txt"
run --race 2:0 --input "$WORK/pause.txt"

# Game over: lean hard one way until the coin drops off a course (the first
# course and direction that lose within 20 seconds).
lost=""
for c in 0 1 2 3; do
  for tilt in -1 1; do
    printf '0 tilt %s\n1200 screenshot %s\n1201 quit\n' "$tilt" "$OUT/gameover.png" > "$WORK/fall.txt"
    if run --race "$c:0" --input "$WORK/fall.txt" --log-events | grep -q Perdidas; then
      lost=yes
      break 2
    fi
  done
done
if [[ -z "$lost" ]]; then
  echo "screenshots-race: no course was lost by leaning; gameover.png shows a running race" >&2
fi

# The autoplay controller finishes the first course: against the empty table
# the time earns the first place and the name keyboard opens; in practice
# mode the congratulations popup opens instead.
run --race 0:0 --autoplay --frames 1500 --screenshot "$OUT/record.png"
run --race 0:0:kids --autoplay --frames 1500 --screenshot "$OUT/congratulations.png"
ls "$OUT"/race-*.png "$OUT"/pause.png "$OUT"/gameover.png "$OUT"/record.png "$OUT"/congratulations.png
