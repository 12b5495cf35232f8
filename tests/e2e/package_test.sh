#!/usr/bin/env bash
# Makes the Debian package of this build, unpacks it (dpkg -x) into a
# temporary root and plays the installed copy from there: it finds its
# content and its art beside itself and plays as the build tree's binary
# does, --content-dir still overrides, and the package holds its desktop
# entry, icons and a valid AppStream file and depends on its libraries.
set -euo pipefail

BUILD="$1"    # a configured and built tree
SOURCE="$2"
VERSION="$3"
WORK="$BUILD/package_test"
rm -rf "$WORK"
mkdir -p "$WORK"
fail() { echo "FAIL: $*"; exit 1; }

cpack --config "$BUILD/CPackConfig.cmake" -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1 \
  || { cat "$WORK/cpack.log"; fail "cpack"; }
deb="$WORK/out/grimstep_${VERSION}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $deb"

dpkg-deb -c "$deb" | awk '{print $6}' >"$WORK/files.txt"
for file in usr/games/grimstep usr/share/games/grimstep/data/scenes/main.json \
            usr/share/games/grimstep/data/levels/lvl_1.json usr/share/games/grimstep/assets/assets.json \
            usr/share/games/grimstep/assets/sprites/hero.png usr/share/games/grimstep/assets/sounds/coin.wav \
            usr/share/games/grimstep/assets/icons/hicolor/48x48/apps/grimstep.png \
            usr/share/applications/org.grimstep.Grimstep.desktop \
            usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/grimstep.png \
            usr/share/metainfo/org.grimstep.Grimstep.metainfo.xml; do
  grep -qx "./$file" "$WORK/files.txt" || fail "the package has no /$file"
done
depends="$(dpkg-deb -f "$deb" Depends)"
for package in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libpng16-16 libsqlite3-0 fonts-dejavu-core; do
  grep -q "\b$package\b" <<<"$depends" || fail "the package does not depend on $package: $depends"
done

ROOT="$WORK/root"
dpkg -x "$deb" "$ROOT"
metainfo="$ROOT/usr/share/metainfo/org.grimstep.Grimstep.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the metainfo"
grep -q "<release version=\"$VERSION\"" "$metainfo" || fail "the metainfo has no release $VERSION"
desktop="$ROOT/usr/share/applications/org.grimstep.Grimstep.desktop"
grep -qx "Exec=grimstep" "$desktop" && grep -qx "Icon=grimstep" "$desktop" \
  || fail "the desktop entry does not start the installed binary with its icon"

# The installed copy against the build tree's, on the same play.
unset GRIMSTEP_ASSETS
installed="$ROOT/usr/games/grimstep"
play=(--headless --level lvl_1 --input "$SOURCE/tests/data/play/lvl_1_push_and_swap.txt" --seed 1)
"$installed" --check-content || fail "the installed content does not check"
"$installed" "${play[@]}" --dump-state "$WORK/installed.json" --screenshot "$WORK/installed.png"
"$BUILD/grimstep" "${play[@]}" --dump-state "$WORK/built.json" --screenshot "$WORK/built.png"
cmp "$WORK/installed.json" "$WORK/built.json" || fail "the installed copy plays lvl_1 otherwise"
cmp "$WORK/installed.png" "$WORK/built.png" || fail "the installed copy draws lvl_1 otherwise"

# What it played came from the unpacked root: without its art it draws
# otherwise, without its level it cannot play, and --content-dir still leads.
rm -r "$ROOT/usr/share/games/grimstep/assets/sprites"
"$installed" "${play[@]}" --dump-state "$WORK/no_art.json" --screenshot "$WORK/no_art.png"
! cmp -s "$WORK/no_art.png" "$WORK/built.png" || fail "the installed copy drew with art from elsewhere"
rm "$ROOT/usr/share/games/grimstep/data/levels/lvl_1.json"
! "$installed" "${play[@]}" --dump-state "$WORK/no_level.json" 2>/dev/null \
  || fail "the installed copy played a level from elsewhere"
"$installed" "${play[@]}" --content-dir "$SOURCE/data" --dump-state "$WORK/content_dir.json"
cmp "$WORK/content_dir.json" "$WORK/built.json" || fail "--content-dir did not lead"
echo "the package installs and plays: $(wc -l <"$WORK/files.txt") entries, depends on $depends"
