# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts beside it: the repo root, the build step, a private X server.

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
jobs=$(nproc)

# build DIR TARGET [CMAKE_OPTION...]: configure DIR (under the repo root) and build
# TARGET in it ("all" for everything).
build() {
  local dir=$1 target=$2
  shift 2
  cmake -S "$root" -B "$root/$dir" "$@" &&
    cmake --build "$root/$dir" --target "$target" --parallel "$jobs"
}

# start_xvfb WORKDIR [WIDTHxHEIGHT]: an X server of our own on a free display, 1280x800
# unless told, 24 bits, no window manager. Sets DISPLAY and xvfb_pid; the caller kills
# xvfb_pid.
start_xvfb() {
  local work=$1 size=${2:-1280x800}
  # Xvfb picks the free display itself and writes its number once it accepts clients.
  # -noreset: a server that resets when its last client leaves refuses the next one meanwhile.
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local i n
  for ((i = 0; i < 100; i++)); do
    # read fails until the whole line is there
    if read -r n <"$work/display"; then
      export DISPLAY=":$n"
      return 0
    fi
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.1
  done
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  return 1
}

# x11_env WORKDIR: what a Qt program started under that Xvfb needs (WORKDIR from
# mktemp -d, so private as Qt wants its runtime dir).
x11_env() {
  export QT_QPA_PLATFORM=xcb
  export XDG_RUNTIME_DIR=$1
}
