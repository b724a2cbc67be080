#!/usr/bin/env python3
"""Draws the images of the daily sign-in and points screens: the bar's close cross, the party
emblem of the history head, the tick of a signed day, the yellow and red coin discs, the big
tick of the coin, the picture placeholder of the history rows, the points rules icon and the
load-failed picture (bundle, at 1x and 2x); and the four sample pictures of the history list
that the devserver serves (devserver/data/history).

    scripts/draw_signin_images.py [bundle folder] [history folder]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_screen_images as shapes  # noqa: E402
import draw_startup_images as startup  # noqa: E402
WHITE = shapes.WHITE
RED = (0xE2, 0x3E, 0x2B)
YELLOW = (0xF7, 0xB5, 0x2C)
GOLD = (0xFF, 0xD8, 0x6B)
GREY = (0xC8, 0xC8, 0xC8)


def close_cross(x, y):
    """A white cross for the red bar."""
    on = shapes.near_segment(x, y, (7, 7), (19, 19)) <= 1.2 or shapes.near_segment(x, y, (19, 7), (7, 19)) <= 1.2
    return (*WHITE, 1.0) if on else None


def party_emblem(x, y):
    """A red disc with a golden star."""
    if math.hypot(x - 6.5, y - 6.5) > 6.5:
        return None
    angle = math.atan2(y - 6.8, x - 6.5)
    star = math.hypot(x - 6.5, y - 6.8) <= 4.2 - 2.0 * abs(math.sin(2.5 * (angle + math.pi / 2)))
    return (*GOLD, 1.0) if star else (*RED, 1.0)


def tick_path(x, y, points, width, rgb):
    a, b, c = points
    on = shapes.near_segment(x, y, a, b) <= width or shapes.near_segment(x, y, b, c) <= width
    return (*rgb, 1.0) if on else None


def day_tick(x, y):
    """A light red ring behind a signed day's number, with a small tick at its corner."""
    d = math.hypot(x - 10, y - 5)
    if 4.2 <= d <= 5:
        return (*RED, 0.35)
    return tick_path(x, y, ((14, 7), (16, 9), (20, 3)), 0.7, RED)


def coin(rgb, rim):
    def shape(x, y):
        d = math.hypot(x - 61.5, y - 61.5)
        if d > 61.5:
            return None
        if d > 55:
            return (*rim, 1.0)
        shine = max(0.0, 1 - math.hypot(x - 40, y - 38) / 60) * 40
        return (*[min(255, round(c + shine)) for c in rgb], 1.0)
    return shape


def big_tick(x, y):
    return tick_path(x, y, ((8, 27), (24, 43), (52, 10)), 4.5, WHITE)


def placeholder(x, y):
    """A light grey card with a mountain and a sun."""
    colour = (0xEE, 0xEE, 0xEE)
    if math.hypot(x - 210, y - 60) <= 18:
        return (*GREY, 1.0)
    if y >= 150 - 0.8 * abs(x - 120) and y <= 170:
        return (*GREY, 1.0)
    return (*colour, 1.0)


def rule_icon(x, y):
    """A white page with lines, for the red bar."""
    if not (5 <= x <= 17 and 3 <= y <= 19):
        return None
    inner = 6.3 <= x <= 15.7 and 4.3 <= y <= 17.7
    line = inner and any(abs(y - row) <= 0.6 for row in (8, 11, 14)) and x <= 14
    return (*WHITE, 1.0) if not inner or line else None


ICONS = {
    "signIn_close": ((26, 26), close_cross),
    "signIn_party": ((13, 13), party_emblem),
    "signIn_dayRight": ((20, 10), day_tick),
    "signIn_yellowBg": ((123, 123), coin(YELLOW, (0xE8, 0x9A, 0x10))),
    "signIn_redBg": ((123, 123), coin(RED, (0xB8, 0x24, 0x18))),
    "signIn_right": ((60, 52), big_tick),
    "rurividu_default_big": ((300, 200), placeholder),
    "ic_point_rule": ((22, 22), rule_icon),
}


def scene(sky, ground, draw):
    def shape(x, y):
        own = draw(x, y)
        if own:
            return own
        return (*(sky if y < 130 else ground), 1.0)
    return shape


def meeting(x, y):
    if 90 <= x <= 210 and 70 <= y <= 140:
        return (*RED, 1.0) if y < 90 or (x - 90) % 30 < 20 else (0xF4, 0xE1, 0xC0, 1.0)
    return None


def boat(x, y):
    if 150 <= y <= 165 and 80 + (y - 150) <= x <= 220 - (y - 150):
        return (0x6B, 0x3E, 0x1F, 1.0)
    if 120 <= y < 150 and 120 <= x <= 180:
        return (0xF4, 0xE1, 0xC0, 1.0)
    return None


def flag(x, y):
    if 60 <= x <= 62 and 30 <= y <= 170:
        return (0x55, 0x55, 0x55, 1.0)
    if 62 < x <= 150 and 30 <= y <= 90:
        star = math.hypot(x - 78, y - 46) <= 7 - 3 * abs(math.sin(2.5 * math.atan2(y - 46, x - 78)))
        return (*GOLD, 1.0) if star else (*RED, 1.0)
    return None


def city(x, y):
    for left, top in ((40, 70), (80, 40), (130, 90), (170, 55), (220, 80)):
        if left <= x <= left + 30 and top <= y <= 160:
            window = (x - left) % 10 < 4 and (y - top) % 14 < 6
            return (0xFF, 0xF0, 0xA0, 1.0) if window else (0x45, 0x55, 0x70, 1.0)
    return None


PICTURES = {
    "history_meeting": scene((0xD9, 0xE8, 0xF5), (0xB8, 0x9B, 0x72), meeting),
    "history_boat": scene((0xBF, 0xDC, 0xF0), (0x4E, 0x8F, 0xB8), boat),
    "history_flag": scene((0x9E, 0xCB, 0xEF), (0x7B, 0xB0, 0x5C), flag),
    "history_city": scene((0x2E, 0x3A, 0x5C), (0x30, 0x30, 0x38), city),
}


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    history = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "devserver", "data", "history")
    os.makedirs(history, exist_ok=True)
    for name, (size, shape) in ICONS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            startup.write(os.path.join(bundle, f"{name}{suffix}.png"), shapes.render(size, shape, scale))
    for name, shape in PICTURES.items():
        startup.write(os.path.join(history, f"{name}.png"), shapes.render((300, 200), shape, 1))
    print(f"{len(ICONS) * 2} bundle images and {len(PICTURES)} history pictures written")


if __name__ == "__main__":
    main()
