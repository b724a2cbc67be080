#!/usr/bin/env python3
"""Draws the images of the document reader's bars into bundle/ (the header's note and question icons
are the answering screens'): the reading-progress icon, the footer's slider tracks, thumbs,
key-point marker and full-screen switch, the image-group reader's rotate button and the failure
mark of a picture that could not be loaded, the reading-progress window's band and rings, the
portrait alert's band and buttons, the player alert's card, and the download screen's document
logo and progress bar.

Uses the shape helpers of draw_screen_images.py (zlib only).

    scripts/draw_reader_images.py [bundle folder]
"""
import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_module_source = importlib.util.spec_from_file_location("draw_screen_images", os.path.join(HERE, "draw_screen_images.py"))
base = importlib.util.module_from_spec(_module_source)
_module_source.loader.exec_module(base)

WHITE = (0xFF, 0xFF, 0xFF)
ORANGE = (0xF6, 0x71, 0x0F)
GREY = (0x88, 0x88, 0x88)


def ring(size, thickness, rgb, alpha=1.0):
    def shape(x, y):
        r = math.hypot(x - size / 2, y - size / 2)
        return (*rgb, alpha) if size / 2 - thickness <= r <= size / 2 else None
    return shape


def progress_icon(x, y):
    outer = ring(22, 2, WHITE)(x, y)
    if outer:
        return outer
    if math.hypot(x - 11, y - 11) < 8 and x >= 11 and y <= 11:
        return (*ORANGE, 1.0)
    return None


def thumb(rgb, size):
    def shape(x, y):
        r = math.hypot(x - size / 2, y - size / 2)
        if r > size / 2:
            return None
        return (*rgb, 1.0) if r > size / 2 - 2 else (*WHITE, 1.0)
    return shape


def switch(expand):
    # Four corner marks, pointing out (full screen) or in (back to the strip).
    marks = []
    for cx, cy, sx, sy in ((8, 8, 1, 1), (42, 8, -1, 1), (8, 32, 1, -1), (42, 32, -1, -1)):
        if expand:
            marks.append(base.polyline([(cx, cy + 6 * sy), (cx, cy), (cx + 6 * sx, cy)], 1.8, WHITE))
        else:
            ix, iy = cx + 6 * sx, cy + 6 * sy
            marks.append(base.polyline([(ix, cy), (ix, iy), (cx, iy)], 1.8, WHITE))
    return lambda x, y: next((m(x, y) for m in marks if m(x, y)), None)


def document_logo(x, y):
    """A page with a folded corner and three lines of text, an arrow down under it."""
    arrow = base.layered(base.polyline([(40, 52), (40, 74)], 4, ORANGE), base.polyline([(31, 66), (40, 75), (49, 66)], 4, ORANGE))
    page = base.layered(*[base.polyline([(24, y0), (50, y0)], 3, (0xCC, 0xCC, 0xCC)) for y0 in (18, 28, 38)])
    if arrow(x, y):
        return arrow(x, y)
    if page(x, y):
        return page(x, y)
    if 14 <= x <= 66 and 4 <= y <= 50 and not (x > 54 and y < 16 and x - 54 > y - 4):
        edge = x < 15.5 or x > 64.5 or y < 5.5 or y > 48.5
        return (*((0xBB, 0xBB, 0xBB) if edge else WHITE), 1.0)
    return None


def rotate_icon(rgb):
    """A three-quarter ring turning counter-clockwise, its arrow head at the top."""
    def shape(x, y):
        r = math.hypot(x - 11, y - 12)
        angle = math.degrees(math.atan2(y - 12, x - 11)) % 360
        if 6 <= r <= 8.5 and not (250 <= angle <= 320):
            return (*rgb, 1.0)
        if 1 <= x <= 11 and 1 <= y <= 9 and (x - 1) + (y - 1) <= 10 and y - 1 >= (11 - x) - 6:
            return (*rgb, 1.0) if x >= 5 else None
        return None
    return shape


def failure_mark(x, y):
    """A grey picture frame with a cross: the picture could not be had."""
    frame = base.rounded(60, 48, 4, GREY, 1.0)(x, y)
    if not frame:
        return None
    if 3 <= x <= 57 and 3 <= y <= 45:
        cross = base.polyline([(18, 10), (42, 38)], 3, GREY)(x, y) or base.polyline([(42, 10), (18, 38)], 3, GREY)(x, y)
        return cross or (0x22, 0x22, 0x22, 1.0)
    return frame


BUNDLE = {
    "document_read_total_progress": ((22, 22), progress_icon),
    "video_thumb.png": ((16, 16), thumb(ORANGE, 16)),
    "video_thumb2.png": ((20, 20), thumb(ORANGE, 20)),
    "video_study.png": ((10, 10), ring(10, 5, (0x2C, 0xA8, 0xE8))),
    "video_switch2": ((50, 40), switch(True)),
    "video_switch": ((50, 40), switch(False)),
    "document_read_background": ((270, 70), base.solid(ORANGE)),
    "document_window_progress": ((120, 120), ring(120, 24, (0xDD, 0xDD, 0xDD))),
    "document_window_progress_real": ((120, 120), ring(120, 24, (0xFF, 0x8D, 0x14))),
    "video_answer_bg.png": ((272, 150), base.rounded(272, 150, 8, (0x22, 0x22, 0x22), 0.95)),
    "video_portrait_tip_bg": ((20, 60), base.solid((0x00, 0x00, 0x00), 0.6)),
    "document_download_logo": ((80, 80), document_logo),
    "download_progress_bg": ((10, 6), base.rounded(10, 6, 3, (0xDD, 0xDD, 0xDD))),
    "download_progress_orange": ((10, 6), base.rounded(10, 6, 3, (0xFF, 0x8D, 0x14))),
    "btn_orange": ((20, 36), base.rounded(20, 36, 6, (0xFF, 0x8D, 0x14))),
    "btn_orange_hover": ((20, 36), base.rounded(20, 36, 6, (0xE0, 0x76, 0x08))),
    "btn_border_orgen_normal": ((20, 36), base.rounded(20, 36, 6, (0x11, 0x11, 0x11), 0.0, border=(0xFF, 0x8D, 0x14))),
    "imageReader_Rotate_normal": ((22, 22), rotate_icon(WHITE)),
    "imageReader_Rotate_click": ((22, 22), rotate_icon(ORANGE)),
    "imageReader_ImageError": ((60, 48), failure_mark),
    "btn_border_orgen_click": ((20, 36), base.rounded(20, 36, 6, (0xFF, 0x8D, 0x14), 0.2, border=(0xFF, 0x8D, 0x14))),
}


def write(folder, images, scales):
    os.makedirs(folder, exist_ok=True)
    for name, (size, shape) in sorted(images.items()):
        for scale, suffix in scales:
            stem = name[:-4] if name.endswith(".png") else name
            with open(os.path.join(folder, f"{stem}{suffix}.png"), "wb") as out:
                out.write(base.render(size, shape, scale))


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    write(bundle, BUNDLE, ((1, ""), (2, "@2x")))
    print(f"{len(BUNDLE) * 2} bundle images written")


if __name__ == "__main__":
    main()
