#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# no_display.sh PROGRAM...: each program, without a usable display, says so in one French
# line naming the display it tried and ends with status 1, no abort and no core.
set -uo pipefail
ulimit -c 0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
n=300
while [[ -e /tmp/.X11-unix/X$n ]]; do n=$((n + 1)); done
fail=0

# case WHAT EXPECTED ENV...: runs each program under ENV, expects EXPECTED in its line.
case_() {
  local what=$1 expected=$2
  shift 2
  for program in "${programs[@]}"; do
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE "$@" timeout 60 "$program" \
      </dev/null >"$work/out" 2>"$work/err"
    local status=$? lines
    lines=$(wc -l <"$work/err")
    if ((status != 1)) || ((lines != 1)) || ! grep -q "aucun affichage utilisable" "$work/err" ||
      ! grep -qF "$expected" "$work/err"; then
      echo "FAIL: $(basename "$program"), $what: status $status, $lines line(s) on stderr:"
      cat "$work/err"
      fail=1
    else
      echo "ok: $(basename "$program"), $what: $(cat "$work/err")"
    fi
  done
}

programs=("$@")
case_ "no DISPLAY" "DISPLAY non définie" QT_QPA_PLATFORM=xcb
case_ "a display nobody serves" "DISPLAY « :$n »" QT_QPA_PLATFORM=xcb DISPLAY=":$n"
case_ "no such platform" "plateforme « nulle-part »" QT_QPA_PLATFORM=nulle-part
exit $fail
