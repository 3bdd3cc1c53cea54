# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the end-to-end cases start around the game, each its own and stopped at the end:
an X server, a D-Bus session bus with the accessibility bus, a sound server whose only
sink is a null sink, and a recording of that sink.

Every process started here belongs to the process group of the run; `own_process_group`
makes the run the leader of its own group, and `stop_everything` ends the whole group,
the helpers that the buses start by themselves included.
"""
import os
import random
import signal
import subprocess
import sys
import time


def own_process_group():
    """Runs the script again as the leader of a process group of its own, if it is not."""
    if os.getpgrp() != os.getpid():
        os.execvp("setsid", ["setsid", "--wait", sys.executable] + sys.argv)


def stop_everything():
    signal.signal(signal.SIGTERM, signal.SIG_IGN)
    os.killpg(0, signal.SIGTERM)
    os.killpg(0, signal.SIGCONT)  # a stopped process gets its SIGTERM when it goes on
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        try:
            if os.waitpid(-1, os.WNOHANG) == (0, 0):
                time.sleep(0.05)
        except ChildProcessError:
            return
    os.killpg(0, signal.SIGKILL)


def wait_for(condition, seconds, step=0.05):
    """condition() until it gives a true value, at most `seconds`; that value or None."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() >= deadline:
            return value or None
        time.sleep(step)


def start_xvfb(work, env):
    """An X server on a free display, 1280x800, no window manager; sets DISPLAY in env.

    Other X servers may start at the same moment (tests run in parallel), each taking the
    first free display from 0: a display drawn at random far above them is one that they
    do not race for. A display already served makes the server end at once: another
    draw. No reset when the last client leaves: a program starting at that moment would
    find no server."""
    log_path = os.path.join(work, "xvfb.log")
    for _ in range(20):
        number = random.randrange(1000, 30000)
        read, write = os.pipe()
        log = open(log_path, "wb")
        server = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(write), "-screen", "0",
                                   "1280x800x24", "-nolisten", "tcp", "-noreset"],
                                  pass_fds=(write,), stdout=log, stderr=log)
        os.close(write)
        with os.fdopen(read) as f:
            ready = f.readline().strip()  # written once it takes clients; empty if it ended
        if ready:
            env["DISPLAY"] = ":" + ready
            return server
        server.wait()
    raise RuntimeError("Xvfb did not start: " + open(log_path).read())


def start_buses(work, env):
    """A session bus and the accessibility bus that Qt's bridge and the reader use."""
    read, write = os.pipe()
    log = open(os.path.join(work, "dbus.log"), "wb")
    subprocess.Popen(["dbus-daemon", "--session", "--nofork", f"--print-address={write}"],
                     pass_fds=(write,), stdout=log, stderr=log, env=env)
    os.close(write)
    with os.fdopen(read) as f:
        address = f.readline().strip()
    if not address:
        raise RuntimeError("no session bus: " + open(log.name).read())
    env["DBUS_SESSION_BUS_ADDRESS"] = address
    log = open(os.path.join(work, "launcher.log"), "wb")
    subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                     stdout=log, stderr=log, env=env)


SOUND_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sound_server.sh")


class SoundServer:
    """The tests' sound server (tests/sound_server.sh), a null sink only, reached through
    env's PULSE_SERVER. One that does not start fails the case."""

    def __init__(self, work, env):
        self.env = env
        log = open(os.path.join(work, "pulse.log"), "wb")
        # The script becomes the server: this process is the one to kill or stop.
        self.process = subprocess.Popen(["bash", SOUND_SERVER], stdout=log, stderr=log, env=env)
        env["PULSE_SERVER"] = f"unix:{env['XDG_RUNTIME_DIR']}/pulse/native"
        if not wait_for(lambda: self.process.poll() is not None or self.ready(), 20, 0.1) \
                or self.process.poll() is not None:
            raise RuntimeError("the sound server did not start: " + open(log.name).read())

    def ready(self):
        return subprocess.run(["pactl", "info"], env=self.env, capture_output=True).returncode == 0

    def kill(self):
        self.process.kill()
        self.process.wait()

    def stop(self):
        """Frozen, not gone: its socket stays open and nothing answers on it."""
        self.process.send_signal(signal.SIGSTOP)


class Recorder:
    """What the null sink plays, as 16-bit mono samples at 22050 Hz, from now on; `mark`
    tells where a part begins and `level` gives the loudness between two marks."""

    def __init__(self, work, env):
        self.path = os.path.join(work, "sink.raw")
        self.process = subprocess.Popen(
            ["parec", "-d", "null.monitor", "--latency-msec=20", "--raw", "--format=s16le",
             "--channels=1", "--rate=22050"], stdout=open(self.path, "wb"),
            stderr=open(os.path.join(work, "parec.log"), "wb"), env=env)
        if not wait_for(lambda: os.path.getsize(self.path) > 0, 20):
            raise RuntimeError("the null sink's monitor gives nothing")

    def mark(self):
        return os.path.getsize(self.path) // 2 * 2

    def level(self, start, end=None):
        """Root mean square of the samples between two marks (0 to 32767)."""
        end = self.mark() if end is None else end
        with open(self.path, "rb") as f:
            f.seek(start)
            data = f.read(max(0, end - start))
        samples = memoryview(data).cast("h")
        if not samples:
            return 0
        return int((sum(s * s for s in samples) / len(samples)) ** 0.5)
