#!/usr/bin/env python3
"""Draws the bundle images of the downloads: the circular button's 16 x 16 icons
("Rcourse_download_start" downloading, "Rcourse_download_pause" paused or waiting,
"Rcourse_download_normal" no task, "Rcourse_download_success", "Rcourse_download_error"), the list
rows' 40 x 40 button faces ("drawer_down", "download_start", "download_wait", "download_pause",
"download_resume"), the 20 x 20 selection marks ("download_select", "download_select_hover"), the
4 x 2 progress bars ("course-main-tableProgress", "download_progress_error") and the 21 x 21
resource-type images ("course_main_resources_play", "_doc", "_exercises").

Written at scale 1 and 2 into bundle/ with the drawing helpers of draw_screen_images.py.

    scripts/draw_download_images.py [bundle folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_screen_images import BLUE, near_segment, solid, write_images  # noqa: E402

ORANGE = (0xFF, 0x9B, 0x29)
GREY = (0xA0, 0xA0, 0xA0)
GREEN = (0x42, 0xB2, 0x55)
RED = (0xD6, 0x26, 0x26)
WHITE = (255, 255, 255)


def layers(*shapes):
    """The last shape that paints a point wins."""
    def shape(x, y):
        found = None
        for s in shapes:
            c = s(x, y)
            if c is not None:
                found = c
        return found
    return shape


def disc(cx, cy, r, rgb):
    return lambda x, y: (*rgb, 1.0) if math.hypot(x - cx, y - cy) <= r else None


def ring(cx, cy, r, width, rgb):
    return lambda x, y: (*rgb, 1.0) if abs(math.hypot(x - cx, y - cy) - r) <= width / 2 else None


def strokes(segments, width, rgb):
    def shape(x, y):
        return (*rgb, 1.0) if min(near_segment(x, y, a, b) for a, b in segments) <= width / 2 else None
    return shape


def box(x0, y0, x1, y1, rgb):
    return lambda x, y: (*rgb, 1.0) if x0 <= x <= x1 and y0 <= y <= y1 else None


def arrow_down(c, top, bottom, half, width, rgb):
    return strokes([((c, top), (c, bottom)), ((c - half, bottom - half), (c, bottom)), ((c + half, bottom - half), (c, bottom))],
                   width, rgb)


def tick(points, width, rgb):
    return strokes(list(zip(points, points[1:])), width, rgb)


def bars(c, top, bottom, gap, width, rgb):
    return layers(box(c - gap - width, top, c - gap, bottom, rgb), box(c + gap, top, c + gap + width, bottom, rgb))


def circular_arrow(c, r, width, rgb):
    def shape(x, y):
        d = math.hypot(x - c, y - c)
        angle = math.atan2(y - c, x - c)
        if abs(d - r) <= width / 2 and not (-1.9 < angle < -1.0):
            return (*rgb, 1.0)
        return None
    head = strokes([((c + 1, c - r - 3), (c + 4, c - r)), ((c + 4, c - r), (c + 1, c - r + 3))], width, rgb)
    return layers(shape, head)


def doc(x, y):
    if 4 <= x <= 17 and 2 <= y <= 19:
        lines = any(abs(y - ly) <= 0.6 and 7 <= x <= 14 for ly in (8, 11, 14))
        return (*WHITE, 1.0) if lines else (*BLUE, 1.0)
    return None


def play(x, y):
    if math.hypot(x - 10.5, y - 10.5) > 10:
        return None
    inside = 8 <= x <= 15 and abs(y - 10.5) <= (15 - x) * 0.6
    return (*WHITE, 1.0) if inside else (*ORANGE, 1.0)


IMAGES = {
    "Rcourse_download_start": ((16, 16), bars(8, 4, 12, 1.2, 2, ORANGE)),
    "Rcourse_download_pause": ((16, 16), arrow_down(8, 3, 12, 3.5, 1.6, ORANGE)),
    "Rcourse_download_normal": ((16, 16), layers(ring(8, 8, 7, 1.2, GREY), arrow_down(8, 4, 11.5, 3, 1.4, GREY))),
    "Rcourse_download_success": ((16, 16), layers(disc(8, 8, 7.5, GREEN), tick([(4.5, 8.5), (7, 11), (11.5, 5.5)], 1.6, WHITE))),
    "Rcourse_download_error": ((16, 16), layers(disc(8, 8, 7.5, RED), box(7.2, 3.5, 8.8, 9.5, WHITE), disc(8, 12, 1, WHITE))),
    "drawer_down": ((40, 40), layers(ring(20, 20, 13, 1.5, BLUE), arrow_down(20, 13, 26, 5, 2, BLUE))),
    "download_start": ((40, 40), layers(ring(20, 20, 13, 1.5, BLUE), bars(20, 14, 26, 2, 3, BLUE))),
    "download_wait": ((40, 40), layers(ring(20, 20, 13, 1.5, GREY), strokes([((20, 12), (20, 20)), ((20, 20), (26, 23))], 2, GREY))),
    "download_pause": ((40, 40), layers(ring(20, 20, 13, 1.5, BLUE), arrow_down(20, 13, 26, 5, 2, BLUE))),
    "download_resume": ((40, 40), layers(ring(20, 20, 13, 1.5, RED), circular_arrow(20, 6, 2, RED))),
    "download_select": ((20, 20), ring(10, 10, 8.5, 1.2, GREY)),
    "download_select_hover": ((20, 20), layers(disc(10, 10, 9, BLUE), tick([(5.5, 10.5), (8.5, 13.5), (14.5, 7)], 1.8, WHITE))),
    "course-main-tableProgress": ((4, 2), solid(BLUE)),
    "download_progress_error": ((4, 2), solid(RED)),
    "course_main_resources_play": ((21, 21), play),
    "course_main_resources_doc": ((21, 21), doc),
    "course_main_resources_exercises": ((21, 21), layers(box(3, 2, 18, 19, GREEN),
                                                         tick([(6, 8), (8, 10), (12, 6)], 1.4, WHITE),
                                                         box(6, 13, 15, 14, WHITE))),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
