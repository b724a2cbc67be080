#!/usr/bin/env python3
"""Draws the bundle images of the notices screens (the unread mark and the empty-list picture)
and the launch pictures the devserver's launch-advertisement list points at under /static/.

    scripts/draw_notice_images.py [bundle folder] [devserver static folder]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_screen_images as shapes  # noqa: E402
import draw_startup_images as startup  # noqa: E402
import draw_text_shapes as words  # noqa: E402
WHITE, RED, GREY = shapes.WHITE, (0xE2, 0x3E, 0x2B), (0xC8, 0xC8, 0xC8)


def unread_mark(x, y):
    """A red dot."""
    return (*RED, 1.0) if math.hypot(x - 4, y - 4) <= 4 else None


def empty_letters(x, y):
    """A grey envelope with a folded flap, under a small bell."""
    inside = 10 <= x <= 90 and 24 <= y <= 76
    edge = inside and (x < 13 or x > 87 or y < 27 or y > 73)
    flap = inside and (shapes.near_segment(x, y, (10, 24), (50, 52)) <= 1.6 or
                       shapes.near_segment(x, y, (90, 24), (50, 52)) <= 1.6)
    bell = math.hypot(x - 50, y - 12) <= 7 and y <= 14 or (44 <= x <= 56 and 13 <= y <= 16)
    if edge or flap or bell:
        return (*GREY, 1.0)
    return (0xF2, 0xF2, 0xF2, 1.0) if inside else None


def splash(top, bottom, title, line):
    """A launch picture of the phone's screen size at scale 2: the school's mark and the picture's
    two lines of words."""
    def motif(c, s):
        startup.waves(c, s)
        cx, cy = c.w * 0.5, c.h * 0.42
        c.disc(cx, cy, 70 * s, WHITE, 0.85, ring=6 * s)
        c.rect(cx - 40 * s, cy - 20 * s, cx - 5 * s, cy + 26 * s, WHITE, 0.9)
        c.rect(cx + 5 * s, cy - 20 * s, cx + 40 * s, cy + 26 * s, WHITE, 0.9)
        c.shape(words.text(title, 30, WHITE, (160, 395), bold=True), (20, 370, 300, 420), s)
        c.shape(words.text(line, 15, WHITE, (160, 432), alpha=0.85), (20, 420, 300, 445), s)
    return lambda: startup.backdrop((320, 568), 2, top, bottom, motif)


ICONS = {
    "setting_message_unread": ((8, 8), unread_mark),
    "setting_notice_empty": ((100, 80), empty_letters),
}

SPLASHES = {
    "splash_spring.png": splash((0xE2, 0x3E, 0x2B), (0x8C, 0x1E, 0x14), "春季学习月", "学而时习之，不亦说乎"),
    "splash_autumn.png": splash((0x3F, 0x8F, 0xD8), (0x1F, 0x4E, 0x8C), "秋季学习月", "温故而知新，可以为师矣"),
}


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    static = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "devserver", "data", "static")
    for name, (size, shape) in ICONS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            startup.write(os.path.join(bundle, f"{name}{suffix}.png"), shapes.render(size, shape, scale))
    for name, draw in SPLASHES.items():
        startup.write(os.path.join(static, name), draw())
    print(f"{len(ICONS) * 2} bundle images and {len(SPLASHES)} launch pictures written")


if __name__ == "__main__":
    main()
