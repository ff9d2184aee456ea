"""Writes every effect source of the game (SVG frames of the effect sheets and the
effect pictures) below one folder; the build runs it at configure time.

    python3 fxgen.py OUT

OUT/sheets/<sheet>/<sheet>_<n>.svg   frames of one sheet each
OUT/pictures/<name>.svg              single pictures ("x.jpg.svg" becomes a JPEG)
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import effects  # noqa: E402
import explosions  # noqa: E402
import scenes  # noqa: E402
from fxkit import Output  # noqa: E402


def main(argv):
    if len(argv) != 2:
        raise SystemExit("usage: fxgen.py OUT")
    out = Output(argv[1])
    explosions.generate(out)
    effects.generate(out)
    scenes.generate(out)
    out.finish()


if __name__ == "__main__":
    main(sys.argv)
