#!/usr/bin/env python3
"""Writes the SVG sources of every unit and weapon picture.

    make_units.py OUT_DIR [--check MANIFEST]

OUT_DIR/pictures/<name>.svg        single pictures  -> res/images/<name>.png
OUT_DIR/sheets/<sheet>/<frame>.svg frames of a sheet -> <sheet>.plist + <sheet>.png

A file is rewritten only when its text changes, so the renders and packs that
depend on it stay up to date without running again; files no module makes any
more are deleted. Prints one line per sheet name (read by art.cmake).
With --check, every canvas is compared with the size the content manifest
gives for that picture or sheet ("110x110"); differences go to stderr and
the exit status is 3, after everything was written.
"""

import os
import re
import sys

sys.dont_write_bytecode = True      # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import planes      # noqa: E402
import enemies     # noqa: E402
import bosses      # noqa: E402
import ground      # noqa: E402
import shots       # noqa: E402
import drops       # noqa: E402
import weapons     # noqa: E402

MODULES = [planes, enemies, bosses, ground, shots, drops, weapons]


def collect():
    pictures, sheets = {}, {}
    for m in MODULES:
        for name, svg in getattr(m, "pictures", dict)().items():
            if name in pictures:
                raise SystemExit("picture %s made twice" % name)
            pictures[name] = svg
        for sheet, frames in getattr(m, "sheets", dict)().items():
            if sheet in sheets:
                raise SystemExit("sheet %s made twice" % sheet)
            sheets[sheet] = frames
    return pictures, sheets


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


SIZE = re.compile(r'width="(\d+)" height="(\d+)"')
ROW = re.compile(r"^\| `([^`]+)\.(png|plist)`[^|]*\| ([^|]*)\|")
DIMS = re.compile(r"\b(\d+)x(\d+)\b")


def manifest_sizes(path):
    """name (picture or sheet, without extension) -> (w, h) from the manifest's tables."""
    sizes = {}
    with open(path, encoding="utf-8") as f:
        for row in f:
            m = ROW.match(row)
            if m:
                d = DIMS.search(m.group(3))
                if d:
                    sizes[m.group(1)] = (int(d.group(1)), int(d.group(2)))
    return sizes


def check(pictures, sheets, manifest):
    sizes = manifest_sizes(manifest)
    problems = []
    items = [(n, n, svg) for n, svg in pictures.items()]
    items += [(sheet, frame, svg) for sheet, frames in sheets.items() for frame, svg in frames.items()]
    for key, name, svg in items:
        if key in sizes:
            got = tuple(int(v) for v in SIZE.search(svg).groups())
            if got != sizes[key]:
                problems.append("%s is drawn %dx%d, the manifest says %dx%d" % ((name,) + got + sizes[key]))
    return problems


def main(argv):
    manifest = None
    if "--check" in argv:
        i = argv.index("--check")
        manifest = argv[i + 1]
        argv = argv[:i] + argv[i + 2:]
    if len(argv) != 2:
        raise SystemExit(__doc__)
    out = argv[1]
    pictures, sheets = collect()
    wanted = set()
    for name, svg in pictures.items():
        p = os.path.join(out, "pictures", name + ".svg")
        write_if_changed(p, svg)
        wanted.add(os.path.normpath(p))
    for sheet, frames in sheets.items():
        for frame, svg in frames.items():
            p = os.path.join(out, "sheets", sheet, frame + ".svg")
            write_if_changed(p, svg)
            wanted.add(os.path.normpath(p))
    for root, dirs, files in os.walk(out, topdown=False):
        for f in files:
            p = os.path.normpath(os.path.join(root, f))
            if p not in wanted:
                os.remove(p)
        if root != out and not os.listdir(root):
            os.rmdir(root)
    for sheet in sorted(sheets):
        print(sheet)
    if manifest:
        problems = check(pictures, sheets, manifest)
        for p in problems:
            print(p, file=sys.stderr)
        if problems:
            sys.exit(3)


if __name__ == "__main__":
    main(sys.argv)
