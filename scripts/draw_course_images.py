#!/usr/bin/env python3
"""Draws the bundle images of the course page: the header's placeholder picture and darkening mask
("course_listBg_default", "course_listBg_mask"), the required and elective marks ("必修" and "选修"
in white on a red and a green tag), the catalogue's
study-state icons ("course_main_time_unfinish", "_learning", "_finish"), its timeline piece and
sub-chapter badge ("training_progress_vertical", "course_main_chapter"), the visitor preview
button ("course_preview", "course_preview_h"), the points reminder's picture
("course_pointremind"), the bar's white spinner ("common_top_loadingWhite"), the panel's close
button ("video_portrait_close", "_hover") and the continue bar's arrow ("course_continue_arrow");
and the sample course pictures of the devserver's static area (course_101.png, course_102.png).

    scripts/draw_course_images.py [bundle folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_screen_images import BLUE, layered, polyline, render, rounded, solid, write_images  # noqa: E402
import draw_text_shapes as words  # noqa: E402

ORANGE = (0xFF, 0x8D, 0x14)
GREY = (0xB4, 0xB4, 0xB4)
GREEN = (0x42, 0xB2, 0x55)
RED = (0xE0, 0x3A, 0x2F)
GOLD = (0xF5, 0xB3, 0x1B)
WHITE = (255, 255, 255)
DARK = (0x11, 0x11, 0x11)


def disc(cx, cy, r, rgb, alpha=1.0):
    return lambda x, y: (*rgb, alpha) if math.hypot(x - cx, y - cy) <= r else None


def ring(cx, cy, r, width, rgb, alpha=1.0):
    return lambda x, y: (*rgb, alpha) if abs(math.hypot(x - cx, y - cy) - r) <= width / 2 else None


def half_disc(cx, cy, r, rgb):
    return lambda x, y: (*rgb, 1.0) if math.hypot(x - cx, y - cy) <= r and x >= cx else None


def landscape(top, bottom, hills):
    """A sky fading from top to bottom colour with two rows of hills."""
    def shape(x, y):
        for base, amplitude, period, rgb in hills:
            if y >= base + amplitude * math.sin(x / period):
                return (*rgb, 1.0)
        t = y / 180
        return (*(int(a + (b - a) * t) for a, b in zip(top, bottom)), 1.0)
    return shape


def mask(x, y):
    return (0, 0, 0, 0.55 * max(0.0, (y - 60) / 120))


def spinner(rgb):
    def shape(x, y):
        r = math.hypot(x - 10, y - 10)
        if not 6.5 <= r <= 9.5:
            return None
        angle = (math.atan2(y - 10, x - 10) + math.pi) / (2 * math.pi)
        return (*rgb, 0.15 + 0.85 * angle)
    return shape


def close(alpha):
    return layered(polyline([(18, 18), (32, 32)], 2.5, WHITE, alpha), polyline([(32, 18), (18, 32)], 2.5, WHITE, alpha),
                   disc(25, 25, 15, DARK, 0.6))


def play_badge(rgb):
    return layered(polyline([(16, 8), (16, 18), (25, 13), (16, 8)], 1.6, rgb), rounded(40, 26, 5, WHITE, border=rgb))


def medal(x, y):
    r = math.hypot(x - 42.5, y - 42.5)
    if r <= 30 and abs(r - 24) <= 1.2:
        return (*WHITE, 1.0)
    if r <= 30:
        return (*GOLD, 1.0)
    if r <= 40 and int((math.atan2(y - 42.5, x - 42.5) + math.pi) * 8 / math.pi) % 2 == 0:
        return (*GOLD, 0.45)
    return None


IMAGES = {
    "course_listBg_default": ((320, 180), landscape((0x5B, 0x8F, 0xD6), (0xB9, 0xD3, 0xF2),
                                                   [(150, 8, 23, (0x3F, 0x7A, 0x4B)), (125, 14, 41, (0x6C, 0x9E, 0x6A))])),
    "course_listBg_mask": ((320, 180), mask),
    "course_required": ((40, 18), layered(words.fitted("必修", WHITE, (6, 3, 34, 15), most=12), rounded(40, 18, 4, RED))),
    "course_option": ((40, 18), layered(words.fitted("选修", WHITE, (6, 3, 34, 15), most=12), rounded(40, 18, 4, GREEN))),
    "course_main_time_unfinish": ((16, 16), layered(ring(8, 8, 6.5, 1.5, GREY), disc(8, 8, 7.5, WHITE))),
    "course_main_time_learning": ((16, 16), layered(half_disc(8, 8, 5, ORANGE), ring(8, 8, 6.5, 1.5, ORANGE),
                                                     disc(8, 8, 7.5, WHITE))),
    "course_main_time_finish": ((16, 16), layered(polyline([(4.5, 8.5), (7, 11), (11.5, 5.5)], 1.6, WHITE),
                                                   disc(8, 8, 7.5, GREEN))),
    "training_progress_vertical": ((2, 4), solid((0xDD, 0xDD, 0xDD))),
    "course_main_chapter": ((22, 22), disc(11, 11, 10.5, BLUE)),
    "course_preview": ((40, 26), play_badge(ORANGE)),
    "course_preview_h": ((40, 26), play_badge((0xC0, 0x66, 0x0A))),
    "course_pointremind": ((85, 85), medal),
    "common_top_loadingWhite": ((20, 20), spinner(WHITE)),
    "video_portrait_close": ((50, 50), close(1.0)),
    "video_portrait_close_hover": ((50, 50), close(0.5)),
    "course_continue_arrow": ((20, 20), polyline([(7, 4), (13, 10), (7, 16)], 2.2, WHITE)),
}

COURSE_PICTURES = {
    "course_101.png": landscape((0xF0, 0x9A, 0x3E), (0xF8, 0xD9, 0x9B), [(140, 10, 19, (0x8A, 0x4B, 0x2A)), (120, 6, 33, (0xB8, 0x6B, 0x3A))]),
    "course_102.png": landscape((0x3E, 0x6D, 0xB5), (0x9C, 0xC3, 0xE8), [(150, 12, 29, (0x2D, 0x4F, 0x7A)), (130, 9, 17, (0x4F, 0x7C, 0xB0))]),
}


def main():
    write_images(IMAGES)
    here = os.path.dirname(os.path.abspath(__file__))
    static = os.path.join(here, "..", "devserver", "data", "static")
    for name, shape in COURSE_PICTURES.items():
        with open(os.path.join(static, name), "wb") as out:
            out.write(render((320, 180), shape, 2))


if __name__ == "__main__":
    main()
