#!/usr/bin/env python3
"""Prints the line and branch coverage of each folder of src/ and tools/
(the files directly in it), and of src/ and tools/ as a whole, from the
summary `llvm-cov export -summary-only` writes.
    coverage_table.py SOURCE_DIR SUMMARY_JSON"""
import json
import os
import sys


def main():
    source_dir, summary_path = sys.argv[1], sys.argv[2]
    with open(summary_path) as summary:
        files = json.load(summary)["data"][0]["files"]
    folders, tops = {}, {}
    for entry in files:
        path = os.path.relpath(entry["filename"], source_dir)
        top = path.split(os.sep)[0]
        if top not in ("src", "tools"):
            continue
        s = entry["summary"]
        counts = (s["lines"]["covered"], s["lines"]["count"], s["branches"]["covered"], s["branches"]["count"])
        for table, key in ((folders, os.path.dirname(path)), (tops, top + "/")):
            table[key] = [a + b for a, b in zip(table.get(key, (0, 0, 0, 0)), counts)]

    def percent(covered, count):
        return f"{100.0 * covered / count:6.1f}" if count else "     -"

    width = max(len(name) for name in list(folders) + list(tops)) + 2
    print(f"{'folder':<{width}}{'lines':>16}{'%':>8}{'branches':>16}{'%':>8}")
    for table in (dict(sorted(folders.items())), tops):
        for name, (lc, ln, bc, bn) in table.items():
            print(f"{name:<{width}}{f'{lc}/{ln}':>16}{percent(lc, ln):>8}{f'{bc}/{bn}':>16}{percent(bc, bn):>8}")
        print()


if __name__ == "__main__":
    main()
