#!/usr/bin/env python3
"""Draws the bundle images of the personal centre, the offline cache and another learner's home
page: the rows' icons (download, video conference, rank, points, messages, history, settings),
the rows' arrow, the delete icons of the offline cache's bar, its empty picture, and the home
page's header pattern, point and flower icons, six summary icons and send-button backgrounds.

    scripts/draw_personal_centre_images.py [bundle folder]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_screen_images as shapes  # noqa: E402
WHITE = shapes.WHITE
BLUE = (0x2D, 0x8C, 0xF0)
DEEP_BLUE = (0x1E, 0x6E, 0xC8)
ORANGE = (0xF5, 0x9A, 0x23)
GREEN = (0x3C, 0xB3, 0x71)
RED = (0xE2, 0x3E, 0x2B)
PURPLE = (0x8E, 0x5C, 0xD9)
GREY = (0x99, 0x99, 0x99)


def disc(cx, cy, r, rgb, alpha=1.0):
    return lambda x, y: (*rgb, alpha) if math.hypot(x - cx, y - cy) <= r else None


def badge(rgb, mark):
    """A round icon of 24 points: a white mark on a coloured disc."""
    back = disc(12, 12, 11.5, rgb)
    return shapes.layered(mark, back)


def white_lines(points, width=2):
    return shapes.polyline(points, width, WHITE)


ICONS = {
    "my-download": badge(BLUE, shapes.layered(white_lines([(12, 6), (12, 15)]), white_lines([(8, 12), (12, 16), (16, 12)]),
                                              white_lines([(7, 18), (17, 18)]))),
    "set_viedo_logo": badge(GREEN, shapes.layered(shapes.box(6, 8, 14, 16, WHITE), white_lines([(15, 12), (18, 9), (18, 15), (15, 12)], 1.5))),
    "set_rank_logo": badge(ORANGE, shapes.layered(shapes.box(6, 12, 9, 17, WHITE), shapes.box(10.5, 7, 13.5, 17, WHITE),
                                                  shapes.box(15, 10, 18, 17, WHITE))),
    "setiing_score_logo": badge(RED, shapes.layered(white_lines([(12, 5), (14, 10), (19, 10), (15, 13.5), (16.5, 18.5), (12, 15.5),
                                                                 (7.5, 18.5), (9, 13.5), (5, 10), (10, 10), (12, 5)], 1.5))),
    "set_info_logo": badge(PURPLE, shapes.layered(white_lines([(6, 8), (18, 8), (18, 16), (6, 16), (6, 8)], 1.5),
                                                  white_lines([(6, 8), (12, 13), (18, 8)], 1.5))),
    "setting_history_logo": badge(DEEP_BLUE, shapes.layered(white_lines([(12, 7), (12, 12), (16, 14)], 1.8),
                                                            lambda x, y: (*WHITE, 1.0) if abs(math.hypot(x - 12, y - 12) - 7) <= 0.9 else None)),
    "setting_set_logo_h": badge(GREY, shapes.layered(disc(12, 12, 2.5, GREY),
                                                     lambda x, y: (*WHITE, 1.0) if math.hypot(x - 12, y - 12) <= 6.5 + 1.2 * math.cos(
                                                         6 * math.atan2(y - 12, x - 12)) else None)),
}


def arrow(x, y):
    return (*(0xC7, 0xC7, 0xCC), 1.0) if shapes.near_segment(x, y, (1.5, 1.5), (6.5, 7)) <= 1 or \
        shapes.near_segment(x, y, (6.5, 7), (1.5, 12.5)) <= 1 else None


def bin_icon(rgb):
    return shapes.layered(shapes.polyline([(4, 6), (16, 6)], 1.6, rgb), shapes.polyline([(8, 4), (12, 4)], 1.6, rgb),
                          shapes.polyline([(5.5, 7), (6.5, 17), (13.5, 17), (14.5, 7)], 1.6, rgb),
                          shapes.polyline([(10, 9), (10, 15)], 1.2, rgb))


def empty_box(x, y):
    """An open grey box with a down arrow over it."""
    body = shapes.polyline([(20, 50), (20, 80), (80, 80), (80, 50), (20, 50)], 3, (0xC8, 0xC8, 0xC8))
    flaps = shapes.polyline([(20, 50), (10, 40), (50, 40), (90, 40), (80, 50)], 3, (0xC8, 0xC8, 0xC8))
    down = shapes.layered(shapes.polyline([(50, 10), (50, 35)], 4, (0xB0, 0xB0, 0xB0)),
                          shapes.polyline([(40, 25), (50, 35), (60, 25)], 4, (0xB0, 0xB0, 0xB0)))
    return shapes.layered(body, flaps, down)(x, y)


def head_pattern(x, y):
    """A blue band with faint diagonal stripes; it tiles."""
    stripe = (x + y) % 20 < 2
    return (*(BLUE if not stripe else (0x4A, 0x9C, 0xF2)), 1.0)


def flower(x, y):
    petals = any(math.hypot(x - (12 + 5 * math.cos(a)), y - (12 + 5 * math.sin(a))) <= 4 for a in [k * math.pi * 2 / 5 for k in range(5)])
    if math.hypot(x - 12, y - 12) <= 2.8:
        return (0xFF, 0xD5, 0x4F, 1.0)
    return (0xFF, 0x7A, 0x9C, 1.0) if petals else None


def point_coin(x, y):
    if math.hypot(x - 12, y - 12) > 11:
        return None
    inner = shapes.near_segment(x, y, (9, 8), (9, 16)) <= 1.3 or abs(math.hypot(x - 10, y - 10.5) - 3.5) <= 1.2 and x >= 9
    return (*(WHITE if inner else ORANGE), 1.0)


def row_icon(rgb, mark):
    return shapes.layered(mark, shapes.rounded(18, 18, 4, rgb))


def small_lines(points, width=1.5):
    return shapes.polyline(points, width, WHITE)


HOME = {
    "other-day": row_icon(ORANGE, shapes.layered(small_lines([(4, 6), (14, 6), (14, 14), (4, 14), (4, 6)]), small_lines([(4, 9), (14, 9)]))),
    "other-time": row_icon(BLUE, small_lines([(9, 4), (9, 9), (13, 11)])),
    "other-course": row_icon(GREEN, small_lines([(4, 5), (9, 7), (14, 5), (14, 13), (9, 15), (4, 13), (4, 5)])),
    "other-train": row_icon(PURPLE, small_lines([(4, 14), (4, 8), (9, 4), (14, 8), (14, 14)])),
    "other-question": row_icon(RED, shapes.layered(small_lines([(6, 7), (9, 4.5), (12, 7), (9, 10), (9, 12)]), disc(9, 14.5, 1, WHITE))),
    "other-note": row_icon(DEEP_BLUE, shapes.layered(small_lines([(5, 4), (13, 4), (13, 14), (5, 14), (5, 4)]), small_lines([(7, 8), (11, 8)]),
                                                     small_lines([(7, 11), (11, 11)]))),
}


def main():
    images = {name: ((24, 24), shape) for name, shape in ICONS.items()}
    images["set-rightDirect"] = ((8, 14), arrow)
    images["nav_delete"] = ((20, 20), bin_icon(WHITE))
    images["nav_delete_hover"] = ((20, 20), bin_icon((0xCC, 0xDD, 0xF5)))
    images["download_empty"] = ((100, 90), empty_box)
    images["other-headbg"] = ((40, 70), head_pattern)
    images["other-point"] = ((24, 24), point_coin)
    images["other-flower"] = ((24, 24), flower)
    for name, shape in HOME.items():
        images[name] = ((18, 18), shape)
    images["other-blueBtn"] = ((20, 44), shapes.rounded(20, 44, 5, BLUE))
    images["other-blueBtnClick"] = ((20, 44), shapes.rounded(20, 44, 5, DEEP_BLUE))
    images["common_bg_gray"] = ((20, 44), shapes.rounded(20, 44, 5, (0xBB, 0xBB, 0xBB)))
    shapes.write_images(images)


if __name__ == "__main__":
    main()
