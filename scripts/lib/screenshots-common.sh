# The set-up both screenshot scripts share; sourced by them, not run.
#
# Reads BUILD (default build) and OUT (default docs/screenshots), relative
# to the repository unless absolute, and stops with one line when the game
# or its baked assets are missing. Gives:
#   ROOT BUILD OUT TOLVO ASSETS   the folders and the game
#   WORK                          a temporary folder, removed on exit
#   png_size FILE                 "width height" of a baked PNG
#   pt XEXPR YEXPR                a point from awk expressions of W and H
#                                 (set W and H first)
# and creates OUT.

SCRIPT="$(basename "$0" .sh)"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
BUILD="${BUILD:-build}"
case "$BUILD" in /*) ;; *) BUILD="$ROOT/$BUILD" ;; esac
OUT="${OUT:-$ROOT/docs/screenshots}"
case "$OUT" in /*) ;; *) OUT="$ROOT/$OUT" ;; esac
TOLVO="$BUILD/tolvo"
ASSETS="$BUILD/assets"

if [[ ! -x "$TOLVO" ]]; then
  echo "$SCRIPT: $TOLVO not found; run 'make build' first" >&2
  exit 1
fi
if [[ ! -d "$ASSETS" ]]; then
  echo "$SCRIPT: no baked assets in $ASSETS" >&2
  exit 1
fi

# Pixel size of a PNG, read from its header: "width height".
png_size() {
  local file="$ASSETS/$1"
  if [[ ! -f "$file" ]]; then
    echo "$SCRIPT: missing asset $file" >&2
    exit 1
  fi
  od -An -tu1 -j16 -N8 "$file" |
    awk '{ printf "%d %d\n", $1*16777216 + $2*65536 + $3*256 + $4, $5*16777216 + $6*65536 + $7*256 + $8 }'
}

# A world point (origin bottom-left) from two awk expressions of W and H.
pt() { awk -v W="$W" -v H="$H" "BEGIN { printf \"%.1f %.1f\", $1, $2 }"; }

mkdir -p "$OUT"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
