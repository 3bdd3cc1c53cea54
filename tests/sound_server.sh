#!/usr/bin/env bash
# The one sound server that the tests start, private to each test: its only sink is a null
# sink whose monitor is "null.monitor", its socket $XDG_RUNTIME_DIR/pulse/native, its
# HOME the caller's (the client's cookie lies there). Every sound test starts it through
# this file, so that the server the tests run on is chosen here alone.
#
# Run as a program, it becomes the server (exec): the caller holds its pid, to kill it or
# stop it. Sourced, it gives `start_sound_server LOG`: the server in the background,
# `sound_pid` and PULSE_SERVER set once it answers, or a failure with its log.

sound_server_command=(pulseaudio -n --daemonize=no --exit-idle-time=-1
  --load=module-null-sink --load=module-native-protocol-unix)

start_sound_server() {
  local log=$1 i
  bash "${BASH_SOURCE[0]}" >"$log" 2>&1 &
  sound_pid=$!
  export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
  for ((i = 0; i < 100; i++)); do
    pactl info >/dev/null 2>&1 && return 0
    kill -0 "$sound_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: the sound server did not start:" >&2
  cat "$log" >&2
  return 1
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  exec "${sound_server_command[@]}" "$@"
fi
