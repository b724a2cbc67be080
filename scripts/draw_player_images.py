#!/usr/bin/env python3
"""Draws the bundle images of the player's own pieces: the pressed highlight of the in-video
question panel and the option picker (their card, "video_answer_bg", comes with the reader's
alert images), the panel's back and close marks and its load-error picture, the verdict faces of the
explanation cells ("icon_xiao" right, "icon_ku" wrong), the loading spinner, the square tip's
volume and brightness icons, the bubble and its practice mark, the slim strip's play states and
track ("video_min" played, "video_max" the rest), the slide counter's button, and the gesture
guides' up-down arrow, marks, reset control and slider thumb (their left-right arrow comes with the
answering screen's images).

The player screen's own pictures too: the portrait header's shade, the control bar's play, pause
and replay buttons and the big ones in the middle, the settings and download buttons in their
states, the pressed reset control, the audio lesson's background and the seek tip's arrows.

Written at scale 1 and 2 into bundle/ with the drawing helpers of draw_screen_images.py.

    scripts/draw_player_images.py [bundle folder]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_screen_images import WHITE, box, layered, polyline, rounded, solid, write_images  # noqa: E402

ORANGE = (0xF6, 0x71, 0x0F)
AMBER = (0xFF, 0x8D, 0x14)
GREY = (0x88, 0x88, 0x88)
GREEN = (0x59, 0xAB, 0x3C)
RED = (0xF1, 0x59, 0x59)


def disc(cx, cy, r, rgb, alpha=1.0):
    return lambda x, y: (*rgb, alpha) if math.hypot(x - cx, y - cy) <= r else None


def ring(cx, cy, r, width, rgb, alpha=1.0):
    return lambda x, y: (*rgb, alpha) if abs(math.hypot(x - cx, y - cy) - r) <= width / 2 else None


def triangle(a, b, c, rgb, alpha=1.0):
    def side(p, q, x, y):
        return (q[0] - p[0]) * (y - p[1]) - (q[1] - p[1]) * (x - p[0])

    def shape(x, y):
        s = [side(a, b, x, y), side(b, c, x, y), side(c, a, x, y)]
        return (*rgb, alpha) if all(v >= 0 for v in s) or all(v <= 0 for v in s) else None
    return shape


def spinner(x, y):
    r = math.hypot(x - 20, y - 20)
    if not 13 <= r <= 18:
        return None
    turn = (math.atan2(y - 20, x - 20) + math.pi) / (2 * math.pi)
    return (*AMBER, 0.1 + 0.9 * turn)


def face(rgb, smile):
    mouth = [(10 + i, 19 + (3 if smile else -3) * math.sin(math.pi * i / 10) - (0 if smile else -3)) for i in range(11)]
    return layered(disc(11, 12, 1.6, WHITE), disc(19, 12, 1.6, WHITE), polyline(mouth, 1.8, WHITE), disc(15, 15, 14, rgb))


def sun(x, y):
    r = math.hypot(x - 24, y - 24)
    if r <= 8:
        return (*WHITE, 1.0)
    angle = math.atan2(y - 24, x - 24) % (math.pi / 4)
    return (*WHITE, 1.0) if 12 <= r <= 18 and min(angle, math.pi / 4 - angle) < 0.12 else None


def wedge(shape, x0):
    """Only the right-hand part of a shape, from x0 on (the sound waves)."""
    return lambda x, y: shape(x, y) if x >= x0 else None


bubble = layered(rounded(60, 33, 6, (0, 0, 0), 0.8), triangle((24, 32), (36, 32), (30, 39), (0, 0, 0), 0.8))


def double_arrow(length, vertical):
    def point(a, b):
        return (b, a) if vertical else (a, b)
    shaft = polyline([point(4, 10), point(length - 4, 10)], 2.5, WHITE)
    head1 = polyline([point(10, 4), point(3, 10), point(10, 16)], 2.5, WHITE)
    head2 = polyline([point(length - 10, 4), point(length - 3, 10), point(length - 10, 16)], 2.5, WHITE)
    return layered(shaft, head1, head2)


def circle_mark(down):
    tip, tail = (28, 12) if down else (12, 28)
    arrow = polyline([(20, tail), (20, tip)], 2.5, WHITE)
    head = polyline([(14, tip - 6 if down else tip + 6), (20, tip), (26, tip - 6 if down else tip + 6)], 2.5, WHITE)
    return layered(arrow, head, ring(20, 20, 17, 2.5, WHITE))


def reset_mark(x, y):
    r = math.hypot(x - 20, y - 20)
    angle = math.degrees(math.atan2(y - 20, x - 20)) % 360
    if 10 <= r <= 13 and not 300 <= angle <= 345:
        return (*WHITE, 1.0)
    return triangle((31, 10), (33, 21), (24, 16), WHITE)(x, y)


def fade(height, rgb, top, bottom):
    """A vertical fade from `top` to `bottom` opacity (the header's shade)."""
    return lambda x, y: (*rgb, top + (bottom - top) * min(max(y / height, 0), 1))


def play_mark(size, rgb):
    m = size / 30
    return triangle((10 * m, 7 * m), (23 * m, 15 * m), (10 * m, 23 * m), rgb)


def pause_mark(size, rgb):
    m = size / 30
    return layered(box(9 * m, 7 * m, 13 * m, 23 * m, rgb), box(17 * m, 7 * m, 21 * m, 23 * m, rgb))


def replay_mark(size, rgb):
    """A ring open at the top right with its arrowhead: play again."""
    c = size / 2
    r = size * 0.3
    arc = ring(c, c, r, size * 0.08, rgb)

    def shape(x, y):
        a = math.atan2(y - c, x - c)
        return arc(x, y) if not (-1.3 < a < -0.2) else None
    head = triangle((c + r * 0.2, c - r * 1.45), (c + r * 0.2, c - r * 0.55), (c + r * 0.95, c - r), rgb)
    return layered(head, shape)


def mid(mark, rgb):
    return layered(mark(60, rgb), disc(30, 30, 28, (0, 0, 0), 0.45), ring(30, 30, 28, 2, rgb))


def sliders(rgb):
    return layered(disc(10, 9, 2.5, rgb), disc(19, 15, 2.5, rgb), disc(12, 21, 2.5, rgb),
                   box(5, 8.4, 25, 9.6, rgb), box(5, 14.4, 25, 15.6, rgb), box(5, 20.4, 25, 21.6, rgb))


def down_mark(rgb):
    return layered(polyline([(15, 5), (15, 19)], 2.4, rgb), polyline([(9, 13), (15, 19), (21, 13)], 2.4, rgb),
                   box(7, 23, 23, 25, rgb))


def note(x, y):
    """The audio lesson's picture: a dark fade with a music note in the middle."""
    mark = layered(disc(150, 118, 9, WHITE, 0.85), disc(178, 110, 9, WHITE, 0.85), box(157, 60, 160, 118, WHITE, 0.85),
                   box(185, 52, 188, 110, WHITE, 0.85), polyline([(158.5, 62), (186.5, 54)], 5, WHITE, 0.85))
    c = mark(x, y)
    return c if c is not None else (0x1E, 0x2A, 0x3A, 1.0 - 0.4 * y / 182)


def arrows(forward):
    def at(x0):
        if forward:
            return triangle((x0, 6), (x0 + 14, 15), (x0, 24), WHITE)
        return triangle((x0 + 14, 6), (x0, 15), (x0 + 14, 24), WHITE)
    return layered(at(6), at(20))


IMAGES = {
    "video_ver_header_bg": ((320, 44), fade(44, (0, 0, 0), 0.7, 0.0)),
    "video_play": ((30, 30), play_mark(30, WHITE)),
    "video_play_hover": ((30, 30), play_mark(30, AMBER)),
    "video_pause": ((30, 30), pause_mark(30, WHITE)),
    "video_pause_hover": ((30, 30), pause_mark(30, AMBER)),
    "video_resume": ((30, 30), replay_mark(30, WHITE)),
    "video_resume_hover": ((30, 30), replay_mark(30, AMBER)),
    "video_mid_play": ((60, 60), mid(play_mark, WHITE)),
    "video_mid_play_hover": ((60, 60), mid(play_mark, AMBER)),
    "video_mid_resume": ((60, 60), mid(replay_mark, WHITE)),
    "video_mid_resume_hover": ((60, 60), mid(replay_mark, AMBER)),
    "video_option": ((30, 30), sliders(WHITE)),
    "video_option_hover": ((30, 30), sliders(AMBER)),
    "video_down": ((30, 30), down_mark(WHITE)),
    "video_downing": ((30, 30), down_mark(AMBER)),
    "video_downed": ((30, 30), polyline([(7, 15), (13, 21), (23, 9)], 2.8, GREEN)),
    "video_mutilScreen_reset_click": ((40, 40), layered(reset_mark, disc(20, 20, 19, AMBER, 0.5))),
    "video_default_bg": ((320, 182), note),
    "video_duration_pre": ((40, 30), arrows(False)),
    "video_duration_next": ((40, 30), arrows(True)),
    "video_hover1": ((50, 44), solid(WHITE, 0.12)),
    "video_answer_back": ((20, 20), polyline([(13, 3), (6, 10), (13, 17)], 2.5, WHITE)),
    "video_answer_back_hover": ((20, 20), polyline([(13, 3), (6, 10), (13, 17)], 2.5, AMBER)),
    "video_answer_close_hover": ((20, 20), layered(polyline([(4, 4), (16, 16)], 2.2, WHITE), polyline([(16, 4), (4, 16)], 2.2, WHITE))),
    "load_error": ((125, 125), layered(box(59, 36, 66, 74, GREY), disc(62.5, 86, 4.5, GREY), ring(62.5, 62.5, 52, 5, GREY))),
    "icon_xiao": ((30, 30), face(GREEN, True)),
    "icon_ku": ((30, 30), face(RED, False)),
    "video_loading": ((40, 40), spinner),
    "video_tip_volume": ((48, 48), layered(box(8, 18, 16, 30, WHITE), triangle((16, 18), (26, 9), (26, 39), WHITE),
                                          wedge(ring(26, 24, 8, 2.5, WHITE), 29), wedge(ring(26, 24, 14, 2.5, WHITE), 32))),
    "video_tip_bringtness": ((48, 48), sun),
    "video_study_tip": ((60, 39), bubble),
    "video_portrait_pup_pratice": ((20, 20), layered(polyline([(5, 15), (14, 6)], 3, AMBER), box(3, 17, 17, 18.5, AMBER))),
    "video_miniProgress_play": ((16, 16), triangle((4, 2), (14, 8), (4, 14), WHITE)),
    "video_miniProgress_pause": ((16, 16), layered(box(3, 2, 6, 14, WHITE), box(10, 2, 13, 14, WHITE))),
    "video_miniProgress_stop": ((16, 16), box(3, 3, 13, 13, WHITE)),
    "video_mutilScreen_lectureIndex_btn_bg_normal": ((70, 30), rounded(70, 30, 15, (0, 0, 0), 0.6)),
    "video_mutilScreen_lectureIndex_btn_bg_click": ((70, 30), rounded(70, 30, 15, ORANGE, 0.6)),
    "guide_icon-arrowupdown": ((20, 80), double_arrow(80, True)),
    "guide_icon_circledown": ((40, 40), circle_mark(True)),
    "guide_icon_circleup": ((40, 40), circle_mark(False)),
    "video_mutilScreen_reset_normal": ((40, 40), reset_mark),
    "video_portrait_progress_thumb": ((16, 16), layered(disc(8, 8, 4, AMBER), disc(8, 8, 7, WHITE))),
    "video_min": ((4, 4), solid(AMBER)),
    "video_max": ((4, 4), solid((0x55, 0x55, 0x55))),
}


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
