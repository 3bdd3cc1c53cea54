#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Velistra developers
# SPDX-License-Identifier: GPL-3.0-or-later
# runpath.sh DIR: every program and shared library under DIR (a build, or an unpacked package) has no
# runpath entry that is empty or relative (the dynamic loader reads both as the working
# directory) and none that leads nowhere. In a build, the package being made and unpacked
# there is left to its own check.
set -uo pipefail
dir=$1
[[ -d $dir ]] || { echo "no folder $dir"; exit 1; }
bad=0 checked=0
while IFS= read -r -d '' f; do
  [[ $(head -c4 "$f" | od -An -c | tr -d ' ') == 177ELF ]] || continue
  checked=$((checked + 1))
  while IFS= read -r line; do
    list=${line#*\[}
    list=${list%\]*}
    # The colon added keeps a last empty entry as an entry.
    IFS=: read -ra entries <<<"$list:"
    for e in "${entries[@]}"; do
      path=${e//'$ORIGIN'/$(dirname "$f")}
      path=${path//'${ORIGIN}'/$(dirname "$f")}
      if [[ -z $e ]]; then
        echo "$f: empty entry in [$list]"; bad=1
      elif [[ $path != /* ]]; then
        echo "$f: relative entry '$e' in [$list]"; bad=1
      elif [[ ! -d $path ]]; then
        echo "$f: entry '$e' leads nowhere ($path) in [$list]"; bad=1
      fi
    done
  done < <(readelf -d "$f" 2>/dev/null | grep -E '\((RPATH|RUNPATH)\)')
done < <(find "$dir" -path "$dir/package" -prune -o \
  -type f \( -perm -u+x -o -name '*.so' -o -name '*.so.*' \) -print0)
echo "$checked ELF files checked under $dir"
((checked > 0)) || { echo "no ELF file found"; exit 1; }
exit $bad
