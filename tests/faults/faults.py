#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Faults that the real game survives, end to end: the programs `velistra` and
`velistra-web` on an X server of the case's own, played through that X server, read over
AT-SPI as a screen reader reads them, and heard on the null sink of a sound server of
the case's own. Each case ends with the game still playing turns, then a Yes to the quit
question and status 0; the quit cases answer Yes in the middle of a turn.

usage: faults.py CASE GAME LAYOUT_PROGRAM SOUNDS_DIR
  GAME            the game's executable, `velistra-web` beside it
  LAYOUT_PROGRAM  atspi_expected, which prints the window's elements in their order
  SOUNDS_DIR      the game's own sound files, to cut down for the truncated case
Exit status 0 when the case passes, 1 when it fails: a case whose X server, buses or
sound server do not start fails too.
"""
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import traceback

import services
from services import wait_for

HEARD = 300  # RMS of a quarter of a second, out of 32767, above which something is heard
TURNS = 3  # played after each fault, each of which must change the screen


class Run:
    """One case: its folder, its X server and buses, its game."""

    def __init__(self, game, layout_program, sounds):
        self.program = game
        self.sounds = sounds
        self.work = tempfile.mkdtemp(prefix="velistra-faults-")
        self.folder = os.path.join(self.work, "jeu")  # the game's working directory
        run_dir = os.path.join(self.work, "run")
        for d in (self.folder, run_dir, os.path.join(self.work, "home")):
            os.makedirs(d, mode=0o700)
        self.env = {k: v for k, v in os.environ.items()
                    if k not in ("LC_ALL", "LC_MESSAGES", "PULSE_SERVER", "DISPLAY")}
        self.env.update(
            QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=run_dir, HOME=os.path.join(self.work, "home"),
            LANG="fr_FR.UTF-8", LANGUAGE="fr",
            # The game speaks to the accessibility bus whether or not a reader turned it on;
            # the web page then does too, by the web program's own doing: the reader here is
            # this script.
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
            # Tests only: the browser refuses root with its sandbox on.
            QTWEBENGINE_DISABLE_SANDBOX="1",
            # No sound server unless the case starts one.
            PULSE_SERVER=f"unix:{self.work}/aucun-serveur")
        self.layout = json.loads(subprocess.run(
            [layout_program], env=dict(self.env, QT_QPA_PLATFORM="offscreen"),
            capture_output=True, check=True).stdout)
        self.server = None
        self.recorder = None
        self.game = None

    def start_display(self):
        services.start_xvfb(self.work, self.env)
        services.start_buses(self.work, self.env)
        # The reader below finds the accessibility bus through the session bus.
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = self.env["DBUS_SESSION_BUS_ADDRESS"]
        os.environ["DISPLAY"] = self.env["DISPLAY"]

    def start_sound_server(self):
        self.server = services.SoundServer(self.work, self.env)
        self.recorder = services.Recorder(self.work, self.env)

    def start_game(self):
        import board  # reads the accessibility bus given above
        log = open(os.path.join(self.work, "game.log"), "wb")
        self.game = board.Game(self.program, self.layout, self.env, self.folder, log)
        self.game.find_window()
        return self.game

    def loudest(self, start, end=None):
        """The loudest quarter of a second between two marks of the recording."""
        end = self.recorder.mark() if end is None else end
        quarter = 22050 // 4 * 2
        return max([self.recorder.level(a, min(a + quarter, end))
                    for a in range(start, end, quarter)] or [0])

    def goes_on(self, turns=TURNS):
        """The game still plays: each click on a die changes the screen and ends."""
        for _ in range(turns):
            self.game.play_turn()

    def quits(self):
        status = self.game.quit()
        check(status == 0, f"the game ended with status {status}")

    def logs(self):
        for name in ("game.log", "pulse.log", "xvfb.log"):
            path = os.path.join(self.work, name)
            if os.path.exists(path):
                print(f"--- {name}", file=sys.stderr)
                print(open(path, errors="replace").read()[-6000:], file=sys.stderr)


def check(condition, fault):
    if not condition:
        raise AssertionError(fault)


# --- the sound files: what the working directory holds under the 49 names

def corrupt(name, sounds):
    """A WAV header, then noise where its format should be: no decoder takes it."""
    noise = bytes((i * 7919) % 251 for i in range(20000))
    return open(os.path.join(sounds, name + ".wav"), "rb").read()[:12] + noise


def truncated(name, sounds):
    """The first half of the real file: the header still promises the whole of it."""
    data = open(os.path.join(sounds, name + ".wav"), "rb").read()
    return data[:len(data) // 2]


# name: (what each name holds, the names that hold it, the greeting heard, the turns heard)
SOUND_FILES = {
    # The game's sounds are bundled in the executable and a name is looked up first in
    # the working directory: an empty file under every name is a sound that is nowhere.
    "sounds_missing": (lambda name, sounds: b"", "all", False, False),
    "sounds_corrupt": (corrupt, "all", False, False),
    # One bad file; those after it still play.
    "greeting_corrupt": (corrupt, ["bonjour"], False, True),
    "sounds_truncated": (truncated, "all", True, True),
}


def bad_sound_files(run, case):
    content, names, greeting_heard, turns_heard = SOUND_FILES[case]
    if names == "all":
        names = sorted(f[:-4] for f in os.listdir(run.sounds) if f.endswith(".wav"))
        check(len(names) == 49, f"{len(names)} sounds in {run.sounds}, not 49")
    for name in names:
        with open(os.path.join(run.folder, name + ".wav"), "wb") as f:
            f.write(content(name, run.sounds))
    run.start_sound_server()
    start = run.recorder.mark()
    run.start_game()
    if greeting_heard:
        check(wait_for(lambda: run.loudest(start) >= HEARD, 30, 0.5), "the greeting was not heard")
    else:
        time.sleep(5)  # the greeting's length, and more
    greeting = run.recorder.mark()
    run.goes_on()
    levels = run.loudest(start, greeting), run.loudest(greeting)
    print(f"loudest quarter of a second: greeting {levels[0]}, turns {levels[1]}")
    check((levels[0] >= HEARD) == greeting_heard,
          f"the greeting was {'not ' if greeting_heard else ''}heard")
    check((levels[1] >= HEARD) == turns_heard,
          f"the turns were {'not ' if turns_heard else ''}heard")
    run.quits()


def no_sound_server(run, case):
    run.start_game()
    run.goes_on()
    run.quits()


def sound_server_killed(run, case):
    """Killed while the dice's sounds play: the turn, and the game, go on without it."""
    run.start_sound_server()
    start = run.recorder.mark()
    game = run.start_game()
    check(wait_for(lambda: run.loudest(start) >= HEARD, 30, 0.5), "the greeting was not heard")
    before = game.snapshot()
    game.click("IMAG_2_Dés(0)")
    time.sleep(0.2)
    run.server.kill()
    game.wait_turn_over(before)
    game.pay_rent()
    run.goes_on()
    run.quits()


def sound_server_stopped(run, case):
    """Frozen while the game plays: opening a stream waits for an answer that never comes,
    which must hold neither the window nor the quit."""
    run.start_sound_server()
    start = run.recorder.mark()
    run.start_game()
    check(wait_for(lambda: run.loudest(start) >= HEARD, 30, 0.5), "the greeting was not heard")
    run.server.stop()
    run.goes_on()
    run.quits()


# --- the web window

def free_port():
    """A port of 127.0.0.1 where nobody listens."""
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def x_windows(run, class_name):
    """The shown X windows of a program: (window id, process id)."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--classname", class_name],
                           env=run.env, capture_output=True, text=True).stdout.split()
    windows = []
    for w in found:
        pid = subprocess.run(["xdotool", "getwindowpid", w], env=run.env, capture_output=True,
                             text=True).stdout.strip()
        if pid:
            windows.append((w, int(pid)))
    return windows


def open_web_window(run):
    """The link, then the web window: (its window, its process, its accessible)."""
    import pyatspi
    run.game.click("Label15")
    shown = wait_for(lambda: x_windows(run, "velistra-web"), 60)
    check(shown and len(shown) == 1, f"the link showed {shown} web windows")
    window, pid = shown[0]

    def accessible():
        for app in pyatspi.Registry.getDesktop(0):
            if app and app.get_process_id() == pid:
                return app
        return None
    app = wait_for(accessible, 60, 0.2)
    check(app, "the web window is not on the accessibility bus")
    return window, pid, app


def find(accessible, test):
    for child in accessible:
        if child is None:
            continue
        if test(child):
            return child
        found = find(child, test)
        if found:
            return found
    return None


def title(run, window):
    return subprocess.run(["xdotool", "getwindowname", window], env=run.env,
                          capture_output=True, text=True).stdout.strip()


def go_to(run, app, address):
    """Types the address in the web window's address box and presses Enter."""
    import pyatspi
    box = wait_for(lambda: find(app, lambda a: a.getRoleName() == "text"), 30)
    check(box, "no address box in the web window")
    e = box.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    import board
    board.xdotool(run.env, "mousemove", e.x + e.width // 2, e.y + e.height // 2, "click", 1,
                  "key", "ctrl+a", "type", "--delay", 5, address)
    board.xdotool(run.env, "key", "Return")


def page_says(app, text):
    def says():
        page = find(app, lambda a: a.getRoleName() == "document web")
        return page and find(page, lambda a: a.name == text)
    return wait_for(says, 60, 0.25)


# name: (the address, what the error page says of it)
WEB_ADDRESSES = {
    "web_closed_port": (lambda: f"http://127.0.0.1:{free_port()}/", "ERR_CONNECTION_REFUSED"),
    # .invalid is never given an address (RFC 6761), with a network or without.
    "web_unknown_host": (lambda: "http://velistra-introuvable.invalid/", "ERR_NAME_NOT_RESOLVED"),
}


def web_address_fails(run, case):
    address, error = WEB_ADDRESSES[case]
    address = address()
    run.start_game()
    window, pid, app = open_web_window(run)
    go_to(run, app, address)
    check(page_says(app, "Ce site est inaccessible") and page_says(app, error),
          f"the page view does not show the browser's error page for {address}")
    run.goes_on()
    go_to(run, app, "jeu://velistra/")
    check(wait_for(lambda: title(run, window) == "Velistra : le jeu", 60),
          f"the web window did not go on to the game's page: {title(run, window)!r}")
    check(x_windows(run, "velistra-web") == [(window, pid)], "the web window changed")
    run.quits()
    check(wait_for(lambda: not os.path.exists(f"/proc/{pid}"), 30),
          "the web program outlived the game")


def web_program_killed(run, case):
    run.start_game()
    window, pid, app = open_web_window(run)
    os.kill(pid, 9)
    check(wait_for(lambda: not x_windows(run, "velistra-web"), 30),
          "the killed web program's window stays")
    run.goes_on(1)
    if not run.game.showing("Label15"):
        run.game.click("Command1")  # the help, where the link is
        check(wait_for(lambda: run.game.showing("Label15"), 10), "the help does not show")
    window2, pid2, app2 = open_web_window(run)
    check(pid2 != pid, "the link did not start a new web program")
    run.goes_on()
    run.quits()


# --- the quit question answered Yes in the middle of a turn

# Turns tried at most. A double with a rent owed after it comes about once in 12 turns of
# four players over a dealt board: 120 turns miss it about once in 30000 runs.
ATTEMPTS = {"roll": 20, "walk": 30, "double_rent": 120}


def moment_of(game, player, start):
    """Where the turn stands while the quit question holds it: "roll" (the dice roll, the
    token not moved), "walk" (the token on its way), "double_rent" (the wait after a
    double, a rent shown with notes on the mat), or what else."""
    from board import DICE
    if game.sensitive(DICE[0]):
        return "between turns"
    d0, d7 = game.face(DICE[0]), game.face(DICE[1])
    at = game.token(player)
    if at == start and d0 == d7 + 1:  # the roll shows die 0 one face above die 7
        return "roll"
    if at is not None and at != start:
        steps = (at - start) % 40
        # A double waits after the walk; otherwise nothing waits once the token stands.
        if steps < d0 + d7 or (steps == d0 + d7 and d0 != d7):
            if d0 == d7 and game.rent_due() is not None:
                return "double_rent" if game.mat_total() > 0 else "double, mat empty"
            return "walk"
    if d0 == d7 and game.rent_due() is not None:
        return "double_rent" if game.mat_total() > 0 else "double, mat empty"
    return f"other (dice {d0} {d7}, token {start} -> {at})"


def click_in_turn(game, moment, player, start):
    """Clicks a die, then the quit door at that moment of the turn. False when the turn
    ended without reaching it."""
    from board import DICE
    before = game.snapshot()
    if moment == "roll":
        game.click(DICE[0], "Bouton_Quitter")  # the door waits behind the die's click
        return True
    game.click(DICE[0])

    polls = 0

    def reached():
        # Few reads a poll: each one is answered by the game, in the middle of its turn.
        nonlocal polls
        polls += 1
        if game.sensitive(DICE[0]):
            return "over" if game.snapshot() != before else None
        if polls % 10 == 0:
            game.answer_rules_boxes()
        if moment == "walk":
            first = f"Shape1({(start + 1) % 40})"
            if game.name(first).startswith(f"Pion du joueur {player} ") and game.showing(first):
                return "now"
        elif (game.showing("Frame_Je_Paie") and game.rent_due() is not None
              and game.face(DICE[0]) == game.face(DICE[1])):
            return "now"
        return None
    seen = wait_for(reached, 60, 0.01)
    check(seen, "the turn did not end within 60 s")
    if seen == "over":
        return False
    if moment == "walk":
        game.click("Bouton_Quitter")
    else:
        game.click("Imag_Distrib_B(0)", "Bouton_Quitter")  # 1 Euro toward the rent
    return True


def quit_during(run, case):
    import board
    moment = case.removeprefix("quit_during_")
    game = run.start_game()
    if moment == "double_rent":
        # Four players and every square dealt: most landings owe a rent to someone.
        game.click("Ajouter_1_joueur")
        game.click("Ajouter_1_joueur")
        check(wait_for(lambda: game.name("Frame_Position_Joueurs") == "4 joueurs", 10),
              "no fourth player")
        game.click("Cde_Aléatoires")
        check(wait_for(lambda: game.name("Label4(1)").endswith(" Euro, 7 terrains"), 30),
              "the quick deal did not deal")
    seen = []
    for turn in range(1, ATTEMPTS[moment] + 1):
        player = game.current_player()
        start = game.token(player)
        if start is None:  # hidden under a lower-numbered token: its walk cannot be seen
            game.play_turn()
            continue
        before = game.snapshot()
        if not click_in_turn(game, moment, player, start):
            game.pay_rent()
            continue
        box = game.box(board.QUIT_TITLE)
        now = moment_of(game, player, start)
        seen.append(now)
        if now == moment:
            print(f"quit answered Yes during the {moment} at turn {turn}; the question came "
                  f"during: {', '.join(seen)}")
            status = game.answer_quit()
            check(status == 0, f"the game ended with status {status}")
            return
        game.press(box, "Non")
        check(wait_for(lambda: not game.boxes(), 10), "the quit question stays")
        game.wait_turn_over(before)
        game.pay_rent()
    raise AssertionError(f"never asked to quit during the {moment} in {turn} turns; the "
                         f"question came during: {', '.join(seen)}")


CASES = {
    **{name: bad_sound_files for name in SOUND_FILES},
    "no_sound_server": no_sound_server,
    "sound_server_killed": sound_server_killed,
    "sound_server_stopped": sound_server_stopped,
    **{name: web_address_fails for name in WEB_ADDRESSES},
    "web_program_killed": web_program_killed,
    **{f"quit_during_{m}": quit_during for m in ATTEMPTS},
}


def main():
    if len(sys.argv) != 5 or sys.argv[1] not in CASES:
        print(__doc__ + "cases: " + " ".join(CASES), file=sys.stderr)
        return 2
    services.own_process_group()
    case, game, layout_program, sounds = sys.argv[1:]
    run = Run(os.path.realpath(game), layout_program, sounds)
    began = time.monotonic()
    try:
        run.start_display()
        CASES[case](run, case)
        print(f"{case}: passed in {time.monotonic() - began:.1f} s")
        return 0
    except Exception:
        traceback.print_exc()
        if run.game and not run.game.alive():
            print(f"FAIL: the game ended with status {run.game.process.returncode}",
                  file=sys.stderr)
        run.logs()
        return 1
    finally:
        services.stop_everything()
        shutil.rmtree(run.work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
