#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks what a desktop sees:
#   check-install.sh BUILD_DIR WORK_DIR APP_ID "ICON_SIZES"
set -euo pipefail
build=$1 work=$2 app=$3 sizes=$4
prefix=$work/prefix
fail() { echo "install_tree: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work/data"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

# every file in its place
[ -x "$prefix/games/tolvo" ] || fail "no games/tolvo"
[ -f "$prefix/share/doc/tolvo/copyright" ] || fail "no share/doc/tolvo/copyright"
[ -f "$prefix/share/doc/tolvo/changelog.Debian.gz" ] || fail "no share/doc/tolvo/changelog.Debian.gz"
# the manual page says what --help does (a cross build, configured with a
# toolchain file, cannot run the launcher to make one and goes without)
if ! grep -q '^CMAKE_TOOLCHAIN_FILE:' "$build/CMakeCache.txt"; then
  man=$prefix/share/man/man6/tolvo.6.gz
  [ -f "$man" ] || fail "no share/man/man6/tolvo.6.gz"
  for flag in $("$prefix/games/tolvo" --help | grep -o -- '--[a-z-]*' | sort -u); do
    zcat "$man" | grep -qF -- "${flag//-/\\-}" || fail "the manual page does not name $flag"
  done
fi
baked=$(find "$build/assets" -type f ! -name .baked | wc -l)
installed=$(find "$prefix/share/tolvo" -type f | wc -l)
[ "$baked" -gt 0 ] && [ "$installed" -eq "$baked" ] ||
  fail "share/tolvo holds $installed files, the build baked $baked"
[ ! -e "$prefix/share/tolvo/.baked" ] || fail "the bake stamp was installed"
desktop=$prefix/share/applications/$app.desktop
metainfo=$prefix/share/metainfo/$app.metainfo.xml
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$metainfo" ] || fail "no metainfo"

# icons: PNGs of the size their folder says
for size in $sizes; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/$app.png
  [ -f "$icon" ] || fail "no ${size} px icon"
  [ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] || fail "$icon is no PNG"
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" |
    awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [ "$w" -eq "$size" ] && [ "$h" -eq "$size" ] || fail "$icon is ${w}x${h}, not ${size}x${size}"
done

# the entry names the installed program and icon, and both validators pass
grep -qx "Exec=$prefix/games/tolvo" "$desktop" || fail "the desktop entry does not run $prefix/games/tolvo"
grep -qx "Icon=$app" "$desktop" || fail "the desktop entry does not show the $app icon"
desktop-file-validate "$desktop" || fail "desktop-file-validate refuses $desktop"
appstreamcli validate --no-net --pedantic "$metainfo" > "$work/appstream.log" ||
  { cat "$work/appstream.log"; fail "appstreamcli refuses $metainfo"; }
if grep -q "^[EWIP]:" "$work/appstream.log"; then
  cat "$work/appstream.log"
  fail "appstreamcli has remarks on $metainfo"
fi

# the installed game runs from anywhere and finds its files in the prefix
cd "$work"
"$prefix/games/tolvo" --headless --frames 120 --data-dir "$work/data" > "$work/run.log" 2>&1 ||
  { cat "$work/run.log"; fail "the installed game did not run"; }
# ... and only there: without its first picture it names the prefix's copy
mv "$prefix/share/tolvo/PX-KT-GIntro1.png" "$work/"
if "$prefix/games/tolvo" --headless --frames 2 --data-dir "$work/data" > "$work/missing.log" 2>&1; then
  fail "the installed game ran without its files"
fi
grep -q "cannot load asset $prefix/share/tolvo/PX-KT-GIntro1.png" "$work/missing.log" ||
  { cat "$work/missing.log"; fail "the installed game did not look in $prefix/share/tolvo"; }
rm -rf "$work"
echo "install_tree: ok"
