#!/usr/bin/env python3
"""Draws the bundle images of the discussion screens: a board's stand-in picture (a blue speech
bubble), the reply and like icons of a topic row (a grey bubble, a grey and a red heart), the
manager and pinned marks (a blue tag "管理员" and a red one "置顶", the words in white) and the row
arrow.

    scripts/draw_discuss_images.py [bundle folder]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_screen_images as shapes  # noqa: E402
import draw_startup_images as startup  # noqa: E402
import draw_text_shapes as words  # noqa: E402
WHITE = shapes.WHITE
BLUE = (0x2F, 0x8C, 0xE8)
RED = (0xE2, 0x3E, 0x2B)
GREY = (0x99, 0x99, 0x99)


def bubble(width, height, colour, tail=True):
    """A rounded speech bubble filling the box, its tail at the lower left."""
    body = height * 0.78

    def shape(x, y):
        r = body * 0.3
        cx = min(max(x, r), width - r)
        cy = min(max(y, r), body - r)
        if math.hypot(x - cx, y - cy) <= r:
            return (*colour, 1.0)
        if tail and body <= y <= height and width * 0.2 <= x <= width * 0.2 + (height - y) * 1.2:
            return (*colour, 1.0)
        return None
    return shape


def board_picture(x, y):
    """A white-lined blue bubble on a light square."""
    inner = bubble(25, 22, BLUE)(x - 5, y - 7)
    if inner and 10 <= x <= 25 and y in (12, 16):
        return (*WHITE, 1.0)
    if inner:
        return inner
    return (0xE8, 0xF1, 0xFB, 1.0)


def heart(colour):
    def shape(x, y):
        nx, ny = (x - 7) / 6.5, (6.5 - y) / 6
        if (nx * nx + ny * ny - 1) ** 3 - nx * nx * ny ** 3 <= 0:
            return (*colour, 1.0)
        return None
    return shape


def tag(colour, word):
    """A rounded tag 35 by 15 with its word in white."""
    lettering = words.fitted(word, WHITE, (3, 2.5, 32, 12.5), bold=True, most=10)

    def shape(x, y):
        r = 3
        cx = min(max(x, r), 35 - r)
        cy = min(max(y, r), 15 - r)
        if math.hypot(x - cx, y - cy) > r:
            return None
        return lettering(x, y) or (*colour, 1.0)
    return shape


def arrow(x, y):
    """A thin grey chevron pointing right."""
    if shapes.near_segment(x, y, (5, 2), (10, 7)) <= 1 or shapes.near_segment(x, y, (10, 7), (5, 12)) <= 1:
        return (0xC7, 0xC7, 0xCC, 1.0)
    return None


ICONS = {
    "discuss_defaultImage": ((35, 35), board_picture),
    "discuss_reply": ((14, 12), bubble(14, 12, GREY)),
    "discuss_digg": ((14, 12), heart(GREY)),
    "discuss_diggClick": ((14, 12), heart(RED)),
    "discuss_manage": ((35, 15), tag(BLUE, "管理员")),
    "discuss_stick": ((35, 15), tag(RED, "置顶")),
    "search_arrowRight": ((14, 14), arrow),
}


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    for name, (size, shape) in ICONS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            startup.write(os.path.join(bundle, f"{name}{suffix}.png"), shapes.render(size, shape, scale))
    print(f"{len(ICONS) * 2} bundle images written")


if __name__ == "__main__":
    main()
