#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the game's first screen over AT-SPI, as a screen reader does, and compares it
with what the layout says (the JSON of atspi_expected): the same elements in the same
order, each with its name, its role, whether it shows, and its place on the screen.

usage: atspi_first_screen.py EXPECTED.json [SECONDS]
"""
import json
import sys
import time

import pyatspi

# Qt's accessible roles as its AT-SPI bridge reports them.
ROLES = {
    "Grouping": "panel",
    "StaticText": "label",
    "Button": "push button",  # the same role as PushButton
    "Link": "link",
    "Graphic": "image",
    "StatusBar": "status bar",  # the message line
    "Paragraph": "paragraph",  # the rules in short, under the dice
    "List": "list",  # the players' positions
    "ListItem": "list item",
}
# What the board says aloud, through notifications that are no element of the layout.
SPOKEN = "notification"


def board_window(title, seconds):
    """The game's window once it is on the bus with all its elements and has the
    keyboard, or None."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            for app in pyatspi.Registry.getDesktop(0):
                for window in app or []:
                    if (window and window.name == title and window.childCount > 0
                            and window.getState().contains(pyatspi.STATE_ACTIVE)):
                        return window
        except Exception:  # the bus or the game may still be starting
            pass
        time.sleep(0.25)
    return None


def read(accessible, out, panel=""):
    """Every descendant, depth first, in the order the game gives them."""
    for child in accessible:
        if child.getRoleName() == SPOKEN:
            continue
        states = child.getState()
        box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        out.append({
            "name": child.name,
            "role": child.getRoleName(),
            "visible": states.contains(pyatspi.STATE_VISIBLE),
            "showing": states.contains(pyatspi.STATE_SHOWING),
            "focused": states.contains(pyatspi.STATE_FOCUSED),
            "rect": [box.x, box.y, box.width, box.height],
            "panel": panel,
        })
        read(child, out, f"{panel}/{child.name}")


def main():
    expected = json.load(open(sys.argv[1], encoding="utf-8"))
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    window = board_window(expected["window"], seconds)
    if window is None:
        print(f"no window {expected['window']!r} on the accessibility bus", file=sys.stderr)
        return 1
    if window.getRoleName() != "frame":
        print(f"the window is a {window.getRoleName()!r}, not a frame", file=sys.stderr)
        return 1
    seen = []
    read(window, seen)
    wanted = expected["elements"]
    faults = []
    if len(seen) != len(wanted):
        faults.append(f"{len(seen)} elements read, {len(wanted)} laid out")
    for want, got in zip(wanted, seen):
        where = f"{want['element']}:"
        if got["name"] != want["name"]:
            faults.append(f"{where} name {got['name']!r}, not {want['name']!r}")
        if got["role"] != ROLES[want["role"]]:
            faults.append(f"{where} role {got['role']!r}, not {ROLES[want['role']]!r}")
        # Qt's bridge tells an element out of sight (below its frame's edge) as not visible.
        if got["showing"] != want["showing"] or (got["visible"] and not want["visible"]):
            faults.append(f"{where} visible/showing {got['visible']}/{got['showing']}, "
                          f"not {want['visible']}/{want['showing']}")
        if want["showing"] and got["rect"] != want["rect"]:
            faults.append(f"{where} at {got['rect']}, not {want['rect']}")
    # The keyboard starts on "Ajouter 1 joueur".
    focused = [got["name"] for got in seen if got["focused"]]
    if focused != ["Ajouter 1 joueur"]:
        faults.append(f"focus on {focused}")
    shown = [got for got in seen if got["showing"] and got["name"].strip()]
    # What a reader says of a panel names each of its elements once.
    told = {}
    for got in shown:
        key = (got["panel"], got["name"], got["role"])
        told[key] = told.get(key, 0) + 1
    for (panel, name, role), times in told.items():
        if times > 1:
            faults.append(f"{panel or 'the window'}: {role} {name!r} told {times} times")
    print(f"{len(seen)} elements read, {len(shown)} named ones showing")
    for fault in faults:
        print(fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
