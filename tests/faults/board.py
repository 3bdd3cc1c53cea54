# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The real game, driven from outside as a player with a screen reader would: its elements
are read over AT-SPI, and the mouse and keyboard go through the X server (xdotool).

Elements are named as the layout names them ("IMAG_2_Dés(0)", "Frame_Je_Paie"): the
accessible tree of the window lists them in the order that atspi_expected prints.
"""
import re
import subprocess
import time

import pyatspi
from gi.repository import Atspi

from services import wait_for

TITLE = "Velistra multimédia"
QUIT_TITLE = "- Démonstration gratuite - velistra -"
CHOICE_TITLE = "Paye 100 Euro ou tire une carte de Chance"
NOTES = [1, 2, 5, 10, 20, 50, 100, 200, 500]  # Imag_Distrib_B(0) to (8)
DICE = ("IMAG_2_Dés(0)", "IMAG_2_Dés(7)")
SLOTS_AFTER_SETTLEMENT = 7


class GameError(AssertionError):
    pass


def xdotool(env, *arguments):
    subprocess.run(["xdotool", *map(str, arguments)], env=env, check=True, timeout=30)


class Game:
    def __init__(self, program, layout, env, cwd, log):
        self.env = env
        self.layout = layout
        self.process = subprocess.Popen([program], env=env, cwd=cwd, stdout=log,
                                        stderr=subprocess.STDOUT)
        self.app = None
        self.window = None
        self.elements = {}
        self.squares = {}  # token marker Shape1(s) -> s

    # --- reading

    def find_window(self, seconds=90):
        """Waits for the board window on the accessibility bus with all its elements."""
        def board():
            if not self.alive():
                raise GameError(f"the game ended with status {self.process.returncode}")
            try:
                for app in pyatspi.Registry.getDesktop(0):
                    for window in app or []:
                        if (window and window.name == TITLE and window.childCount > 0
                                and window.getState().contains(pyatspi.STATE_ACTIVE)):
                            return app, window
            except Exception:  # the bus or the game may still be starting
                pass
            return None
        found = wait_for(board, seconds, 0.25)
        if not found:
            raise GameError(f"no window {TITLE!r} on the accessibility bus")
        self.app, self.window = found
        # Every read asks the game: states change in the middle of a turn.
        self.app.set_cache_mask(Atspi.Cache.NONE)
        seen = []

        def walk(accessible):
            for child in accessible:
                if child.getRoleName() == "notification":
                    continue  # what the board says aloud: no element of the layout
                seen.append(child)
                walk(child)
        walk(self.window)
        wanted = self.layout["elements"]
        if len(seen) != len(wanted):
            raise GameError(f"{len(seen)} elements read, {len(wanted)} laid out")
        self.elements = {w["element"]: a for w, a in zip(wanted, seen)}
        for s in range(40):
            self.squares[f"Shape1({s})"] = s

    def alive(self):
        return self.process.poll() is None

    def el(self, name):
        return self.elements[name]

    def name(self, element):
        return self.el(element).name

    def showing(self, element):
        return self.el(element).getState().contains(pyatspi.STATE_SHOWING)

    def sensitive(self, element):
        return self.el(element).getState().contains(pyatspi.STATE_SENSITIVE)

    def centre(self, element):
        box = self.el(element).queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return box.x + box.width // 2, box.y + box.height // 2

    def face(self, die):
        return int(self.name(die).split()[-1])

    def current_player(self):
        """The player named by the dice panel: the one whose click comes next."""
        return int(re.fullmatch(r"Joueur (\d)", self.name("Frame_Dés")).group(1))

    def token(self, player):
        """The square where that player's token is shown, or None when a lower-numbered
        player's token on the same square hides it."""
        for element, square in self.squares.items():
            a = self.el(element)
            if (a.name.startswith(f"Pion du joueur {player} ")
                    and a.getState().contains(pyatspi.STATE_SHOWING)):
                return square
        return None

    def mat_total(self):
        m = re.fullmatch(r"Tapis (\d+)( Euro)?", self.name("Frame_Tapis"))
        return int(m.group(1)) if m else 0

    def rent_due(self):
        """The rent shown on the payment panel, or None when no rent is due."""
        if not self.showing("Frame_Je_Paie") or self.name("Label_Acheter_Ou_Loyer") != "Je paie":
            return None
        return int(re.fullmatch(r"Loyer : (\d+) Euro", self.name("Label8")).group(1))

    def snapshot(self):
        """What a turn changes on the screen, one way or another."""
        names = ["Frame_Dés", "Lab_Messages", "Label5", *DICE,
                 *(f"Label1({i})" for i in range(4)), *(f"Label4({p})" for p in range(1, 5))]
        return tuple(self.name(n) for n in names)

    def boxes(self):
        """The game's open message boxes: (title, accessible)."""
        if not self.alive():
            raise GameError(f"the game ended with status {self.process.returncode}")
        return [(w.name, w) for w in self.app if w and w.getRoleName() in ("alert", "dialog")]

    def box(self, title, seconds=30):
        found = wait_for(lambda: [b for t, b in self.boxes() if t == title], seconds)
        if not found:
            raise GameError(f"no box {title!r} within {seconds} s")
        return found[0]

    # --- acting

    def click(self, *elements, right=False):
        """Clicks the elements one after the other, with no pause between them."""
        arguments = []
        for e in elements:
            x, y = self.centre(e)
            arguments += ["mousemove", x, y, "click", 3 if right else 1]
        xdotool(self.env, *arguments)

    def press(self, box, button):
        """Clicks a button of a message box."""
        def find(accessible):
            for child in accessible:
                if child.getRoleName() == "push button" and child.name == button:
                    return child
                found = find(child)
                if found:
                    return found
            return None
        b = find(box)
        if not b:
            raise GameError(f"no button {button!r} in the box {box.name!r}")
        e = b.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        xdotool(self.env, "mousemove", e.x + e.width // 2, e.y + e.height // 2, "click", 1)

    def answer_rules_boxes(self):
        """Closes the boxes the rules show during a turn: a bankruptcy (OK) and the
        Community Chest choice (No). True when there was one."""
        for title, b in self.boxes():
            if title == CHOICE_TITLE:
                self.press(b, "Non")
            elif title == TITLE:
                self.press(b, "OK")
            else:
                continue
            wait_for(lambda: b not in [x for _, x in self.boxes()], 10)
            return True
        return False

    def wait_turn_over(self, before, seconds=60):
        """Until the dice can be played again after a click that changed the screen."""
        def over():
            if self.answer_rules_boxes():
                return False
            return self.sensitive(DICE[0]) and self.snapshot() != before
        if not wait_for(over, seconds):
            raise GameError(f"the turn did not end within {seconds} s")

    def play_turn(self, seconds=60):
        """One click on a die, the turn to its end, and any rent that it asks paid."""
        before = self.snapshot()
        self.click(DICE[0])
        self.wait_turn_over(before, seconds)
        self.pay_rent()

    def pay_rent(self, seconds=30):
        rent = self.rent_due()
        if rent is None:
            return
        notes = []
        for i in reversed(range(len(NOTES))):
            while sum(NOTES[n] for n in notes) + NOTES[i] <= rent:
                notes.append(i)
        if len(notes) > SLOTS_AFTER_SETTLEMENT:
            raise GameError(f"a rent of {rent} takes more notes than the mat holds")
        # The right button empties the mat of what an earlier click left there.
        right = self.mat_total() != 0
        for n in notes:
            laid = self.mat_total()
            self.click(f"Imag_Distrib_B({n})", right=right)
            expected = NOTES[n] + (0 if right else laid)
            right = False
            if not wait_for(lambda: self.answer_rules_boxes() or self.mat_total() == expected
                            or not self.showing("Frame_Je_Paie"), seconds):
                raise GameError(f"the note of {NOTES[n]} did not reach the mat")
        # A payer who cannot pay is told so in a box before the settlement goes on.
        if not wait_for(lambda: not self.answer_rules_boxes() and not self.showing(
                "Frame_Je_Paie") and self.showing(DICE[0]), seconds):
            raise GameError(f"the rent of {rent} was not settled")

    def quit(self, seconds=30):
        """The quit door, then Yes; the game's exit status."""
        self.click("Bouton_Quitter")
        return self.answer_quit(seconds)

    def answer_quit(self, seconds=30):
        self.press(self.box(QUIT_TITLE, seconds), "Oui")
        return self.exit_status(seconds)

    def exit_status(self, seconds):
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            raise GameError(f"the game did not end within {seconds} s") from None
