#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# planted_library.sh BUILD_DIR: the game, the web program and the game's sound module,
# started from a folder that holds a library of the name of one they link, never load it
# nor look for anything in that folder. The planted library records its loading in a file
# when the loader runs its constructor; it defines the version names the program asks of
# the real one, so that the loader would take it. The loader's own account
# (LD_DEBUG=libs) must show no search of the working directory. Without a display the
# programs stop right after the loading; the module is loaded after the game's first
# frame, on the offscreen platform.
set -uo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ulimit -c 0
fail=0

# plant NAME PROGRAM: builds into $work/planted a library NAME that PROGRAM links.
plant() {
  local name=$1 program=$2
  rm -rf "$work/planted" && mkdir -p "$work/planted"
  printf '#include <stdio.h>\n#include <stdlib.h>\n__attribute__((constructor)) static void loaded(void) {\n  FILE* f = fopen(getenv("PLANTED_RECORD"), "a");\n  if (f) { fputs("%s\\n", f); fclose(f); }\n}\n' "$name" >"$work/planted.c"
  objdump -p "$program" | awk -v lib="$name" '
    /required from/ { on = ($3 == lib ":") ; next }
    on && NF == 4 { print $4 " { };" }' >"$work/versions.map"
  local versions=()
  [[ -s $work/versions.map ]] && versions=(-Wl,--version-script="$work/versions.map")
  cc -shared -fPIC -o "$work/planted/$name" "$work/planted.c" -Wl,-soname,"$name" \
    "${versions[@]}" || { echo "cannot build the planted $name"; exit 1; }
}

# check WHAT NAME SECONDS PLATFORM PROGRAM [MODULE]: runs PROGRAM in the planted folder for
# SECONDS at most, fails if NAME was loaded or the loader tried a path of the working
# directory, or if MODULE, when given, was never opened.
check() {
  local what=$1 name=$2 seconds=$3 platform=$4 program=$5 module=${6:-}
  : >"$work/record"
  rm -f "$work"/ld.*
  (cd "$work/planted" && env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" \
    PLANTED_RECORD="$work/record" LD_DEBUG=libs LD_DEBUG_OUTPUT="$work/ld" \
    timeout "$seconds" "$program" </dev/null) >"$work/out" 2>&1
  # Every path the loader tried, and the constructors it ran.
  cat "$work"/ld.* 2>/dev/null | grep -oE 'trying file=.*|calling init: .*' |
    sed -E 's/^(trying file=|calling init: )//' | sort -u >"$work/tried"
  local local_paths
  local_paths=$(grep -vE '^/' "$work/tried"; grep -F "$work/planted" "$work/tried")
  if ! cat "$work"/ld.* 2>/dev/null | grep -qE "initialize program: (.*/)?$(basename "$program")\$"; then
    echo "FAIL: $what: the program did not start:"
    cat "$work/out"
    fail=1
  elif [[ -s $work/record || -n $local_paths ]]; then
    echo "FAIL: $what loaded or looked for libraries in its working directory:"
    cat "$work/record"
    echo "$local_paths" | head -n 20
    fail=1
  elif [[ -n $module ]] && ! cat "$work"/ld.* | grep -qF "calling init: $module"; then
    echo "FAIL: $what: $module was not opened within $seconds s:"
    cat "$work/out"
    fail=1
  else
    echo "ok: $what did not load the planted $name nor search its working directory"
  fi
}

plant libQt6Svg.so.6 "$build/velistra"
check velistra libQt6Svg.so.6 60 xcb "$build/velistra"
plant libQt6WebEngineWidgets.so.6 "$build/velistra-web"
check velistra-web libQt6WebEngineWidgets.so.6 60 xcb "$build/velistra-web"
# The game loads its module after its first frame: 15 s at most on the offscreen platform.
plant libpulse.so.0 "$build/velistra-son.so"
check "velistra-son.so (loaded by the game)" libpulse.so.0 15 offscreen "$build/velistra" \
  "$build/velistra-son.so"
exit $fail
