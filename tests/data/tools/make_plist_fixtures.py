#!/usr/bin/env python3
"""Writes the property-list fixtures of the zephra-data tests with plistlib,
and next to each the JSON that `zephra-data plist` must print for it.

Run from this folder: python3 make_plist_fixtures.py
"""
import base64
import datetime
import json
import math
import plistlib

FIXTURES = {
    "plistlib_types": {
        "name": "a<&>\"\n\tb",
        "negative": -5,
        "int64_max": 2**63 - 1,
        "int64_min": -(2**63),
        "uint64_max": 2**64 - 1,
        "zero": 0,
        "tenth": 0.1,
        "third": 1 / 3,
        "pi": math.pi,
        "big_real": 1e100,
        "max_real": 1.7976931348623157e308,
        "denormal": 5e-324,
        "tiny": 1.5e-05,
        "e16": 1e16,
        "e15": 1e15,
        "minus_zero": -0.0,
        "whole_real": 3.0,
        "yes": True,
        "no": False,
        "leap_day": datetime.datetime(2020, 2, 29, 13, 5, 9),
        "epoch": datetime.datetime(1970, 1, 1, 0, 0, 0),
        "blob": bytes(range(256)),
        "empty_blob": b"",
        "one_byte": b"\xff",
        "two_bytes": b"\x00\x01",
        "empty_string": "",
        "unicode": "\u00ebl\u00e8ve \u65e5\u672c \U0001F600",
    },
    # Keys in an order that is neither sorted nor reverse-sorted, nested.
    "plistlib_nested": {
        "zeta": {"b": [1, [2, [3, []]], {}], "a": {"y": "1", "x": "2"}},
        "alpha": [{"frame": "{{2,3},{40,50}}", "offset": "{0,-1}", "rotated": False}],
        "mid": [],
        "{x,y}": "{12.5,-3}",
    },
    "plistlib_array_root": [1, "two", 3.5, True, {"k": "v"}],
}


def to_json_value(v):
    if isinstance(v, bool):
        return v
    if isinstance(v, (bytes, bytearray)):
        return base64.b64encode(v).decode("ascii")
    if isinstance(v, datetime.datetime):
        return v.strftime("%Y-%m-%dT%H:%M:%SZ")
    if isinstance(v, dict):
        return {k: to_json_value(x) for k, x in v.items()}
    if isinstance(v, list):
        return [to_json_value(x) for x in v]
    return v


def main():
    for name, value in FIXTURES.items():
        with open(name + ".plist", "wb") as f:
            plistlib.dump(value, f, sort_keys=False)
        # Read the file back so the JSON describes what plistlib wrote.
        with open(name + ".plist", "rb") as f:
            loaded = plistlib.load(f)
        with open(name + ".json", "w", encoding="utf-8") as f:
            f.write(json.dumps(to_json_value(loaded), indent=2, ensure_ascii=False) + "\n")


if __name__ == "__main__":
    main()
