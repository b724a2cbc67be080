#!/usr/bin/env python3
"""Draws the bundle images of the learning centre, the course lists and the course search: the
magnifier of the search entry bar ("theory_search_search"), the dot before a second-level course
type ("course_type_dot"), and the clock of a recent search ("search_currentTime"). The empty result
picture ("rurividu_nullList"), the course cover placeholder ("course_cover_gray") and the row arrow
("search_arrowRight") come from draw_plan_images.py, draw_rank_images.py and draw_discuss_images.py.

    scripts/draw_learning_images.py [bundle folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_screen_images import layered, polyline, write_images  # noqa: E402

GREY = (0xB2, 0xB2, 0xB2)
LIGHT = (0xC7, 0xC7, 0xC7)
RED = (0xF3, 0x30, 0x41)


def ring(cx, cy, r, width, rgb):
    return lambda x, y: (*rgb, 1.0) if abs(math.hypot(x - cx, y - cy) - r) <= width / 2 else None


def disc(cx, cy, r, rgb):
    return lambda x, y: (*rgb, 1.0) if math.hypot(x - cx, y - cy) <= r else None


IMAGES = {
    "theory_search_search": ((14, 14), layered(ring(6, 6, 4.5, 1.5, LIGHT), polyline([(9.4, 9.4), (13, 13)], 1.8, LIGHT))),
    "course_type_dot": ((5, 5), disc(2.5, 2.5, 2.5, RED)),
    "search_currentTime": ((16, 16), layered(ring(8, 8, 6.5, 1.3, GREY), polyline([(8, 4), (8, 8), (11, 10)], 1.3, GREY))),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
