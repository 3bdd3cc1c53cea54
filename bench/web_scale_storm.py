#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web program's memory across a storm of scale changes, as the game sends them.

Starts its own Xvfb, starts velistra-web on pipes as the game does, opens the window,
lets it settle, then sends COUNT "echelle" lines alternating between two factors (and as
many repeating one factor), each after the last was handled, and prints the program's
resident memory before and after each.
Usage: web_scale_storm.py VELISTRA_WEB [COUNT]
Prints: rss_start_kib=.. rss_after_first_change_kib=.. rss_after_alternating_kib=..
        rss_after_same_kib=.. growth_since_first_change_kib=..
"""
import os
import subprocess
import sys
import tempfile
import time


def rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return -1


def settle(pid, seconds=3.0):
    """Waits until the resident memory stops moving, then reads it."""
    last, still = rss_kib(pid), 0.0
    deadline = time.time() + 60
    while still < seconds and time.time() < deadline:
        time.sleep(0.5)
        now = rss_kib(pid)
        still = still + 0.5 if abs(now - last) < 256 else 0.0
        last = now
    return last


def main():
    program = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 1000
    runtime = tempfile.mkdtemp()
    os.chmod(runtime, 0o700)
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                             "-nolisten", "tcp"], stdout=subprocess.PIPE)
    display = ":" + xvfb.stdout.readline().decode().strip()
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime)
    if os.geteuid() == 0:
        env["QTWEBENGINE_DISABLE_SANDBOX"] = "1"  # root: the browser refuses its sandbox
    web = subprocess.Popen([program], stdin=subprocess.PIPE, stdout=subprocess.PIPE, env=env)
    try:
        assert web.stdout.readline().strip() == b"prete"
        web.stdin.write(b"echelle 1\nouvrir\n")
        web.stdin.flush()
        time.sleep(5)  # the browser starts and shows its home page
        start = settle(web.pid)
        # The first change draws the window at the second size once: what it keeps for
        # that size (letters, pictures) is not a change's.
        web.stdin.write(b"echelle 1.5\nechelle 1\n")
        web.stdin.flush()
        warm = settle(web.pid)
        # Paced a few lines at a time: a storm the program keeps up with, as a player's keys.
        for i in range(count):
            web.stdin.write(b"echelle 1.5\n" if i % 2 == 0 else b"echelle 1\n")
            web.stdin.flush()
            if i % 10 == 9:
                time.sleep(0.05)
        alternating = settle(web.pid)
        for i in range(count):
            web.stdin.write(b"echelle 1\n")
        web.stdin.flush()
        same = settle(web.pid)
        print(f"rss_start_kib={start} rss_after_first_change_kib={warm} "
              f"rss_after_alternating_kib={alternating} rss_after_same_kib={same} "
              f"growth_since_first_change_kib={max(alternating, same) - warm}")
    finally:
        web.stdin.close()
        try:
            web.wait(20)
        except subprocess.TimeoutExpired:
            web.kill()
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
