#!/usr/bin/env bash
# Builds the .deb with CPack, reads it back and has lintian check it:
#   check-package.sh BUILD_DIR WORK_DIR APP_ID "ICON_SIZES" LINTIAN
set -euo pipefail
build=$1 work=$2 app=$3 sizes=$4 lintian=$5
fail() { echo "install_package: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" > "$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
deb=${debs[0]}

info=$(dpkg-deb --info "$deb")
field() { sed -n "s/^ $1: //p" <<< "$info"; }
[ "$(field Package)" = tolvo ] || fail "the package is not called tolvo"
[ "$(field Section)" = games ] || fail "the package is not in the games section"
depends=$(field Depends)
names=$(tr ',|' '\n\n' <<< "$depends" | awk '{print $1}')
# the libraries the launcher links, found by dpkg-shlibdeps
for lib in libc6 libstdc++6 libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 \
           libsdl2-mixer-2.0-0 libsqlite3-0 libbox2d2; do
  grep -qxF "$lib" <<< "$names" || fail "Depends lacks $lib: $depends"
done

contents=$(dpkg-deb --contents "$deb" | awk '{print $6}')
has() { grep -qx "$1" <<< "$contents" || fail "the package lacks $1"; }
has ./usr/games/tolvo
has ./usr/share/man/man6/tolvo.6.gz
has ./usr/share/doc/tolvo/copyright
has ./usr/share/doc/tolvo/changelog.Debian.gz
has ./usr/share/applications/$app.desktop
has ./usr/share/metainfo/$app.metainfo.xml
for size in $sizes; do has ./usr/share/icons/hicolor/${size}x${size}/apps/$app.png; done
for f in "$build"/assets/*; do has "./usr/share/tolvo/$(basename "$f")"; done
stray=$(grep -Ev '^\./usr/(games(/tolvo)?|share/(tolvo|applications|metainfo|icons|doc/tolvo|man|lintian)(/.*)?|share|share/doc)?/?$' \
  <<< "$contents" || true)
[ -z "$stray" ] || fail "the package holds files outside the game's folders: $stray"
# the entry runs the packaged launcher
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/$app.desktop | grep -qx "Exec=/usr/games/tolvo" ||
  fail "the desktop entry does not run /usr/games/tolvo"

# lintian: not one error or warning (it notes that it runs as root)
"$lintian" "$deb" > "$work/lintian.log" 2>&1 || true
if grep -E '^[EW]: ' "$work/lintian.log"; then
  fail "lintian has errors or warnings on $(basename "$deb")"
fi
rm -rf "$work"
echo "install_package: ok"
