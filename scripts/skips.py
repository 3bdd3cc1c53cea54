#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads ctest's JUnit report and fails on any test that did not run, or that skipped a
case the project does not deliberately leave out on this machine. ctest counts a skipped
test, and a QtTest suite counts a skipped case, as passed: a green run must have tested.

usage: skips.py JUNIT_XML
Prints every skip it finds with its reason; exit status 1 on any that is not allowed.
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

# The skips allowed: (test, case, why the case cannot run here, when it is allowed).
ALLOWED = [
    ("tst_web_programs", "rootWithSandboxStillOpensTheWindow",
     "only root is refused by the browser", lambda: os.geteuid() != 0),
]

# QtTest: "SKIP   : TestClass::case(row) reason"
QT_SKIP = re.compile(r"^SKIP\s*:\s*\w+::(\w+)\(.*?\)\s*(.*)$", re.MULTILINE)


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    try:
        cases = ET.parse(sys.argv[1]).getroot().iter("testcase")
    except (OSError, ET.ParseError) as e:
        print(f"skips: no report: {e}")
        return 1
    bad = []
    seen = 0
    for case in cases:
        seen += 1
        name = case.get("name")
        out = case.findtext("system-out") or ""
        if case.get("status") not in ("run", "fail"):
            skipped = case.find("skipped")
            why = skipped.get("message") if skipped is not None else case.get("status")
            bad.append(f"{name}: not run ({why})")
            continue
        for function, reason in QT_SKIP.findall(out):
            allowed = any(t == name and f == function and r == reason and when()
                          for t, f, r, when in ALLOWED)
            line = f"{name}: {function} skipped: {reason}"
            print(("allowed skip, " if allowed else "") + line)
            if not allowed:
                bad.append(line)
    if seen == 0:
        bad.append("no test in the report")
    for line in bad:
        print(f"FAIL: {line}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
