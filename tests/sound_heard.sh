#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real game, started from an empty folder on a private X server and a private sound
# server whose only sink is a null sink, is heard: what the sink receives is recorded from
# its monitor at start (the greeting), while nobody plays (silence), and during turns
# played with the mouse (the dice, the token, the squares' names). The recording is then
# matched against the sound files and the game's trace of what it played (sound_match):
# every step heard whole, every announcement heard to its end unless the game cut it,
# queued sounds no further apart than the queue's timer allows.
# Usage: sound_heard.sh GAME SOUND_MATCH; VELISTRA_SOUND_SERVER picks the server,
# SOUND_HEARD_TURNS the number of turns (8).
set -euo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../scripts/common.sh"
source "$here/sound_server.sh"
game=$(realpath "$1")
match=$(realpath "$2")
turns=${SOUND_HEARD_TURNS:-8}
out=$PWD

work=$(mktemp -d)
xvfb_pid= sound_pid= game_pid= rec_pid=
cleanup() {
  set +e
  for pid in $rec_pid $game_pid $sound_pid $xvfb_pid; do kill "$pid" && wait "$pid"; done
  rm -rf "$work"
} 2>/dev/null
trap cleanup EXIT

start_xvfb "$work"
x11_env "$work"
export HOME=$work/home
mkdir -p "$HOME" "$work/empty"
start_sound_server "$work/pulse.log"

# One recording of what the null sink plays, as 16-bit mono samples, from before the game
# starts to the end; `mark NAME` notes where the part NAME begins (parec writes as it hears).
parec -d null.monitor --latency-msec=20 --raw --format=s16le --channels=1 --rate=22050 \
  >"$work/sink.raw" &
rec_pid=$!
for ((i = 0; i < 100; i++)); do
  [[ -s $work/sink.raw ]] && break
  sleep 0.1
done
declare -A at
mark() { at[$1]=$(stat -c %s "$work/sink.raw"); }
# rms FROM TO: the root mean square of the recording between two marks (0 to 32767).
rms() {
  local a=$((at[$1] / 2 * 2)) b=$((at[$2] / 2 * 2))
  tail -c +$((a + 1)) "$work/sink.raw" | head -c $((b - a)) | od -An -v -td2 -w2 |
    awk '{ s += $1 * $1; n++ } END { printf "%d %d\n", n ? sqrt(s / n) : 0, n }'
}

cd "$work/empty"
mark start
# The game's trace of what it played, with the time since its start.
QT_LOGGING_RULES="velistra.sons.trace.debug=true" QT_MESSAGE_PATTERN="%{time process} %{message}" \
  "$game" >"$work/game.log" 2>&1 &
game_pid=$!
# Wait for the greeting to be heard and then to end (the game starts its sound backend
# after its first frame, which takes longer under load or a sanitizer).
# Over a second of silence ends it: the pauses between its words are shorter.
greeted=0 quiet=0 levels=()
for ((i = 0; i < 60 && quiet < 2; i++)); do
  mark a
  sleep 0.5
  mark b
  read -r level _ < <(rms a b)
  levels+=("$level")
  if ((level >= 300)); then
    greeted=1 quiet=0
  elif ((greeted)); then
    quiet=$((quiet + 1))
  fi
done
mark idle
sleep 1
mark turn
# Clicks on die 0, at the middle of its picture (twips 1980, 2040, 855 wide, 15 a pixel),
# with time for the walk and the names; Escape answers No to a card's question, if any.
for ((t = 0; t < turns; t++)); do
  xdotool mousemove 160 164 click 1
  sleep 7
  xdotool key Escape
done
sleep 5  # the last names of the last turn
mark end

status=0
declare -A level
for part in "start idle" "idle turn" "turn end"; do
  read -r from to <<<"$part"
  read -r level[$from] samples < <(rms "$from" "$to")
  echo "$from: RMS ${level[$from]} over $samples samples"
done
((level[start] >= 300)) || { echo "FAIL: the greeting was not heard"; status=1; }
((level[idle] < 300)) || { echo "FAIL: the sink was not silent while nobody played"; status=1; }
((level[turn] >= 300)) || { echo "FAIL: the turn was not heard"; status=1; }
kill -0 "$game_pid" || { echo "FAIL: the game has stopped"; status=1; }
# WAV files need no media framework: GStreamer would cost the game its start and memory.
if grep -q libgst "/proc/$game_pid/maps"; then
  echo "FAIL: the game loaded GStreamer"
  status=1
fi
# What was heard, against what the game played.
kill "$rec_pid" && wait "$rec_pid" 2>/dev/null
rec_pid=
"$match" "$work/sink.raw" "$work/game.log" "$here/../assets/sounds" || status=1
if ((status)); then
  # Left in the test's folder (the build's) to be matched again.
  cp "$work/sink.raw" "$work/game.log" "$out"/
  echo "levels every half second from the start: ${levels[*]}"
  echo "--- game output"
  cat "$work/game.log"
fi
exit $status
