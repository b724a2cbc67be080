#!/usr/bin/env python3
"""Draws the bundle images of the settings screens: the about page's logos (the sample project's
and the plain one), the share button of the sharing page, the seven target icons of the share
panel and sheet (chat friends, chat timeline, microblog, QQ friends, QQ zone, copy link, browser),
the feedback conversation's input field, icons and bubbles, the settings list's arrow and red dot,
the version row's two backgrounds, and the devserver's QR picture of the download page.

The two row backgrounds keep their ".jpg" names; their bytes are PNG, which the image loader
tells by content.

    scripts/draw_settings_images.py [bundle folder] [devserver static folder]
"""
import hashlib
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_screen_images as shapes  # noqa: E402
import draw_startup_images as startup  # noqa: E402
WHITE = shapes.WHITE
RED = (0xE2, 0x3E, 0x2B)
GREY = (0x99, 0x99, 0x99)


def circle(cx, cy, r, rgb):
    return lambda x, y: (*rgb, 1.0) if math.hypot(x - cx, y - cy) <= r else None


def ring(cx, cy, r, width, rgb):
    return lambda x, y: (*rgb, 1.0) if abs(math.hypot(x - cx, y - cy) - r) <= width / 2 else None


def logo(x, y):
    """A red rounded square with an open white book under a cap."""
    book = (shapes.near_segment(x, y, (20, 46), (40, 52)) <= 2 or shapes.near_segment(x, y, (40, 52), (60, 46)) <= 2
            or (20 <= x <= 60 and 40 <= y <= 50 and abs(x - 40) >= 1.5 and y >= 40 + abs(x - 40) * 0.25))
    cap = abs(x - 40) + abs(y - 26) * 2.2 <= 18 and y <= 32
    tassel = shapes.near_segment(x, y, (55, 26), (57, 36)) <= 1.2
    inner = shapes.rounded(80, 80, 16, RED)(x, y)
    if inner is None:
        return None
    return (*WHITE, 1.0) if book or cap or tassel else inner


def plain_logo(x, y):
    """The grey rounded square with the same book, for builds without a project."""
    c = logo(x, y)
    if c is None:
        return None
    return c if c[:3] == WHITE else (0x7A, 0x86, 0x94, 1.0)


def share_button(x, y):
    """A white box opened at the top with an arrow leaving it upward."""
    box = (shapes.near_segment(x, y, (5, 10), (5, 20)) <= 1 or shapes.near_segment(x, y, (5, 20), (17, 20)) <= 1
           or shapes.near_segment(x, y, (17, 20), (17, 10)) <= 1)
    arrow = (shapes.near_segment(x, y, (11, 3), (11, 14)) <= 1 or shapes.near_segment(x, y, (7, 7), (11, 3)) <= 1
             or shapes.near_segment(x, y, (15, 7), (11, 3)) <= 1)
    return (*WHITE, 1.0) if box or arrow else None


def target(background, mark):
    """A round icon of 56 points: the colour, and the white mark on it."""
    def shape(x, y):
        if math.hypot(x - 28, y - 28) > 27:
            return None
        return (*WHITE, 1.0) if mark(x, y) else (*background, 1.0)
    return shape


def chat_bubbles(x, y):
    big = ((x - 24) / 13) ** 2 + ((y - 25) / 10) ** 2 <= 1
    small = ((x - 35) / 10) ** 2 + ((y - 33) / 8) ** 2 <= 1
    return big or small


def aperture(x, y):
    d = math.hypot(x - 28, y - 28)
    return 6 <= d <= 15 and int((math.atan2(y - 28, x - 28) + math.pi) / (math.pi / 3)) % 2 == 0


def eye(x, y):
    return ((x - 28) / 15) ** 2 + ((y - 30) / 10) ** 2 <= 1 and math.hypot(x - 30, y - 30) > 4


def penguin(x, y):
    body = ((x - 28) / 10) ** 2 + ((y - 29) / 14) ** 2 <= 1
    belly = ((x - 28) / 6) ** 2 + ((y - 33) / 8) ** 2 <= 1
    return body and not belly or math.hypot(x - 28, y - 33) <= 1


def star(x, y):
    angle = math.atan2(y - 29, x - 28)
    return math.hypot(x - 28, y - 29) <= 14 - 7 * abs(math.sin(2.5 * (angle + math.pi / 2)))


def chain(x, y):
    left = abs(math.hypot(x - 22, y - 32) - 6) <= 1.6 and not (x > 24 and y < 30)
    right = abs(math.hypot(x - 34, y - 24) - 6) <= 1.6 and not (x < 32 and y > 26)
    link = shapes.near_segment(x, y, (24, 30), (32, 26)) <= 1.6
    return left or right or link


def globe(x, y):
    d = math.hypot(x - 28, y - 28)
    meridian = abs(((x - 28) / 6) ** 2 + ((y - 28) / 14) ** 2 - 1) <= 0.18
    return abs(d - 14) <= 1.4 or meridian or (abs(y - 28) <= 0.9 and d <= 14) or (abs(x - 28) <= 0.9 and d <= 14)


def text_field(x, y):
    return shapes.rounded(40, 31, 6, WHITE, border=(0xC8, 0xC8, 0xC8))(x, y)


def avatar(background):
    def shape(x, y):
        if math.hypot(x - 20, y - 20) > 20:
            return None
        head = math.hypot(x - 20, y - 15) <= 7
        shoulders = ((x - 20) / 12) ** 2 + ((y - 33) / 9) ** 2 <= 1
        return (*WHITE, 1.0) if head or shoulders else (*background, 1.0)
    return shape


def bubble(rgb, tail_left, border=None):
    """A rounded bubble of 40 x 40 with its tail at the writer's side, 14 points down."""
    def shape(x, y):
        bx = x - 6 if tail_left else x
        body = shapes.rounded(34, 40, 8, rgb, border=border)(bx, y)
        if body is not None and 0 <= bx <= 34:
            return body
        tx = x if tail_left else 40 - x
        if 0 <= tx <= 6 and abs(y - 14) <= tx:
            return (*(border or rgb), 1.0) if border and abs(y - 14) >= tx - 1 else (*rgb, 1.0)
        return None
    return shape


def arrow(x, y):
    return (*(0xC7, 0xC7, 0xCC), 1.0) if shapes.near_segment(x, y, (1.5, 1.5), (6.5, 7)) <= 1 or \
        shapes.near_segment(x, y, (6.5, 7), (1.5, 12.5)) <= 1 else None


def qr_picture(size=150, modules=25):
    """A QR-like picture for the download page: the three finder squares and the address's digest
    spread over the other modules."""
    digest = hashlib.sha256(b"training-client download page").digest() * 8
    cell = size / (modules + 2)

    def finder(mx, my, ox, oy):
        dx, dy = mx - ox, my - oy
        if not (0 <= dx < 7 and 0 <= dy < 7):
            return None
        edge = max(abs(dx - 3), abs(dy - 3))
        return edge != 2

    def shape(x, y):
        mx, my = int(x / cell) - 1, int(y / cell) - 1
        if not (0 <= mx < modules and 0 <= my < modules):
            return (*WHITE, 1.0)
        for ox, oy in ((0, 0), (modules - 7, 0), (0, modules - 7)):
            f = finder(mx, my, ox, oy)
            if f is not None:
                return ((0, 0, 0) if f else WHITE) + (1.0,)
        bit = digest[(my * modules + mx) // 8] >> ((my * modules + mx) % 8) & 1
        return ((0, 0, 0) if bit else WHITE) + (1.0,)
    return shape


ICONS = {
    "set_about_logo37": ((80, 80), logo),
    "set_about_logo": ((80, 80), plain_logo),
    "socialShare_share": ((22, 22), share_button),
    "socialShare_WeixiSession": ((56, 56), target((0x2D, 0xC1, 0x00), chat_bubbles)),
    "socialShare_WeixiTimeLine": ((56, 56), target((0x44, 0x9E, 0xE0), aperture)),
    "socialShare_SinaWeibo": ((56, 56), target((0xE6, 0x16, 0x2D), eye)),
    "socialShare_QQ": ((56, 56), target((0x12, 0xB7, 0xF5), penguin)),
    "socialShare_QQSpace": ((56, 56), target((0xF5, 0xB4, 0x00), star)),
    "socialShare_copyLink": ((56, 56), target((0x6F, 0x7B, 0x8A), chain)),
    "socialShare_chrom": ((56, 56), target((0x3B, 0x7D, 0xDD), globe)),
    "feedback_textfield": ((40, 31), text_field),
    "feedback_manager_icon": ((40, 40), avatar((0x3B, 0x7D, 0xDD))),
    "feedback_user_icon": ((40, 40), avatar((0xF5, 0x9B, 0x23))),
    "feedback_manager_talk": ((40, 40), bubble((0x3B, 0x9B, 0xE8), True)),
    "feedback_user_talk": ((40, 40), bubble(WHITE, False, border=(0xD6, 0xD6, 0xD6))),
    "setting_set-rightDirect": ((8, 14), arrow),
    "common_remind_red": ((8, 8), circle(4, 4, 4, (0xF1, 0x59, 0x59))),
}
BACKGROUNDS = {"common_bg_white": WHITE, "comonBg_e4e4e4": (0xE4, 0xE4, 0xE4)}


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    static = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "devserver", "data", "static")
    count = 0
    for name, (size, shape) in ICONS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            startup.write(os.path.join(bundle, f"{name}{suffix}.png"), shapes.render(size, shape, scale))
            count += 1
    for name, rgb in BACKGROUNDS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            startup.write(os.path.join(bundle, f"{name}{suffix}.jpg"), shapes.render((10, 10), shapes.solid(rgb), scale))
            count += 1
    startup.write(os.path.join(static, "app_qrcode.png"), shapes.render((150, 150), qr_picture(), 2))
    print(f"{count} bundle images and the QR picture written")


if __name__ == "__main__":
    main()
