#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Which folder may include which: every include of the project names its folder, and runs
only the ways the design allows. Usage: include_layering.py ROOT [--self-test]

  rules/   the game's rules, plain C++: rules/ only, and nothing of Qt
  common/  what both programs share: common/ only
  sound/   the sound queue and player: sound/, rules/, common/
  board/   the board window: board/, rules/, common/, sound/
  web/     the web window's program: web/, common/
  main.cpp the game: board/, common/
Tests, benchmarks and fuzz targets may include anything. Exits 1 on the first tree that
breaks a rule, listing every include that does.
"""
import os
import re
import sys
import tempfile

ALLOWED = {
    "rules": {"rules"},
    "common": {"common"},
    "sound": {"sound", "rules", "common"},
    "board": {"board", "rules", "common", "sound"},
    "web": {"web", "common"},
    "main.cpp": {"board", "common"},
}
NO_QT = {"rules"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.M)


def sources(root):
    for top in ALLOWED:
        path = os.path.join(root, top)
        if os.path.isfile(path):
            yield top, top
        for folder, _, files in os.walk(path):
            for f in files:
                if f.endswith((".h", ".cpp")):
                    full = os.path.join(folder, f)
                    yield top, os.path.relpath(full, root)


def faults(root):
    found = []
    for top, rel in sources(root):
        with open(os.path.join(root, rel), encoding="utf-8") as f:
            text = f.read()
        for kind, name in INCLUDE.findall(text):
            if kind == "<":
                if top in NO_QT and re.match(r"Q[A-Za-z]|qt", name):
                    found.append(f"{rel}: <{name}>: {top}/ is plain C++, without Qt")
                continue
            if name.endswith(".moc") or name.startswith("moc_"):
                continue
            folder = name.split("/")[0] if "/" in name else None
            if folder is None:
                found.append(f'{rel}: "{name}": an include names its folder')
            elif folder not in ALLOWED[top]:
                found.append(f'{rel}: "{name}": {top} may not include {folder}/')
    return found


def self_test():
    """A planted wrong-way include, a bare one and Qt in the rules are each caught."""
    plants = {
        "web/plant.cpp": '#include "board/board_window.h"\n',
        "board/plant.cpp": '#include "web/browser_window.h"\n',
        "common/plant.cpp": '#include "rules/game.h"\n',
        "sound/plant.cpp": '#include "elements.h"\n',
        "rules/plant.cpp": "#include <QString>\n",
    }
    for path, line in plants.items():
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, os.path.dirname(path)))
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write("// planted\n" + line)
            if len(faults(root)) != 1:
                print(f"not caught: {line.strip()} in {path}")
                return 1
    return 0


def main():
    root = sys.argv[1]
    if "--self-test" in sys.argv[2:]:
        return self_test()
    found = faults(root)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
