# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by scripts/bench: what a desktop session runs around a program, started on the
# private X server of the caller, private to the caller, so that the game is measured as
# players run it.
#  - a D-Bus session bus (dbus-daemon --session, its address of our own);
#  - the accessibility bus, as the session's autostart starts it
#    (at-spi-bus-launcher --launch-immediately), with its registry running: the launcher
#    writes the bus's address on the X server's root window, where Qt's accessibility
#    bridge finds it and connects, screen reader or not;
#  - a sound server with a null sink (tests/sound_server.sh, the tests' own server).
# Needs DISPLAY and XDG_RUNTIME_DIR set (start_xvfb, x11_env).
#
# start_desktop WORKDIR: starts them, exports what a program of the session gets
# (DBUS_SESSION_BUS_ADDRESS, QT_ACCESSIBILITY as Debian's environment.d sets it,
# PULSE_SERVER, PULSE_COOKIE), and sets desktop_pids. stop_desktop ends them.
source "$(dirname "${BASH_SOURCE[0]}")/../tests/sound_server.sh"

desktop_pids=()

# desktop_wait_line FILE: the first line of FILE once written, within 10 s.
desktop_wait_line() {
  local line= i
  for ((i = 0; i < 100; i++)); do
    read -r line <"$1" && break
    sleep 0.1
  done
  [[ -n $line ]] && echo "$line"
}

start_desktop() {
  local work=$1 address a11y i
  : >"$work/session-bus"
  dbus-daemon --session --nofork --print-address=3 3>"$work/session-bus" >"$work/dbus.log" 2>&1 &
  desktop_pids+=($!)
  if ! address=$(desktop_wait_line "$work/session-bus"); then
    echo "desktop: no session bus" >&2
    cat "$work/dbus.log" >&2
    return 1
  fi
  export DBUS_SESSION_BUS_ADDRESS=$address

  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$work/at-spi.log" 2>&1 &
  desktop_pids+=($!)
  a11y=
  for ((i = 0; i < 100; i++)); do
    a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ') && [[ -n $a11y ]] && break
    sleep 0.1
  done
  # The registry, which a desktop has running long before the game starts: started here
  # by the accessibility bus, as it starts it for its first client.
  if [[ -z $a11y ]] || ! dbus-send --bus="$a11y" --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.StartServiceByName \
    string:org.a11y.atspi.Registry uint32:0 >/dev/null 2>>"$work/at-spi.log"; then
    echo "desktop: no accessibility bus or registry" >&2
    cat "$work/at-spi.log" >&2
    return 1
  fi
  export QT_ACCESSIBILITY=1

  # The server's cookie in a home of its own; the programs are told where it is.
  mkdir -p "$work/pulse-home"
  HOME=$work/pulse-home start_sound_server "$work/pulse.log" || return 1
  desktop_pids+=("$sound_pid")
  export PULSE_COOKIE=$work/pulse-home/.config/pulse/cookie
}

# The sound server, the launcher (which ends its bus, and the bus its registry) and the
# session bus, in that order.
stop_desktop() {
  local i pid
  for ((i = ${#desktop_pids[@]} - 1; i >= 0; i--)); do
    pid=${desktop_pids[i]}
    kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  desktop_pids=()
}
