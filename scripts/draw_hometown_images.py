#!/usr/bin/env python3
"""Draws the bundle images of the hometown screens (article rows, the article page, the home's
grid and carousel) and the pictures the devserver hands out for the hometown articles under
/static/ (covers, photos and type icons).

Sizes are chosen where frames follow them: the type button is 80 x 90 points (three a row), the
praise background 20 x 22, the call button 30 x 30, the row cover placeholder 110 x 73.

    scripts/draw_hometown_images.py [bundle folder] [devserver static folder]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_screen_images as shapes  # noqa: E402
import draw_startup_images as startup  # noqa: E402
WHITE, RED = shapes.WHITE, shapes.RED
GREY, LIGHT, GREEN = (0x99, 0x99, 0x99), (0xE4, 0xE4, 0xE4), (0x42, 0xB2, 0x55)


def pin(x, y):
    """A map pin: a disc over a point."""
    if math.hypot(x - 4, y - 4) <= 4 and math.hypot(x - 4, y - 4) >= 1.5:
        return (*GREY, 1.0)
    if 2 <= y <= 10 and abs(x - 4) <= (10 - y) * 0.45 and y > 6:
        return (*GREY, 1.0)
    return None


def eye(x, y):
    d = ((x - 6) / 6) ** 2 + ((y - 4.5) / 4) ** 2
    if 0.55 <= d <= 1 or math.hypot(x - 6, y - 4.5) <= 1.8:
        return (*GREY, 1.0)
    return None


def thumb(rgb, filled):
    def shape(x, y):
        inside = (1 <= x <= 4 and 5 <= y <= 11) or (5 <= x <= 11 and 4 <= y <= 11 and y >= 4 + (x - 5) * 0.1) \
            or (5 <= x <= 8 and 0.5 <= y <= 5)
        if not inside:
            return None
        if filled:
            return (*rgb, 1.0)
        edge = not ((2 <= x <= 3 and 6 <= y <= 10) or (6 <= x <= 10 and 5 <= y <= 10) or (6 <= x <= 7 and 1.5 <= y <= 5))
        return (*rgb, 1.0) if edge else None
    return shape


def phone(rgb):
    def shape(x, y):
        if math.hypot(x - 15, y - 15) > 15:
            return None
        handset = shapes.near_segment(x, y, (10, 9), (20, 21)) <= 2.5 and not shapes.near_segment(x, y, (12, 12), (18, 18)) <= 1.5
        return (*WHITE, 1.0) if handset else (*rgb, 1.0)
    return shape


def magnifier(x, y):
    d = math.hypot(x - 8.5, y - 8.5)
    if 4.5 <= d <= 6.5 or shapes.near_segment(x, y, (13, 13), (18, 18)) <= 1.3:
        return (*WHITE, 1.0)
    return None


def type_button(fill):
    return shapes.rounded(80, 90, 10, fill, 1.0, border=LIGHT)


def glyph_icon(rgb, glyph):
    def shape(x, y):
        if math.hypot(x - 36.5, y - 36.5) > 36.5:
            return None
        return (*WHITE, 0.95) if glyph(x - 36.5, y - 36.5) else (*rgb, 1.0)
    return shape


def person(x, y):
    return math.hypot(x, y + 10) <= 9 or (abs(x) <= 15 and 4 <= y <= 18 and math.hypot(x, y - 18) <= 16)


def lantern(x, y):
    return ((x / 14) ** 2 + (y / 17) ** 2 <= 1) or (abs(x) <= 5 and -22 <= y <= -16)


def basket(x, y):
    return (abs(x) <= 18 and 0 <= y <= 14) or (math.hypot(x, y) <= 16 and math.hypot(x, y) >= 12 and y < 0)


def house(x, y):
    return (abs(x) <= 14 and 0 <= y <= 16) or (y < 0 and abs(x) <= 20 + y and y >= -18)


def mountain(x, y):
    return (y <= 14 and y >= -16 + abs(x + 6) * 1.4) or (y <= 14 and y >= -6 + abs(x - 12) * 1.2)


def bowl(x, y):
    return (y >= 0 and math.hypot(x, y) <= 18) or (abs(x) <= 20 and -2 <= y <= 1)


TYPE_ICONS = {
    "hometown_personage_normal": ((0xF3, 0x9C, 0x12), person),
    "hometown_culture_normal": ((0xE2, 0x3E, 0x2B), lantern),
    "hometown_localProduct_normal": ((0x8E, 0x6E, 0x53), basket),
    "hometown_villageTour_normal": ((0x42, 0xB2, 0x55), house),
    "hometown_scenery_normal": ((0x39, 0xA5, 0xEC), mountain),
    "hometown_delicacy_normal": ((0xE6, 0x7E, 0x22), bowl),
}

ICONS = {
    "hometown_category_currentSeason": ((36, 20), shapes.rounded(36, 20, 4, (0xFF, 0xD5, 0x4F))),
    "hometown_wheel_current": ((36, 25), shapes.rounded(36, 25, 5, (0xF3, 0x9C, 0x12))),
    "hometown_address": ((8, 10), pin),
    "hometown_readCount": ((12, 9), eye),
    "hometown_praise_normal": ((12, 11), thumb(GREY, False)),
    "hometown_praise_click": ((12, 11), thumb(RED, True)),
    "hometown_praiseBg_normal": ((20, 22), shapes.rounded(20, 22, 6, WHITE, 1.0, border=LIGHT)),
    "hometown_praiseBg_click": ((20, 22), shapes.rounded(20, 22, 6, LIGHT, 1.0, border=GREY)),
    "hometown_contact_normal": ((30, 30), phone(GREEN)),
    "hometown_contact_click": ((30, 30), phone((0x2E, 0x8B, 0x3E))),
    "hometown_search": ((20, 20), magnifier),
    "hometown_typeBg_normal": ((80, 90), type_button(WHITE)),
    "hometown_typeBg_click": ((80, 90), type_button(LIGHT)),
}
ICONS.update({name: ((73, 73), glyph_icon(rgb, glyph)) for name, (rgb, glyph) in TYPE_ICONS.items()})


def scene(size, top, bottom, kind):
    def motif(c, s):
        startup.waves(c, s)
        w, h = c.w, c.h
        if kind == "hills":
            c.disc(w * 0.3, h * 1.1, h * 0.7, WHITE, 0.25)
            c.disc(w * 0.75, h * 1.2, h * 0.8, WHITE, 0.2)
        elif kind == "sun":
            c.disc(w * 0.7, h * 0.35, h * 0.18, (0xFF, 0xE0, 0x82), 0.9)
        else:
            c.rect(w * 0.35, h * 0.45, w * 0.65, h * 0.85, WHITE, 0.6)
            c.rect(w * 0.45, h * 0.65, w * 0.55, h * 0.85, top, 0.8)
    return startup.backdrop(size, 1, top, bottom, motif)


STATIC = {
    "hometown_wheel_1.png": ((375, 213), (0x4C, 0xAF, 0x50), (0x1B, 0x5E, 0x20), "hills"),
    "hometown_wheel_2.png": ((375, 213), (0x29, 0xB6, 0xF6), (0x01, 0x57, 0x9B), "sun"),
    "hometown_wheel_3.png": ((375, 213), (0xFF, 0xA7, 0x26), (0xBF, 0x36, 0x0C), "house"),
    "hometown_cover_1.png": ((220, 146), (0x66, 0xBB, 0x6A), (0x2E, 0x7D, 0x32), "hills"),
    "hometown_cover_2.png": ((220, 146), (0x4F, 0xC3, 0xF7), (0x02, 0x77, 0xBD), "sun"),
    "hometown_cover_3.png": ((220, 146), (0xFF, 0xB7, 0x4D), (0xE6, 0x51, 0x00), "house"),
    "hometown_photo_1.png": ((290, 190), (0x81, 0xC7, 0x84), (0x38, 0x8E, 0x3C), "hills"),
    "hometown_photo_2.png": ((290, 160), (0x64, 0xB5, 0xF6), (0x19, 0x76, 0xD2), "sun"),
    "hometown_photo_3.png": ((290, 220), (0xFF, 0xCC, 0x80), (0xEF, 0x6C, 0x00), "house"),
}


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    static = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "devserver", "data", "static")
    for name, (size, shape) in ICONS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            startup.write(os.path.join(bundle, f"{name}{suffix}.png"), shapes.render(size, shape, scale))
    for scale, suffix in ((1, ""), (2, "@2x")):
        plain = startup.backdrop((110, 73), scale, (0xEE, 0xEE, 0xEE), (0xD6, 0xD6, 0xD6), startup.waves)
        startup.write(os.path.join(bundle, f"hometown_cover{suffix}.png"), plain)
    for name, (size, top, bottom, kind) in STATIC.items():
        startup.write(os.path.join(static, name), scene(size, top, bottom, kind))
    for name, (rgb, glyph) in TYPE_ICONS.items():
        icon = name.replace("hometown_", "hometown_type_").replace("_normal", ".png")
        startup.write(os.path.join(static, icon), shapes.render((73, 73), glyph_icon(rgb, glyph), 2))
    print(f"{len(ICONS) * 2 + 2} bundle images and {len(STATIC) + len(TYPE_ICONS)} pictures written")


if __name__ == "__main__":
    main()
