#!/usr/bin/env python3
"""Draws the bundle images of the main screen's module grid, centre band, carousel and first-run
guide, and the article covers the devserver hands out under /static/.

Small shapes go through the supersampled shapes of draw_screen_images.py; the covers are painted
with the pixel-row canvas of draw_startup_images.py.

    scripts/draw_home_images.py [bundle folder] [devserver static folder]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_screen_images as shapes  # noqa: E402
import draw_startup_images as startup  # noqa: E402
WHITE, GREY, LIGHT = shapes.WHITE, (0xB8, 0xB8, 0xB8), (0xE6, 0xE6, 0xE6)


def placeholder_tile(x, y):
    """A grey disc with a white square: the module icon until the server's arrives."""
    if math.hypot(x - 30, y - 30) > 30:
        return None
    if 20 <= x <= 40 and 20 <= y <= 40 and not (23 <= x <= 37 and 23 <= y <= 37):
        return (*WHITE, 1.0)
    return (*GREY, 1.0)


def weather_default(x, y):
    """A cloud outline on a light disc."""
    if math.hypot(x - 20, y - 20) > 20:
        return None
    cloud = math.hypot(x - 16, y - 22) <= 7 or math.hypot(x - 24, y - 20) <= 8 or (12 <= x <= 30 and 22 <= y <= 28)
    return (*WHITE, 1.0) if cloud else (*GREY, 1.0)


def arrow_up(height, hook):
    """A white arrow pointing up at a bar button, with a bend near its foot."""
    def shape(x, y):
        if shapes.near_segment(x, y, (10, 6), (3, 14)) <= 1.5 or shapes.near_segment(x, y, (10, 6), (17, 14)) <= 1.5:
            return (*WHITE, 1.0)
        if shapes.near_segment(x, y, (10, 6), (10, height - 8)) <= 1.5:
            return (*WHITE, 1.0)
        if shapes.near_segment(x, y, (10, height - 8), (10 - hook, height - 2)) <= 1.5:
            return (*WHITE, 1.0)
        return None
    return shape


def cover(top, bottom, mark):
    def motif(c, s):
        startup.waves(c, s)
        cx, cy = c.w * 0.5, c.h * 0.4
        c.disc(cx, cy, 40 * s, WHITE, 0.25)
        mark(c, cx, cy, s)
    return lambda: startup.backdrop((320, 203), 2, top, bottom, motif)


def book_mark(c, cx, cy, s):
    c.rect(cx - 24 * s, cy - 14 * s, cx - 3 * s, cy + 16 * s, WHITE, 0.9)
    c.rect(cx + 3 * s, cy - 14 * s, cx + 24 * s, cy + 16 * s, WHITE, 0.9)


def flag_mark(c, cx, cy, s):
    c.rect(cx - 20 * s, cy - 22 * s, cx - 16 * s, cy + 24 * s, WHITE, 0.9)
    c.rect(cx - 16 * s, cy - 22 * s, cx + 22 * s, cy, WHITE, 0.9)


def bars_mark(c, cx, cy, s):
    for k, h in enumerate((14, 26, 38)):
        c.rect(cx - 26 * s + k * 18 * s, cy + 18 * s - h * s, cx - 14 * s + k * 18 * s, cy + 18 * s, WHITE, 0.9)


ICONS = {
    "main_itemDefault": ((60, 60), placeholder_tile),
    "weather_default": ((40, 40), weather_default),
    "main_guide_sign": ((20, 64), arrow_up(64, 6)),
    "main_guide_setting": ((20, 128), arrow_up(128, -6)),
}

COVERS = {
    "article_study.png": cover((0x3F, 0x8F, 0xD8), (0x1F, 0x4E, 0x8C), book_mark),
    "article_party.png": cover((0xE2, 0x3E, 0x2B), (0x8C, 0x1E, 0x14), flag_mark),
    "article_report.png": cover((0x16, 0xA0, 0x85), (0x0E, 0x5E, 0x4E), bars_mark),
}


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    static = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "devserver", "data", "static")
    for name, (size, shape) in ICONS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            startup.write(os.path.join(bundle, f"{name}{suffix}.png"), shapes.render(size, shape, scale))
    for scale, suffix in ((1, ""), (2, "@2x")):
        plain = startup.backdrop((320, 203), scale, LIGHT, (0xD0, 0xD0, 0xD0), startup.emblem)
        startup.write(os.path.join(bundle, f"common_defaultImg{suffix}.png"), plain)
    for name, draw in COVERS.items():
        startup.write(os.path.join(static, name), draw())
    print(f"{len(ICONS) * 2 + 2} bundle images and {len(COVERS)} covers written")


if __name__ == "__main__":
    main()
