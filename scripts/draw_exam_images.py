#!/usr/bin/env python3
"""Draws the bundle images of the exam screens that the bundle lacks: the score screen's disc and
its three stamps (passed, not passed, waiting for marking), the unsure marks of the number strip
and the answer card, the instructions button of the bar, the card's segment slider, the guide's
arrow for the card button without instructions and the icon of the information screen's lines.

Plain shapes at scale 1 and 2, written with the helpers of draw_screen_images.py; an image the
bundle already holds is left as it is.

    scripts/draw_exam_images.py [bundle folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_question_images import ring  # noqa: E402
from draw_screen_images import layered, polyline, rounded, solid, write_images  # noqa: E402

WHITE = (255, 255, 255)
GREY = (0x99, 0x99, 0x99)
LIGHT = (0xDD, 0xDD, 0xDD)
RED = (0xE2, 0x3E, 0x2B)
ORANGE = (0xF8, 0x86, 0x2A)
YELLOW = (0xEC, 0xBE, 0x05)


def disc(size, rgb, alpha):
    centre = size / 2
    return lambda x, y: (*rgb, alpha) if math.hypot(x - centre, y - centre) <= centre - 1 else None


def stamp(rgb, marks):
    """A round seal of 70 points with its marks, tilted by the strokes' own slant."""
    strokes = [polyline(points, 4, rgb) for points in marks]
    edge = ring(70, rgb, False, None)
    inner = ring(58, rgb, False, None)
    return layered(*strokes, edge, lambda x, y: inner(x - 6, y - 6))


def flag(rgb, size=20):
    """The unsure mark: a small pennant on its pole."""
    return layered(polyline([(5, 3), (5, size - 3)], 2, rgb), polyline([(6, 4), (size - 4, 7.5), (6, 11)], 2, rgb),
                   lambda x, y: (*rgb, 0.6) if 6 <= x and abs(y - 7.5) <= (size - 4 - x) * 3.5 / (size - 10) else None)


def corner_mark(rgb, size=12):
    return lambda x, y: (*rgb, 1.0) if x + (size - y) >= size and x <= size and y <= size else None


def tips(rgb):
    return layered(polyline([(11, 10), (11, 17)], 2.5, rgb), polyline([(11, 5.5), (11, 6)], 2.5, rgb), ring(22, rgb, False, None))


def arrow_down(rgb, size=40):
    return layered(polyline([(size / 2, 8), (size / 2, size - 12)], 2.5, rgb),
                   polyline([(size / 2 - 7, size - 19), (size / 2, size - 12), (size / 2 + 7, size - 19)], 2.5, rgb),
                   ring(size, rgb, False, None))


IMAGES = {
    # Opaque: the score on it is drawn in the card's own colour.
    "exam_curScore_bg": ((190, 190), layered(ring(190, WHITE, False, None), disc(190, WHITE, 1.0))),
    "exam_curScore_passed": ((70, 70), stamp(ORANGE, [[(20, 36), (31, 47), (50, 24)]])),
    "exam_curScore_notPassed": ((70, 70), stamp(RED, [[(23, 23), (47, 47)], [(47, 23), (23, 47)]])),
    "exam_curScore_waiting": ((70, 70), stamp(YELLOW, [[(35, 18), (35, 36), (47, 44)]])),
    "exam_answerMark_open": ((20, 20), flag(ORANGE)),
    "exam_answerMark_close": ((20, 20), flag(GREY)),
    "exam_answerMark_tika": ((12, 12), corner_mark(ORANGE)),
    "course_topTips_normal": ((22, 22), tips(WHITE)),
    "course_topTips_click": ((22, 22), tips(LIGHT)),
    "segment_bg2": ((80, 4), solid(WHITE)),
    "guide_icon_circledown2": ((40, 40), arrow_down(WHITE)),
    "exam_info_item": ((14, 14), rounded(14, 14, 7, RED)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "bundle")
    missing = {name: image for name, image in IMAGES.items() if not os.path.exists(os.path.join(folder, name + ".png"))}
    write_images(missing)


if __name__ == "__main__":
    main()
