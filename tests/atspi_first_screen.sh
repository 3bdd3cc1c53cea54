#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# End-to-end: the game on an X server of its own tells a private D-Bus session bus, and
# the accessibility bus started from it, what it shows; an AT-SPI client reads the first
# screen as a screen reader would and compares it with the layout. Every process started
# here is stopped at the end.
# usage: atspi_first_screen.sh GAME EXPECTED_PROGRAM
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A process group of our own: the services that the buses start go with the rest.
if [[ $(cut -d' ' -f5 "/proc/$$/stat") != "$$" ]]; then exec setsid --wait bash "$0" "$@"; fi
source "$here/../scripts/common.sh"
game=$1
expected=$2
launcher=/usr/libexec/at-spi-bus-launcher

work=$(mktemp -d)
cleanup() {
  set +e
  trap '' TERM
  kill -TERM -- "-$$" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

QT_QPA_PLATFORM=offscreen "$expected" >"$work/expected.json"

start_xvfb "$work"
x11_env "$work"

: >"$work/bus"
dbus-daemon --session --nofork --print-address=3 3>"$work/bus" >"$work/dbus.log" 2>&1 &
address=
for ((i = 0; i < 100; i++)); do
  read -r address <"$work/bus" && break
  sleep 0.1
done
if [[ -z $address ]]; then
  echo "atspi: no session bus" >&2
  cat "$work/dbus.log" >&2
  exit 1
fi
export DBUS_SESSION_BUS_ADDRESS=$address
"$launcher" --launch-immediately >"$work/launcher.log" 2>&1 &

# The game speaks to the bus whether or not a screen reader has switched it on.
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 "$game" >"$work/game.log" 2>&1 &

if ! /usr/bin/python3 -B "$here/atspi_first_screen.py" "$work/expected.json" 90; then
  for log in game launcher dbus; do
    echo "--- $log" >&2
    cat "$work/$log.log" >&2
  done
  exit 1
fi
