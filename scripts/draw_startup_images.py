#!/usr/bin/env python3
"""Draws the bundle images of the start-up road (launch pictures, introduction pages, sign-in
screens, main screen, project choice) and the pictures the devserver hands out under /static/.

Small icons go through the supersampled shapes of draw_screen_images.py. Full-screen pictures are
too big for that: they are painted straight into pixel rows (a vertical gradient, then discs and
bands over their bounding boxes only), so the script stays quick on a bare python3.

    scripts/draw_startup_images.py [bundle folder] [devserver static folder]
"""
import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_module_source = importlib.util.spec_from_file_location("draw_screen_images", os.path.join(HERE, "draw_screen_images.py"))
shapes = importlib.util.module_from_spec(_module_source)
_module_source.loader.exec_module(shapes)
sys.path.insert(0, HERE)
import draw_pictograms as figures  # noqa: E402

BLUE, RED, GREEN, WHITE = shapes.BLUE, shapes.RED, shapes.GREEN, shapes.WHITE
NAVY = (0x1F, 0x4E, 0x8C)
HEADER_RED = (0xE2, 0x3E, 0x2B)


class Canvas:
    """RGBA pixel rows with a few fills that touch only the pixels they cover."""

    def __init__(self, width, height, top, bottom):
        self.w, self.h = width, height
        self.rows = []
        for y in range(height):
            t = y / max(height - 1, 1)
            rgb = [round(a + (b - a) * t) for a, b in zip(top, bottom)]
            self.rows.append(bytearray(rgb + [255]) * width)

    def blend(self, x, y, rgb, alpha):
        row, i = self.rows[y], x * 4
        for k in range(3):
            row[i + k] = round(row[i + k] * (1 - alpha) + rgb[k] * alpha)

    def disc(self, cx, cy, r, rgb, alpha, ring=None):
        for y in range(max(0, int(cy - r)), min(self.h, int(cy + r) + 1)):
            for x in range(max(0, int(cx - r)), min(self.w, int(cx + r) + 1)):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                if d <= r and (ring is None or d >= r - ring):
                    self.blend(x, y, rgb, alpha)

    def rect(self, x0, y0, x1, y1, rgb, alpha):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.blend(x, y, rgb, alpha)

    def shape(self, shape, box, s):
        """Blends `shape` (a function of point coordinates, as draw_text_shapes makes them) within
        `box` (x0, y0, x1, y1 in points), each pixel from 4 x 4 samples so that edges stay smooth."""
        x0, y0, x1, y1 = (round(v * s) for v in box)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                hits = [shape((x + (i + 0.5) / 4) / s, (y + (j + 0.5) / 4) / s) for i in range(4) for j in range(4)]
                inked = [h for h in hits if h]
                if inked:
                    self.blend(x, y, inked[0][:3], inked[0][3] * len(inked) / 16)

    def png(self):
        return shapes.png_bytes(self.w, self.h, [list(r) for r in self.rows])


def backdrop(size, scale, top, bottom, motif):
    c = Canvas(round(size[0] * scale), round(size[1] * scale), top, bottom)
    motif(c, scale)
    return c.png()


def emblem(c, s):
    """The school's mark: a ring and an open book, centred a little above the middle."""
    cx, cy = c.w / 2, c.h * 0.4
    c.disc(cx, cy, 46 * s, WHITE, 0.9, ring=5 * s)
    c.rect(cx - 26 * s, cy - 14 * s, cx - 3 * s, cy + 18 * s, WHITE, 0.9)
    c.rect(cx + 3 * s, cy - 14 * s, cx + 26 * s, cy + 18 * s, WHITE, 0.9)


def waves(c, s):
    for i, alpha in enumerate((0.10, 0.07, 0.05)):
        c.disc(c.w * (0.2 + 0.35 * i), c.h * 0.95, c.w * 0.6, WHITE, alpha)


def intro(index):
    def motif(c, s):
        cx, cy = c.w / 2, c.h * 0.36
        c.disc(cx, cy, 90 * s, WHITE, 0.18)
        if index == 1:  # a stack of course cards
            for k in range(3):
                c.rect(cx - 50 * s + k * 8 * s, cy - 40 * s + k * 14 * s, cx + 50 * s - k * 8 * s,
                       cy - 26 * s + k * 14 * s, WHITE, 0.85)
        elif index == 2:  # a download arrow
            c.rect(cx - 8 * s, cy - 50 * s, cx + 8 * s, cy + 10 * s, WHITE, 0.9)
            for k in range(30):
                c.rect(cx - (30 - k) * s, cy + (10 + k) * s, cx + (30 - k) * s, cy + (11 + k) * s, WHITE, 0.9)
        else:  # two devices in sync
            c.rect(cx - 60 * s, cy - 35 * s, cx - 10 * s, cy + 45 * s, WHITE, 0.85)
            c.rect(cx + 10 * s, cy - 20 * s, cx + 55 * s, cy + 45 * s, WHITE, 0.85)
        waves(c, s)
    return motif


PHONES = {"480": (320, 480), "568": (320, 568), "667": (375, 667), "736": (414, 736)}

LAUNCH = {
    "LaunchImage.png": (PHONES["480"], 1),
    "LaunchImage@2x.png": (PHONES["480"], 2),
    "LaunchImage-700@2x.png": (PHONES["480"], 2),
    "LaunchImage-568h@2x.png": (PHONES["568"], 2),
    "LaunchImage-700-568h@2x.png": (PHONES["568"], 2),
    "LaunchImage-800-667h@2x.png": (PHONES["667"], 2),
    "LaunchImage-800-Portrait-736h@3x.png": (PHONES["736"], 3),
}


def big_images():
    out = {}
    for name, (size, scale) in LAUNCH.items():
        out[name] = backdrop(size, scale, BLUE, NAVY, emblem)
    intro_colours = [((0x3F, 0xB0, 0xF0), NAVY), ((0x52, 0xC4, 0x8A), (0x1E, 0x6E, 0x4A)), ((0xF5, 0x9E, 0x42), (0xB0, 0x4A, 0x1E))]
    for i, (top, bottom) in enumerate(intro_colours, start=1):
        for scale, suffix in ((1, ""), (2, "@2x")):
            out[f"login_introduction_{i}{suffix}.png"] = backdrop(PHONES["568"], scale, top, bottom, intro(i))
            out[f"login_introduction_iphone4_{i}{suffix}.png"] = backdrop(PHONES["480"], scale, top, bottom, intro(i))
    styles = {"": (BLUE, NAVY), "R": (RED, (0x8C, 0x1E, 0x14)), "G": (GREEN, (0x1E, 0x6E, 0x3A))}
    for letter, (top, bottom) in styles.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            out[f"{letter}login_bg-568h{suffix}.png"] = backdrop(PHONES["568"], scale, top, bottom, waves)
            out[f"{letter}login_bg{suffix}.png"] = backdrop(PHONES["480"], scale, top, bottom, waves)
    for scale, suffix in ((1, ""), (2, "@2x")):
        out[f"login_bg-568h_new{suffix}.png"] = backdrop(PHONES["568"], scale, (0x2C, 0x7B, 0xC9), (0x10, 0x2A, 0x55), waves)
        out[f"login_bg_new{suffix}.png"] = backdrop(PHONES["480"], scale, (0x2C, 0x7B, 0xC9), (0x10, 0x2A, 0x55), waves)
    return out


def logo(mark):
    def shape(x, y):
        if math.hypot(x - 40, y - 40) > 38:
            return None
        if math.hypot(x - 40, y - 40) > 34:
            return (*WHITE, 1.0)
        return (*WHITE, 1.0) if mark(x, y) else (*WHITE, 0.25)
    return shape


def book(x, y):
    return (22 <= x <= 38 or 42 <= x <= 58) and 26 <= y <= 54


def number_mark(x, y):
    return (24 <= x <= 30 and 24 <= y <= 56) or (36 <= x <= 56 and (24 <= y <= 30 or 37 <= y <= 43 or 50 <= y <= 56))


def cross(x, y):
    return shapes.near_segment(x, y, (4, 4), (12, 12)) <= 1.3 or shapes.near_segment(x, y, (12, 4), (4, 12)) <= 1.3


def circle_icon(rgb, alpha=1.0, glyph=None, size=22):
    def shape(x, y):
        r = math.hypot(x - size / 2, y - size / 2)
        if r > size / 2 - 0.5:
            return None
        if glyph and glyph(x, y):
            return (*WHITE, 1.0)
        return (*rgb, alpha)
    return shape


def sign_glyph(x, y):
    return shapes.near_segment(x, y, (8, 22), (14, 28)) <= 1.8 or shapes.near_segment(x, y, (14, 28), (26, 15)) <= 1.8


def gear(x, y):
    r = math.hypot(x - 22, y - 22)
    a = math.atan2(y - 22, x - 22)
    outer = 13 + 3 * (math.cos(8 * a) > 0)
    return (*WHITE, 1.0) if 6 <= r <= outer else None


def sign_button(alpha):
    def shape(x, y):
        if shapes.near_segment(x, y, (12, 22), (19, 29)) <= 2 or shapes.near_segment(x, y, (19, 29), (32, 14)) <= 2:
            return (*WHITE, alpha)
        r = math.hypot(x - 22, y - 22)
        return (*WHITE, alpha) if 13 <= r <= 15 else None
    return shape


def with_alpha(shape, alpha):
    def dimmed(x, y):
        c = shape(x, y)
        return None if c is None else (c[0], c[1], c[2], c[3] * alpha)
    return dimmed


def fail_face(x, y):
    r = math.hypot(x - 35, y - 35)
    if 30 <= r <= 33:
        return (*WHITE, 0.8)
    if math.hypot(x - 25, y - 28) <= 3 or math.hypot(x - 45, y - 28) <= 3:
        return (*WHITE, 0.8)
    if 12 <= math.hypot(x - 35, y - 58) <= 14 and y < 50:
        return (*WHITE, 0.8)
    return None


def clock(x, y):
    r = math.hypot(x - 21, y - 21)
    if 17 <= r <= 20 or shapes.near_segment(x, y, (21, 21), (21, 9)) <= 1.5 or shapes.near_segment(x, y, (21, 21), (30, 25)) <= 1.5:
        return (*WHITE, 1.0)
    return None


def star(x, y):
    a = math.atan2(y - 21, x - 21)
    r = math.hypot(x - 21, y - 21)
    edge = 8 + 11 * (0.5 + 0.5 * math.cos(5 * (a + math.pi / 2)))
    return (*WHITE, 1.0) if r <= edge else None


def check_mark(selected):
    def shape(x, y):
        r = math.hypot(x - 15, y - 15)
        if r > 14:
            return None
        if selected:
            if shapes.near_segment(x, y, (8, 15), (13, 20)) <= 1.8 or shapes.near_segment(x, y, (13, 20), (22, 10)) <= 1.8:
                return (*WHITE, 1.0)
            return (*HEADER_RED, 1.0)
        return (0xCC, 0xCC, 0xCC, 1.0) if r >= 12.5 else None
    return shape


def button(rgb):
    return shapes.rounded(40, 44, 5, rgb)


def outline_button(alpha):
    return shapes.rounded(40, 44, 5, (255, 255, 255), 0.15 * alpha, border=(255, 255, 255))


ICONS = {
    "login_logo": ((80, 80), logo(book)),
    # The sign-in's "其他系统" button: other places to sign in from, in the colour of its button.
    "login_otherSystem": ((38, 38), circle_icon((0x3C, 0xB3, 0x71), glyph=figures.grid(38), size=38)),
    "login_logo37": ((80, 80), logo(number_mark)),
    "login_btn_green_normal": ((40, 44), button((0x3C, 0xB3, 0x71))),
    "login_btn_green_click": ((40, 44), button((0x2E, 0x8B, 0x57))),
    "Rlogin_btn_green_normal": ((40, 44), button(RED)),
    "Rlogin_btn_green_click": ((40, 44), button((0xA8, 0x2A, 0x1C))),
    "Glogin_btn_green_normal": ((40, 44), button(GREEN)),
    "Glogin_btn_green_click": ((40, 44), button((0x2C, 0x80, 0x3C))),
    "login_notlogin": ((40, 44), button((0xB8, 0xB8, 0xB8))),
    "login_vistNormal": ((40, 44), outline_button(1.0)),
    "login_vistClick": ((40, 44), outline_button(2.0)),
    "login_clearBtn": ((16, 16), circle_icon((0xB0, 0xB0, 0xB0), glyph=cross, size=16)),
    "login_clearBtnClick": ((16, 16), circle_icon((0x80, 0x80, 0x80), glyph=cross, size=16)),
    "separator": ((4, 1), shapes.solid((0xDB, 0xDB, 0xDB))),
    "main_sign_normal": ((44, 44), sign_button(1.0)),
    "main_sign_click": ((44, 44), sign_button(0.5)),
    "main_sign_remind_circle": ((10, 10), circle_icon((0xFF, 0xC1, 0x07), size=10)),
    "Rmain_sign_remind_circle": ((10, 10), circle_icon((0xFF, 0xE0, 0x40), size=10)),
    "Gmain_sign_remind_circle": ((10, 10), circle_icon((0xFF, 0x8A, 0x00), size=10)),
    "main_setting_normal": ((44, 44), gear),
    "main_setting_click": ((44, 44), with_alpha(gear, 0.5)),
    "main_arrow": ((15, 15), shapes.polyline([(5, 2), (11, 7.5), (5, 13)], 2, WHITE)),
    "main_arrowClick": ((15, 15), shapes.polyline([(5, 2), (11, 7.5), (5, 13)], 2, WHITE, 0.5)),
    "main_task_loadFail": ((70, 70), fail_face),
    "setting_learn_normal": ((30, 30), check_mark(False)),
    "setting_learn_select": ((30, 30), check_mark(True)),
}

# Named with their scale already ("main_time@2x.png" is what the header loads).
SCALED_ICONS = {"main_time@2x": ((42, 42), clock), "main_score@2x": ((42, 42), star)}

# Each module's colour and the figure it stands for, in white.
MODULES = {"study": (BLUE, figures.book), "party": (RED, figures.flag), "hometown": (GREEN, figures.house),
           "discuss": ((0x8E, 0x44, 0xAD), figures.bubbles), "topic": ((0x95, 0xA5, 0xA6), figures.star),
           "rank": ((0xF3, 0x9C, 0x12), figures.podium), "news": ((0x16, 0xA0, 0x85), figures.page),
           "notice": ((0xE6, 0x7E, 0x22), figures.megaphone)}


def module_icon(rgb, figure):
    tile, mark = shapes.rounded(60, 60, 14, rgb), figure(60)
    return lambda x, y: (*WHITE, 1.0) if tile(x, y) and mark(x, y) else tile(x, y)


def weather_sunny():
    ray = figures.sun(40)
    return lambda x, y: (0xFF, 0xC1, 0x07, 1.0) if ray(x, y) else None


def weather_cloudy():
    """A grey cloud in front of a sun."""
    behind, front = figures.sun(28), figures.cloud(40, cx=0.48, cy=0.6, scale=1.1)

    def shape(x, y):
        if front(x, y):
            return (0xBD, 0xC3, 0xC7, 1.0)
        return (0xFF, 0xC1, 0x07, 1.0) if behind(x - 11, y - 1) else None
    return shape


AGREEMENT = """<html><head><meta charset="utf-8"><title>用户协议</title></head>
<body><h3>用户协议</h3><p>欢迎使用网络培训学院。使用本应用即表示您同意遵守培训纪律，妥善保管账号与密码。</p>
<p>学习记录将同步到培训服务器，用于学时统计与排行。</p></body></html>
"""


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    static = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "devserver", "data", "static")
    os.makedirs(bundle, exist_ok=True)
    os.makedirs(static, exist_ok=True)
    count = 0
    for name, data in sorted(big_images().items()):
        write(os.path.join(bundle, name), data)
        count += 1
    for name, (size, shape) in sorted(ICONS.items()):
        for scale, suffix in ((1, ""), (2, "@2x")):
            write(os.path.join(bundle, f"{name}{suffix}.png"), shapes.render(size, shape, scale))
            count += 1
    for name, (size, shape) in SCALED_ICONS.items():
        write(os.path.join(bundle, f"{name}.png"), shapes.render(size, shape, 2))
        count += 1
    for name, (rgb, figure) in MODULES.items():
        write(os.path.join(static, f"module_{name}.png"), shapes.render((60, 60), module_icon(rgb, figure), 2))
    write(os.path.join(static, "weather_sunny.png"), shapes.render((40, 40), weather_sunny(), 2))
    write(os.path.join(static, "weather_cloudy.png"), shapes.render((40, 40), weather_cloudy(), 2))
    write(os.path.join(static, "user_logo.png"), shapes.render((60, 60), circle_icon(BLUE, glyph=figures.person(60), size=60), 2))
    write(os.path.join(static, "agreement.html"), AGREEMENT.encode("utf-8"))
    print(f"{count} bundle images and {len(MODULES) + 3} served pictures written")


if __name__ == "__main__":
    main()
