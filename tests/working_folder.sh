#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# working_folder.sh PROGRAM: the game, started from a working folder where a pipe lies in
# the way of whatever it might look at there, reaches the end of its start (it looks for
# its greeting, a sound file) and, under strace, looks at nothing of that folder but sound
# files: no name relative to it, no name inside it other than a .wav file right there.
set -uo pipefail
ulimit -c 0
game=$(realpath "$1")
work=$(mktemp -d)
pid=
end() {
  if [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null; then
    local child
    child=$(ps -o pid= --ppid "$pid" | tr -d ' ')
    [[ -n $child ]] && kill "$child" 2>/dev/null
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  pid=
}
trap 'end; rm -rf "$work"' EXIT
trap 'exit 1' TERM INT
mkdir "$work/jeu" "$work/cache" "$work/jeu/:"
# Where Qt's font registration once made fontconfig look, relative to the working folder.
mkfifo "$work/jeu/:/non-existent"
trace=$work/trace
cd "$work/jeu" || exit 1
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_CACHE_HOME="$work/cache" \
  strace -f -qq -o "$trace" -e trace=%file "$game" </dev/null >"$work/out" 2>&1 &
pid=$!
cd / || exit 1

# The start is over once the sound queue looks for the greeting.
started=0
for ((i = 0; i < 1200; i++)); do
  if grep -qE "\"$work/jeu/[^/\"]+\\.wav\"" "$trace" 2>/dev/null; then
    started=1
    break
  fi
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
end
fail=0
if ((started == 0)); then
  echo "FAIL: the game did not reach the end of its start in 120 s (a pipe in its working folder?)"
  cat "$work/out"
  fail=1
fi

# Every file name handed to the system (getcwd's is handed back): relative ones (to the working folder) and those in
# it; only sound files right in it pass.
looked=$(grep -vE '^[0-9]+ +getcwd\(' "$trace" | grep -oE '(AT_FDCWD, |^[0-9]+ +[a-z0-9_]+\()"[^"]*"' |
  sed -E 's/^.*"([^"]*)"$/\1/' | sort -u)
bad=$(grep -vE '^/' <<<"$looked" | grep -vE '^[^/]+\.wav$'
  grep -E "^$work/jeu(/|\$)" <<<"$looked" | grep -vE "^$work/jeu/[^/]+\\.wav\$")
bad=$(grep -v '^$' <<<"$bad")
if [[ -n $bad ]]; then
  echo "FAIL: the game looked in its working folder at:"
  echo "$bad"
  fail=1
fi
((fail == 0)) && echo "ok: the start ended and looked at nothing of the working folder but $(grep -cE '\.wav$' <<<"$looked") sound file name(s)"
exit $fail
