#!/usr/bin/env python3
"""Checks every include of app/, content/ and src/ against the table in scripts/layers.txt.

Usage: scripts/check-layers.py [file ...]   (every tracked source file by default)
Prints one line per include the table does not allow and exits 1 when there is any.
"""
import pathlib
import re
import subprocess
import sys

root = pathlib.Path(__file__).resolve().parent.parent
table = root / "scripts/layers.txt"
include = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def read_table():
    allowed, libraries = {}, []
    for number, line in enumerate(table.read_text().splitlines(), 1):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        if words[0].startswith("<"):
            libraries.append((words[0], words[1:]))
        elif words[0] in allowed:
            sys.exit(f"{table}:{number}: the layer {words[0]} is listed twice")
        else:
            allowed[words[0]] = set(words[1:])
    for layer, targets in allowed.items():
        unknown = targets - allowed.keys()
        if unknown:
            sys.exit(f"{table}: {layer} may include unknown layers {sorted(unknown)}")
    return allowed, libraries


def layer_of(path):
    parts = pathlib.PurePosixPath(path).parts
    if parts[0] in ("app", "content"):
        return parts[0]
    if parts[0] == "src" and len(parts) > 2:
        return parts[1]
    return None


def main():
    allowed, libraries = read_table()
    files = sys.argv[1:] or subprocess.run(
        ["git", "ls-files", "app", "content", "src"], cwd=root, capture_output=True, text=True,
        check=True).stdout.split()
    faults = 0
    for name in files:
        if not name.endswith((".cpp", ".h")):
            continue
        layer = layer_of(name)
        if layer is None:
            continue
        if layer not in allowed:
            print(f"{name}: the folder {layer} has no line in scripts/layers.txt")
            faults += 1
            continue
        for number, line in enumerate((root / name).read_text().splitlines(), 1):
            match = include.match(line)
            if not match:
                continue
            kind, header = match.groups()
            if kind == "<":
                for prefix, folders in libraries:
                    if ("<" + header + ">").startswith(prefix) and not any(
                            name.startswith(folder + "/") for folder in folders):
                        print(f"{name}:{number}: <{header}> may only be included in "
                              f"{', '.join(folders)}")
                        faults += 1
                continue
            target = header.split("/", 1)[0] if "/" in header else layer
            if target not in allowed:
                continue  # a header beside the file or of a library
            if target != layer and target not in allowed[layer]:
                print(f'{name}:{number}: {layer} may not include "{header}" ({target}); '
                      f"{layer} builds on: {' '.join(sorted(allowed[layer])) or 'nothing'}")
                faults += 1
    if faults:
        print(f"{faults} include(s) break the layer table (scripts/layers.txt)")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
