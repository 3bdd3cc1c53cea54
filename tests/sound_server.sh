#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The one sound server that the tests start, private to each test: its only sink is a null
# sink whose monitor is "null.monitor", its socket $XDG_RUNTIME_DIR/pulse/native, its
# HOME the caller's (the client's cookie lies there). Every sound test starts it through
# this file, so that the server the tests run on is chosen here alone.
#
# VELISTRA_SOUND_SERVER picks it: `pulseaudio` (the default) or `pipewire`, PipeWire with
# its session manager and its PulseAudio server, as a Debian 12 desktop runs them, on a
# D-Bus session bus of their own.
#
# Run as a program, it becomes the server (exec): the caller holds its pid, to kill it or
# stop it (PipeWire's: to terminate only). Sourced, it
# gives `start_sound_server LOG`: the server in the background, `sound_pid` and
# PULSE_SERVER set once its null sink is there, or a failure with its log.

sound_server_command=(pulseaudio -n --daemonize=no --exit-idle-time=-1
  --load=module-null-sink --load=module-native-protocol-unix)

# The null sink is there, and is the default one.
sound_server_ready() {
  pactl list short sinks 2>/dev/null | grep -q $'^[0-9]*\tnull\t'
}

start_sound_server() {
  local log=$1 i
  bash "${BASH_SOURCE[0]}" >"$log" 2>&1 &
  sound_pid=$!
  export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
  for ((i = 0; i < 200; i++)); do
    sound_server_ready && return 0
    kill -0 "$sound_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "FAIL: the sound server did not start:" >&2
  cat "$log" >&2
  return 1
}

# PipeWire, WirePlumber and pipewire-pulse under a bus of their own; this shell ends them
# all when pipewire-pulse ends or when it is terminated.
pipewire_server() {
  local bus pids=() pulse
  bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1) || return 1
  export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
  pids+=("${bus##*$'\n'}")
  pipewire &
  pids+=($!)
  for ((i = 0; i < 100; i++)); do
    [[ -S $XDG_RUNTIME_DIR/pipewire-0 ]] && break
    sleep 0.05
  done
  wireplumber &
  pids+=($!)
  pipewire-pulse &
  pulse=$!
  # shellcheck disable=SC2064
  trap "kill -CONT $pulse ${pids[*]} 2>/dev/null; kill $pulse ${pids[*]} 2>/dev/null; wait; exit 0" TERM INT
  export PULSE_SERVER=unix:$XDG_RUNTIME_DIR/pulse/native
  for ((i = 0; i < 200; i++)); do
    pactl info >/dev/null 2>&1 && break
    sleep 0.05
  done
  pactl load-module module-null-sink sink_name=null >/dev/null
  for ((i = 0; i < 100; i++)); do
    pactl set-default-sink null 2>/dev/null && break
    sleep 0.05
  done
  while kill -0 "$pulse" 2>/dev/null; do wait "$pulse"; done
  kill "${pids[@]}" 2>/dev/null
  wait
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then
  case ${VELISTRA_SOUND_SERVER:-pulseaudio} in
    pulseaudio) exec "${sound_server_command[@]}" "$@" ;;
    pipewire) pipewire_server ;;
    *)
      echo "unknown VELISTRA_SOUND_SERVER: $VELISTRA_SOUND_SERVER" >&2
      exit 2
      ;;
  esac
fi
