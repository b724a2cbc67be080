#!/usr/bin/env python3
"""Draws the bundle images of the question pages: the choice marks of single-choice ("dx") and
multiple-choice ("dux") options with their pressed forms, the tick on a right option ("chose") and
the right / wrong stamps of a stem ("right", "error"); and the marks of the dark in-video question
cells ("video_answer_dx", "video_answer_duox", their "_hover" forms, "video_answer_correct").

Written at scale 1 and 2 into bundle/ with the drawing helpers of draw_screen_images.py. The marks
are 24 x 24 points (the option letter is centred on them), the tick 16 x 16, the stamps 40 x 40; the in-video
marks 26 x 26 (a 20-point letter sits on them) and their tick 14 x 14.

    scripts/draw_question_images.py [bundle folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_screen_images import BLUE, polyline, rounded, write_images  # noqa: E402

GREY = (0xB4, 0xB4, 0xB4)
GREEN = (0x59, 0xAB, 0x3C)
RED = (0xF1, 0x59, 0x59)
ORANGE = (0xFF, 0x8D, 0x14)
PALE = (0xC3, 0xC3, 0xC3)


WHITE_INSIDE = (255, 255, 255, 1.0)


def ring(size, rgb, filled, inside=WHITE_INSIDE):
    """A circle; unfilled ones have a 1.5 point edge around `inside` (None: see-through)."""
    centre, outer = size / 2, size / 2 - 1

    def shape(x, y):
        d = math.hypot(x - centre, y - centre)
        if d > outer:
            return None
        return (*rgb, 1.0) if filled or d > outer - 1.5 else inside
    return shape


def boxed(size, rgb, filled, inside=WHITE_INSIDE):
    edge = rounded(size - 2, size - 2, 4, rgb)

    def shape(x, y):
        if edge(x - 1, y - 1) is None:
            return None
        inner = 2.5 <= x <= size - 2.5 and 2.5 <= y <= size - 2.5
        return inside if inner and not filled else (*rgb, 1.0)
    return shape


def stamp(rgb, marks):
    circle = ring(40, rgb, False)
    strokes = [polyline(points, 3.5, rgb) for points in marks]

    def shape(x, y):
        for stroke in strokes:
            if stroke(x, y):
                return stroke(x, y)
        return circle(x, y)
    return shape


IMAGES = {
    "dx": ((24, 24), ring(24, GREY, False)),
    "dx_press": ((24, 24), ring(24, BLUE, True)),
    "dux": ((24, 24), boxed(24, GREY, False)),
    "dux_press": ((24, 24), boxed(24, BLUE, True)),
    "chose": ((16, 16), polyline([(2, 8.5), (6.5, 13), (14, 3.5)], 2.5, GREEN)),
    "right": ((40, 40), stamp(GREEN, [[(11, 20), (17.5, 27), (29, 13)]])),
    "error": ((40, 40), stamp(RED, [[(13, 13), (27, 27)], [(27, 13), (13, 27)]])),
    "video_answer_dx": ((26, 26), ring(26, PALE, False, None)),
    "video_answer_dx_hover": ((26, 26), ring(26, ORANGE, True)),
    "video_answer_duox": ((26, 26), boxed(26, PALE, False, None)),
    "video_answer_duox_hover": ((26, 26), boxed(26, ORANGE, True)),
    "video_answer_correct": ((14, 14), polyline([(2, 7.5), (5.5, 11), (12, 3)], 2.5, GREEN)),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
