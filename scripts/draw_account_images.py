#!/usr/bin/env python3
"""Draws the bundle images of the registration, staff-number sign-in and password screens with
the shapes of draw_screen_images.py, and the devserver's picture verify code (its "2468").

    scripts/draw_account_images.py [bundle folder]
"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_source = importlib.util.spec_from_file_location("draw_screen_images", os.path.join(HERE, "draw_screen_images.py"))
shapes = importlib.util.module_from_spec(_source)
_source.loader.exec_module(shapes)
import sys  # noqa: E402
sys.path.insert(0, HERE)
import draw_text_shapes as words  # noqa: E402

RED, WHITE = shapes.RED, shapes.WHITE
GREY = (0xB2, 0xB2, 0xB2)
LIGHT = (0xF5, 0xF5, 0xF5)


def layered(*parts):
    """The first part that covers a point wins."""
    def shape(x, y):
        for part in parts:
            c = part(x, y)
            if c is not None:
                return c
        return None
    return shape


def disc(cx, cy, r, rgb, ring=None):
    def shape(x, y):
        d = math.hypot(x - cx, y - cy)
        return (*rgb, 1.0) if d <= r and (ring is None or d >= r - ring) else None
    return shape


def box(x0, y0, x1, y1, rgb, alpha=1.0):
    return lambda x, y: (*rgb, alpha) if x0 <= x <= x1 and y0 <= y <= y1 else None


def kind_picture(mark):
    """A round badge with the kind's mark, 90 points wide."""
    return layered(mark, disc(45, 45, 40, RED))


PHONE = layered(box(38, 62, 52, 64, RED), box(33, 25, 57, 68, WHITE))
MAIL = layered(shapes.polyline([(26, 34), (45, 50), (64, 34)], 3, RED), box(24, 32, 66, 60, WHITE))
PERSON = layered(disc(45, 36, 10, WHITE), box(29, 52, 61, 66, WHITE))
CARD = layered(box(48, 38, 62, 41, RED), box(48, 46, 62, 49, RED), disc(37, 44, 6, RED), box(24, 30, 66, 60, WHITE))


def eye(open_):
    pupil = disc(10, 10, 3, GREY if not open_ else RED)
    outline = disc(10, 10, 8, GREY if not open_ else RED, ring=1.5)
    slash = shapes.polyline([(3, 17), (17, 3)], 1.5, GREY) if not open_ else (lambda x, y: None)
    return layered(slash, pupil, outline)


def load_failed(x, y):
    cloud = layered(disc(38, 46, 16, GREY), disc(58, 40, 20, GREY), disc(74, 50, 12, GREY), box(38, 46, 74, 62, GREY))
    mark = layered(box(54, 32, 58, 50, WHITE), box(54, 54, 58, 58, WHITE))
    return layered(mark, cloud)(x, y)


def welcome(x, y):
    return layered(shapes.polyline([(36, 44), (46, 54), (66, 32)], 4, WHITE), disc(50, 44, 24, RED),
                   shapes.rounded(100, 120, 8, WHITE))(x, y)


IMAGES = {
    "reg_mobile": ((90, 90), kind_picture(PHONE)),
    "reg_email": ((90, 90), kind_picture(MAIL)),
    "reg_username": ((90, 90), kind_picture(PERSON)),
    "reg_idcard": ((90, 90), kind_picture(CARD)),
    "reg_showpassword_off": ((20, 20), eye(False)),
    "reg_showpassword_on": ((20, 20), eye(True)),
    "register_protocol_selectbox": ((18, 18), shapes.rounded(18, 18, 3, WHITE, border=GREY)),
    "register_protocol_select": ((13, 11), shapes.polyline([(1.5, 5.5), (5, 9), (11.5, 1.5)], 2, RED)),
    "btn_white_rect": ((20, 20), shapes.rounded(20, 20, 4, WHITE, border=(0xD4, 0xD3, 0xD4))),
    "btn_chakanjiexi_normal": ((20, 20), shapes.rounded(20, 20, 4, RED)),
    "btn_chakanjiexi_click": ((20, 20), shapes.rounded(20, 20, 4, tuple(int(c * 0.8) for c in RED))),
    "reg_success_new": ((100, 120), welcome),
    "Rreg_success_new_4s": ((100, 100), welcome),
    "login_bg_input": ((20, 20), shapes.rounded(20, 20, 6, LIGHT, border=(0xE0, 0xE0, 0xE0))),
    "common_load_failed": ((112, 80), load_failed),
}

def verify_code(code):
    """The picture code as the account service draws one: its digits in dark colours, each a
    little higher or lower, two thin lines across, on a pale ground, 132 x 55 as the panel shows it."""
    inks = [(0x2B, 0x4C, 0x7E), (0x7E, 0x2B, 0x3C), (0x2E, 0x6B, 0x3A), (0x5A, 0x3B, 0x7A)]
    digits = [words.text(d, 30, inks[i % len(inks)], (24 + 28 * i, 27 + (-4 if i % 2 else 4)), bold=True)
              for i, d in enumerate(code)]
    noise = [shapes.polyline([(4, 40), (60, 18), (128, 34)], 1.2, (0x88, 0x88, 0x88)),
             shapes.polyline([(6, 14), (70, 44), (126, 20)], 1.0, (0xA0, 0xA0, 0xA0))]
    return layered(*noise, *digits, shapes.solid((0xEE, 0xF1, 0xE6)))


if __name__ == "__main__":
    shapes.write_images(IMAGES)
    devserver = os.path.join(HERE, "..", "devserver", "data", "account_verifycode.png")
    with open(devserver, "wb") as out:
        out.write(shapes.render((132, 55), verify_code("2468"), 2))
