#!/usr/bin/env python3
"""Draws the images of the party-affairs rows, filter panel and search: the light red type tag,
the picture placeholder, the read-count eye, the filter buttons (outlined and filled), the
network-failure picture, the white magnifier of the party home's bar (bundle, at 1x and 2x); and the sample meeting pictures that the
devserver serves (devserver/data/static/party_*.png).

    scripts/draw_party_images.py [bundle folder] [static folder]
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
PINK = (0xFC, 0xEC, 0xEA)
GREY = (0xC8, 0xC8, 0xC8)
LIGHT = (0xEE, 0xEE, 0xEE)


def placeholder(x, y):
    """A light grey square with a small mountain and sun."""
    if math.hypot(x - 52, y - 22) <= 7:
        return (*GREY, 1.0)
    if 44 - 0.9 * abs(x - 30) <= y <= 58:
        return (*GREY, 1.0)
    return (*LIGHT, 1.0)


def eye(x, y):
    """An outlined eye with its pupil, for the read count."""
    d = math.hypot(x - 6, y - 6)
    if d <= 1.8:
        return (*GREY, 1.0)
    lens = abs(y - 6) <= 3.6 * (1 - ((x - 6) / 5.6) ** 2) if abs(x - 6) <= 5.6 else False
    inner = abs(y - 6) <= 2.6 * (1 - ((x - 6) / 4.4) ** 2) if abs(x - 6) <= 4.4 else False
    return (*GREY, 1.0) if lens and not inner else None


def cloud_cross(x, y):
    """A grey cloud with a cross cut out of it."""
    cross = shapes.near_segment(x, y, (42, 34), (58, 50)) <= 2.4 or shapes.near_segment(x, y, (58, 34), (42, 50)) <= 2.4
    cloud = (math.hypot(x - 38, y - 44) <= 16 or math.hypot(x - 58, y - 38) <= 18 or math.hypot(x - 72, y - 48) <= 12
             or (26 <= x <= 76 and 44 <= y <= 60))
    if cloud and not cross:
        return (*GREY, 1.0)
    return None


def magnifier(x, y):
    """A white magnifying glass: a ring and its handle to the lower right."""
    ring = abs(math.hypot(x - 8.5, y - 8.5) - 5.5) <= 1.1
    handle = shapes.near_segment(x, y, (12.6, 12.6), (17, 17)) <= 1.4
    return (*WHITE, 1.0) if ring or handle else None


ICONS = {
    "rurividu_class_small": ((56, 14), shapes.rounded(56, 14, 7, PINK, border=RED)),
    "rurividu_default": ((75, 75), placeholder),
    "rurividu_readImg": ((12, 12), eye),
    "choose_Btn_normal": ((40, 22), shapes.rounded(40, 22, 7, WHITE, border=RED)),
    "choose_Btn_selected": ((40, 22), shapes.rounded(40, 22, 7, RED)),
    "common_neterror": ((100, 80), cloud_cross),
    "common_search": ((20, 20), magnifier),
}


def meeting_room(table, wall):
    """A meeting room: a wall with a red banner, a long table and chairs."""
    def shape(x, y):
        if 40 <= x <= 110 and 14 <= y <= 28:
            return (*RED, 1.0)
        if 20 <= x <= 130 and 88 <= y <= 104:
            return (*table, 1.0)
        if y > 104 and any(abs(x - c) <= 5 for c in (32, 56, 80, 104, 128)) and y <= 124:
            return (0x55, 0x55, 0x55, 1.0)
        return (*(wall if y < 80 else (0xB8, 0x9B, 0x72)), 1.0)
    return shape


def field_day(sky, flag):
    """An outdoor activity: sky, a flag on a pole and green ground."""
    def shape(x, y):
        if 30 <= x <= 32 and 20 <= y <= 110:
            return (0x55, 0x55, 0x55, 1.0)
        if 32 < x <= 80 and 20 <= y <= 50:
            return (*flag, 1.0)
        return (*(sky if y < 100 else (0x7B, 0xB0, 0x5C)), 1.0)
    return shape


PICTURES = {
    "party_meeting": meeting_room((0x8B, 0x5A, 0x2B), (0xF4, 0xE1, 0xC0)),
    "party_study": meeting_room((0x6B, 0x3E, 0x1F), (0xE0, 0xE8, 0xF0)),
    "party_visit": field_day((0xBF, 0xDC, 0xF0), RED),
    "party_service": field_day((0xD9, 0xE8, 0xF5), (0xF7, 0xB5, 0x2C)),
    "party_lecture": meeting_room((0x45, 0x55, 0x70), (0xFF, 0xF6, 0xE0)),
}


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    static = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "devserver", "data", "static")
    for name, (size, shape) in ICONS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            startup.write(os.path.join(bundle, f"{name}{suffix}.png"), shapes.render(size, shape, scale))
    for name, shape in PICTURES.items():
        startup.write(os.path.join(static, f"{name}.png"), shapes.render((150, 150), shape, 1))
    print(f"{len(ICONS) * 2} bundle images and {len(PICTURES)} party pictures written")


if __name__ == "__main__":
    main()
