#!/usr/bin/env python3
"""Draws the bundle images of the screen foundation (bar, overlays, tips, dialogs).

Each image is written at scale 1 ("name.png") and scale 2 ("name@2x.png") into bundle/, from a
shape function over point coordinates sampled at pixel centres (4 x 4 supersampling). Only zlib
is used, so the script runs on a bare python3. Sizes are chosen where frames depend on them:
the spinner is 20 x 20 points, the bar divider 2 x 44, the dialog panel 40 x 150.

    scripts/draw_screen_images.py [bundle folder]
"""
import math
import os
import struct
import sys
import zlib

BLUE = (0x39, 0xA5, 0xEC)
RED = (0xE2, 0x3E, 0x2B)
GREEN = (0x42, 0xB2, 0x55)
WHITE = (255, 255, 255)


def png_bytes(width, height, rows):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = b"".join(b"\x00" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def render(size, shape, scale):
    """shape(x, y) -> (r, g, b, a) with a in 0..1, or None for transparent."""
    w, h = round(size[0] * scale), round(size[1] * scale)
    samples = 4
    rows = []
    for py in range(h):
        row = []
        for px in range(w):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(samples):
                for sx in range(samples):
                    x = (px + (sx + 0.5) / samples) / scale
                    y = (py + (sy + 0.5) / samples) / scale
                    c = shape(x, y)
                    if c is None:
                        continue
                    a = c[3]
                    acc[0] += c[0] * a
                    acc[1] += c[1] * a
                    acc[2] += c[2] * a
                    acc[3] += a
            n = samples * samples
            alpha = acc[3] / n
            if alpha <= 0:
                row += [0, 0, 0, 0]
            else:
                row += [round(acc[0] / acc[3]), round(acc[1] / acc[3]), round(acc[2] / acc[3]), round(alpha * 255)]
        rows.append(row)
    return png_bytes(w, h, rows)


def solid(rgb, alpha=1.0):
    return lambda x, y: (*rgb, alpha)


def rounded(width, height, radius, rgb, alpha=1.0, border=None):
    def shape(x, y):
        dx = max(radius - x, 0, x - (width - radius))
        dy = max(radius - y, 0, y - (height - radius))
        if dx * dx + dy * dy > radius * radius:
            return None
        if border and (dx * dx + dy * dy > (radius - 1) ** 2 or x < 1 or y < 1 or x > width - 1 or y > height - 1):
            return (*border, alpha)
        return (*rgb, alpha)
    return shape


def layered(*parts):
    """The first part that covers a point wins."""
    def shape(x, y):
        for part in parts:
            c = part(x, y)
            if c is not None:
                return c
        return None
    return shape


def box(x0, y0, x1, y1, rgb, alpha=1.0):
    return lambda x, y: (*rgb, alpha) if x0 <= x <= x1 and y0 <= y <= y1 else None


def near_segment(x, y, a, b):
    (ax, ay), (bx, by) = a, b
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(x - (ax + t * vx), y - (ay + t * vy))


def polyline(points, thickness, rgb, alpha=1.0):
    def shape(x, y):
        d = min(near_segment(x, y, points[i], points[i + 1]) for i in range(len(points) - 1))
        return (*rgb, alpha) if d <= thickness / 2 else None
    return shape


def success_icon(x, y):
    centre = 18.5
    r = math.hypot(x - centre, y - centre)
    if r > 17.5:
        return None
    if near_segment(x, y, (10, 19), (16, 25)) <= 1.6 or near_segment(x, y, (16, 25), (27, 12)) <= 1.6:
        return (*WHITE, 1.0)
    return (*GREEN, 1.0)


def spinner(x, y):
    r = math.hypot(x - 10, y - 10)
    if not 6.5 <= r <= 9.5:
        return None
    angle = (math.atan2(y - 10, x - 10) + math.pi) / (2 * math.pi)
    return (*BLUE, 0.15 + 0.85 * angle)


def bar_background(rgb):
    # A tile one pattern step wide; a faint line at the bottom edge separates bar and content.
    return lambda x, y: (*(tuple(int(c * 0.85) for c in rgb) if y >= 63 else rgb), 1.0)


def divider(x, y):
    return (0, 0, 0, 0.18) if x < 1 else (*WHITE, 0.25)


IMAGES = {
    "tip_success": ((37, 37), success_icon),
    "nav_bg_blue": ((2, 64), bar_background(BLUE)),
    "Rnav_bg_blue": ((2, 64), bar_background(RED)),
    "Gnav_bg_blue": ((2, 64), bar_background(GREEN)),
    "nav_back": ((12, 20), polyline([(10, 2), (2, 10), (10, 18)], 2.5, WHITE)),
    "nav_back_hover": ((12, 20), polyline([(10, 2), (2, 10), (10, 18)], 2.5, WHITE, 0.3)),
    "title_left_hover1": ((45, 44), solid(WHITE, 0.15)),
    "title_div_right": ((2, 44), divider),
    "common_bg_e2": ((10, 10), solid((0xE2, 0xE2, 0xE2))),
    "common-loadingBlue": ((20, 20), spinner),
    "alter_bg": ((40, 150), rounded(40, 150, 8, WHITE, border=(0xC1, 0xC1, 0xC1))),
    "alter_btn1": ((20, 40), rounded(20, 40, 5, BLUE)),
    "alter_btn1_hover": ((20, 40), rounded(20, 40, 5, tuple(int(c * 0.8) for c in BLUE))),
    "alter_btn2": ((20, 40), rounded(20, 40, 5, (0xF2, 0xF2, 0xF2), border=(0xC8, 0xC8, 0xC8))),
    "alter_btn2_hover": ((20, 40), rounded(20, 40, 5, (0xD8, 0xD8, 0xD8), border=(0xB0, 0xB0, 0xB0))),
    "theme_progress": ((6, 10), rounded(6, 10, 3, BLUE)),
    "train_progress_gray": ((6, 10), rounded(6, 10, 3, (0xCC, 0xCC, 0xCC))),
}


def write_images(images):
    """Writes every image at scale 1 and 2 into the folder given on the command line (bundle/)."""
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "bundle")
    os.makedirs(folder, exist_ok=True)
    for name, (size, shape) in sorted(images.items()):
        for scale, suffix in ((1, ""), (2, "@2x")):
            with open(os.path.join(folder, f"{name}{suffix}.png"), "wb") as out:
                out.write(render(size, shape, scale))
    print(f"{len(images) * 2} images written to {os.path.normpath(folder)}")


def main():
    write_images(IMAGES)


if __name__ == "__main__":
    main()
