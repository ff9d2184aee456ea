"""Writes the music recipes (see docs/sound-recipes.md) below one folder.

    python3 compose.py OUT
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "fx", "gen"))

from fxkit import Output  # noqa: E402


def main(argv):
    if len(argv) != 2:
        raise SystemExit("usage: compose.py OUT")
    out = Output(argv[1])
    out.finish()


if __name__ == "__main__":
    main(sys.argv)
