#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the README and the pages of docs/: every relative link leads to a file of the
repository, and every #anchor to a heading of its page (as the forges make them); the
skips table of docs/testing.md names the very skips scripts/skips.py allows.

usage: doc_links.py REPO_ROOT
Prints each fault; exit status 1 if any.
"""
import os
import re
import runpy
import sys

LINK = re.compile(r"!?\[(?:[^\]]|\][^(])*?\]\(([^)\s]+)(?:\s+\"[^\"]*\")?\)")
CODE_BLOCK = re.compile(r"^```.*?^```", re.MULTILINE | re.DOTALL)
CODE_SPAN = re.compile(r"`[^`\n]*`")


def anchors(path):
    """The anchors of a Markdown file's headings: lower case, punctuation dropped, spaces
    as hyphens, a repeated one numbered."""
    seen = {}
    out = set()
    with open(path, encoding="utf-8") as f:
        text = CODE_BLOCK.sub("", f.read())
    for line in text.splitlines():
        m = re.match(r"^#{1,6}\s+(.*?)\s*#*\s*$", line)
        if not m:
            continue
        title = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", m.group(1)).replace("`", "")
        slug = re.sub(r"[^\w\- ]", "", title.lower()).replace(" ", "-")
        n = seen.get(slug, 0)
        seen[slug] = n + 1
        out.add(slug if n == 0 else f"{slug}-{n}")
    return out


def check_links(root, page):
    faults = []
    with open(os.path.join(root, page), encoding="utf-8") as f:
        text = f.read()
    text = CODE_SPAN.sub("", CODE_BLOCK.sub("", text))
    for target in LINK.findall(text):
        if re.match(r"^[a-z][a-z0-9+.-]*:", target):
            continue  # an address of the network, or a scheme of the game's own
        path, _, anchor = target.partition("#")
        full = os.path.normpath(os.path.join(root, os.path.dirname(page), path)) if path \
            else os.path.join(root, page)
        if not full.startswith(os.path.abspath(root) + os.sep):
            faults.append(f"{page}: {target} leads out of the repository")
        elif not os.path.exists(full):
            faults.append(f"{page}: {target}: no such file")
        elif anchor and full.endswith(".md") and anchor not in anchors(full):
            faults.append(f"{page}: {target}: no heading for #{anchor}")
    return faults


def check_skips(root):
    # Run, not imported: no bytecode is left beside it, the tree stays as git has it.
    skips = runpy.run_path(os.path.join(root, "scripts", "skips.py"))
    allowed = {(test, case) for test, case, _, _ in skips["ALLOWED"]}
    with open(os.path.join(root, "docs", "testing.md"), encoding="utf-8") as f:
        text = f.read()
    table = text[text.index("| test | case | skipped when | why |"):].split("\n\n")[0]
    rows = {tuple(c.strip().strip("`") for c in line.split("|")[1:3])
            for line in table.splitlines()[2:]}
    faults = [f"docs/testing.md: the skips table lacks {t}::{c}, which skips.py allows"
              for t, c in sorted(allowed - rows)]
    faults += [f"docs/testing.md: the skips table lists {t}::{c}, which skips.py does not allow"
               for t, c in sorted(rows - allowed)]
    return faults


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = os.path.abspath(sys.argv[1])
    pages = ["README.md"] + sorted(
        os.path.join("docs", p) for p in os.listdir(os.path.join(root, "docs")) if p.endswith(".md"))
    faults = []
    for page in pages:
        faults += check_links(root, page)
    faults += check_skips(root)
    for fault in faults:
        print(f"FAIL: {fault}")
    print(f"{len(pages)} pages checked")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
