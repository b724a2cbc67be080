#!/usr/bin/env python3
"""Draws the images of the personal-data forms and their pickers into bundle/: the empty picture
of a list that failed to load, the small mark of a required field and the check mark of a chosen
option.

Uses the shape helpers of draw_screen_images.py (zlib only).

    scripts/draw_profile_images.py [bundle folder]
"""
import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_module_source = importlib.util.spec_from_file_location("draw_screen_images", os.path.join(HERE, "draw_screen_images.py"))
base = importlib.util.module_from_spec(_module_source)
_module_source.loader.exec_module(base)

LIGHT = (0xDD, 0xDD, 0xDD)
MID = (0xBB, 0xBB, 0xBB)


def empty_tray(x, y):
    """An open box with a cloud of dots above it: nothing came."""
    if near_any(x, y, [((12, 52), (24, 40)), ((24, 40), (56, 40)), ((56, 40), (68, 52))], 2.0):
        return (*MID, 1.0)
    if 12 <= x <= 68 and 52 <= y <= 72:
        if y >= 70 or x <= 14 or x >= 66 or (abs(y - 52) < 1.5):
            return (*MID, 1.0)
        return (*LIGHT, 1.0)
    for cx in (28, 40, 52):
        if math.hypot(x - cx, y - 24) < 3.5:
            return (*MID, 1.0)
    return None


def near_any(x, y, segments, thickness):
    return any(base.near_segment(x, y, a, b) <= thickness / 2 for a, b in segments)


def required_dot(x, y):
    return (*base.RED, 1.0) if math.hypot(x - 2.5, y - 2.5) <= 2.5 else None


BUNDLE = {
    "course_empty": ((80, 80), empty_tray),
    "edit_require": ((5, 5), required_dot),
    "enroll_area_select": ((18, 14), base.polyline([(2, 7), (7, 12), (16, 2)], 2.2, base.BLUE)),
}


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    os.makedirs(bundle, exist_ok=True)
    for name, (size, shape) in sorted(BUNDLE.items()):
        for scale, suffix in ((1, ""), (2, "@2x")):
            with open(os.path.join(bundle, f"{name}{suffix}.png"), "wb") as out:
                out.write(base.render(size, shape, scale))
    print(f"{len(BUNDLE) * 2} bundle images written")


if __name__ == "__main__":
    main()
