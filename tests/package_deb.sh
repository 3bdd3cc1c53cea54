#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb as a player gets it, made the way dpkg-buildpackage makes it but from this build:
# the build installed (DESTDIR) where debhelper's CMake step installs the package, then
# the very steps that `dh binary` runs after that install, with the tree's debian/ (the
# package's documents, its compression, stripping, dependencies from dpkg-shlibdeps, its
# control file and the .deb). Unpacked (dpkg -x) into BUILD/package/root, where the tests
# that run the installed game find it afterwards. Only the compiler's flags differ from the
# package's; scripts/package-check builds, lints, installs and purges the real one.
#  - its files land where Debian puts a game's, and nowhere else; the desktop entry is
#    valid and its icon is there at every size;
#  - the installed game, started through its command from an empty folder, shows the very
#    first screen of the build's game, pictures and texts included;
#  - its web window opens, and every file that the game, the web program and the browser's
#    processes have mapped comes from a package that the .deb's Depends pull in.
# Usage: package_deb.sh BUILD_DIR BUILD_GAME
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/common.sh"
source "$(dirname "${BASH_SOURCE[0]}")/sound_server.sh"
build=$(realpath "$1")
build_game=$(realpath "$2")
out=$build/package
root_dir=$out/root

fail() {
  echo "FAIL: $*"
  exit 1
}

# --- the package
rm -rf "$out"
mkdir -p "$out/src"
cp -r "$root/debian" "$out/src/"
staged=$out/src/debian/velistra
# What dpkg-buildpackage tells debhelper from debian/control: no root needed, the files
# owned by root in the .deb all the same.
export DEB_RULES_REQUIRES_ROOT
DEB_RULES_REQUIRES_ROOT=$(sed -n 's/^Rules-Requires-Root: *//p' "$root/debian/control")
if ! (cd "$out/src" && dh binary --buildsystem=none --no-act >"$out/steps" &&
  DESTDIR=$staged cmake --install "$build" --prefix /usr &&
  # What dh runs after its install step, in its order (an override runs through debian/rules).
  sed -n '/dh_auto_install/,$p' "$out/steps" | tail -n +2 | while read -r step; do
    echo "== $step"
    eval "$step" </dev/null || exit 1
  done) >"$out/dh.log" 2>&1; then
  cat "$out/dh.log"
  fail "debhelper could not make the .deb"
fi
debs=("$out"/velistra_*.deb)
((${#debs[@]} == 1)) && [[ -f ${debs[0]} ]] || fail "no single .deb in $out"
deb=${debs[0]}
dpkg-deb -x "$deb" "$root_dir"
echo "package: $(basename "$deb"), $(du -k "$deb" | cut -f1) KiB"

# --- where the files land
cd "$root_dir"
programs=usr/libexec/velistra
[[ -L usr/games/velistra ]] || fail "usr/games/velistra is not a link to the game"
[[ $(readlink -f usr/games/velistra) == "$root_dir/$programs/velistra" ]] ||
  fail "usr/games/velistra leads to $(readlink -f usr/games/velistra)"
for program in $programs/velistra $programs/velistra-web; do
  [[ -f $program && -x $program ]] || fail "$program is missing or not executable"
done
[[ -f $programs/velistra-son.so ]] || fail "$programs/velistra-son.so is missing"
sizes=(16 22 24 32 48 64 128 256)
expected=(usr/share/applications/velistra.desktop usr/share/metainfo/velistra.metainfo.xml
  usr/share/icons/hicolor/scalable/apps/velistra.svg
  usr/share/man/man6/velistra.6.gz usr/share/man/fr/man6/velistra.6.gz
  usr/share/doc/velistra/copyright usr/share/doc/velistra/changelog.gz
  usr/share/doc/velistra/OFL.txt.gz usr/share/doc/velistra/README.md.gz)
for s in "${sizes[@]}"; do
  png=usr/share/icons/hicolor/${s}x${s}/apps/velistra.png
  expected+=("$png")
  [[ -f $png ]] || continue
  read -r format geometry < <(identify -format '%m %wx%h\n' "$png")
  [[ "$format $geometry" == "PNG ${s}x${s}" ]] || fail "$png is $format $geometry"
done
for f in "${expected[@]}"; do [[ -s $f ]] || fail "$f is missing"; done
# Nothing strays outside the game's own places.
stray=$(find . \( -type f -o -type l \) | sed 's|^\./||' | grep -Ev '^usr/(games/velistra|libexec/velistra/[^/]+|share/applications/velistra\.desktop|share/metainfo/velistra\.metainfo\.xml|share/icons/hicolor/[^/]+/apps/velistra\.(png|svg)|share/man/(fr/)?man6/velistra\.6\.gz|share/doc/velistra/[^/]+)$' || true)
[[ -z $stray ]] || fail "files outside their places: $stray"
desktop-file-validate usr/share/applications/velistra.desktop || fail "the desktop entry is not valid"
grep -qx 'Exec=velistra' usr/share/applications/velistra.desktop || fail "the entry does not start velistra"
grep -qx 'Icon=velistra' usr/share/applications/velistra.desktop || fail "the entry's icon is not velistra"
grep -q '<launchable type="desktop-id">velistra.desktop</launchable>' usr/share/metainfo/velistra.metainfo.xml ||
  fail "the metainfo does not name the desktop entry"
# Both manual pages are read by man without a warning.
for page in usr/share/man/man6/velistra.6.gz usr/share/man/fr/man6/velistra.6.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
  [[ -z $warnings ]] || fail "$page: $warnings"
done

# The libraries the programs link, found by dpkg-shlibdeps.
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libpulse0 libqt6webenginewidgets6 libc6; do
  grep -Eq "(^|, )$lib( |,|$)" <<<"$depends" || fail "Depends lacks $lib"
done

# --- the installed game, run
# descendants PID: every process under PID.
descendants() {
  local child
  for child in $(pgrep -P "$1"); do
    echo "$child"
    descendants "$child"
  done
}
# stop: the game and every process it started (the web program, the browser's).
stop() {
  [[ -n $game_pid ]] || return 0
  local all
  all=$(descendants "$game_pid")
  kill -KILL "$game_pid" $all 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=
}
work=$(mktemp -d)
xvfb_pid= sound_pid= game_pid=
cleanup() {
  set +e
  stop
  for pid in $sound_pid $xvfb_pid; do kill "$pid" && wait "$pid"; done
  rm -rf "$work"
} 2>/dev/null
trap cleanup EXIT
start_xvfb "$work"
x11_env "$work"
export HOME=$work/home LANG=fr_FR.UTF-8 LANGUAGE=fr
((EUID == 0)) && export QTWEBENGINE_DISABLE_SANDBOX=1 # Chromium refuses root otherwise
mkdir -p "$HOME" "$work/empty"
# A sound server with a null sink, so that the sound backend loads everything it loads on
# a player's desktop.
start_sound_server "$work/pulse.log"
cd "$work/empty"

# start GAME: the game from the empty folder, once its window is on view and drawn.
start() {
  "$1" >>"$work/game.log" 2>&1 &
  game_pid=$!
  timeout 60 xdotool search --sync --onlyvisible --class '^velistra$' >/dev/null ||
    fail "no window from $1"
  sleep 3 # its first paint, and the greeting begins
}
start "$build_game"
import -window root "$work/build.png"
stop
start "$root_dir/usr/games/velistra"
import -window root "$work/installed.png"
differ=$(compare -metric AE "$work/build.png" "$work/installed.png" null: 2>&1 || true)
if [[ $differ != 0 ]]; then
  cp "$work/build.png" "$work/installed.png" "$out/"
  fail "the installed game's first screen differs from the build's in $differ pixels (see $out)"
fi

# The link's centre, as the layout places it (Label15 in Frame_Dés, 15 twips a pixel).
xdotool mousemove 1 1 mousemove 291 478 click 1
timeout 60 xdotool search --sync --onlyvisible --class '^velistra-web$' >/dev/null ||
  fail "the installed game opened no web window"
browser=
for ((i = 0; i < 300; i++)); do
  [[ -n $browser ]] && break
  for p in $(descendants "$game_pid"); do
    [[ $(readlink "/proc/$p/exe" 2>/dev/null) == */QtWebEngineProcess ]] && browser=$p
  done
  sleep 0.1
done
[[ -n $browser ]] || fail "the web window started no browser process"
sleep 3 # the page drawn, its fonts and resources read
kill -0 "$game_pid" || fail "the installed game has stopped"

# --- what was loaded, against what the package pulls in
for p in $game_pid $(descendants "$game_pid"); do
  readlink "/proc/$p/exe" 2>/dev/null || true
  awk '$6 ~ /^\// { print $6 }' "/proc/$p/maps" 2>/dev/null || true
done | sort -u >"$work/loaded"
stop
echo "files mapped by the game, the web program and the browser: $(wc -l <"$work/loaded")"

# The package's Depends and, as installed here, all that they depend on in turn.
names() { tr ',|' '\n\n' | sed -E 's/\(.*\)//; s/:any//; s/^ +//; s/ +$//' | grep -v '^$' || true; }
declare -A depends_of
while IFS=$'\t' read -r p d; do depends_of[$p]+="$d, "; done < <(
  dpkg-query -W -f='${Package}\t${Depends}, ${Pre-Depends}\n')
declare -A pulled=([velistra]=1)
queue=($(names <<<"$depends"))
while ((${#queue[@]})); do
  p=${queue[-1]}
  unset 'queue[-1]'
  [[ -n ${pulled[$p]:-} ]] && continue
  pulled[$p]=1
  queue+=($(names <<<"${depends_of[$p]:-}"))
done

# owners FILE...: "package<TAB>file" for each file a package owns.
owners() {
  dpkg -S "$@" 2>/dev/null | awk '!/^diversion/ {
    at = index($0, ": /"); owner = substr($0, 1, at - 1); sub(/[:,].*/, "", owner)
    print owner "\t" substr($0, at + 2) }' || true
}
grep -v -e "^$root_dir/" -e '^/usr/share/fonts/' -e '^/var/' "$work/loaded" >"$work/system" || true
owners $(cat "$work/system") >"$work/owned"
# Debian 12 registers the libraries of the merged /usr under their old /lib paths.
cut -f2 "$work/owned" | sort >"$work/found"
unfound=$(sort "$work/system" | comm -23 - "$work/found" | grep '^/usr/' | sed 's|^/usr||' || true)
[[ -n $unfound ]] && owners $unfound >>"$work/owned"
sort -u "$work/owned" >"$out/loaded.txt" # kept for a look
missing=()
while IFS=$'\t' read -r owner file; do
  [[ -n ${pulled[$owner]:-} ]] || missing+=("$file ($owner)")
done <"$work/owned"
if ((${#missing[@]})); then
  printf '  %s\n' "${missing[@]}"
  fail "the files above were loaded, but the .deb does not depend on their packages"
fi
echo "$(wc -l <"$work/owned") files loaded come from packages the .deb pulls in" \
  "(${#pulled[@]} packages); fonts and files made at run time aside"
