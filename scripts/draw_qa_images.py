#!/usr/bin/env python3
"""Draws the images of the course questions and notes: the white submit spinner, the empty-notes
picture, the add button, the edit and delete icons with their pressed forms and the row
separator into bundle/, and the sample head images that devserver serves under /img/qa/.

Uses the shape helpers of draw_screen_images.py (zlib only).

    scripts/draw_qa_images.py [bundle folder] [devserver image folder]
"""
import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_module_source = importlib.util.spec_from_file_location("draw_screen_images", os.path.join(HERE, "draw_screen_images.py"))
base = importlib.util.module_from_spec(_module_source)
_module_source.loader.exec_module(base)

GREY = (0x99, 0x99, 0x99)
DARK = (0x33, 0x33, 0x33)



def white_spinner(x, y):
    dx, dy = x - 10, y - 10
    r = math.hypot(dx, dy)
    if r < 6 or r > 9:
        return None
    angle = (math.atan2(dy, dx) + math.pi) / (2 * math.pi)
    return (255, 255, 255, 0.25 + 0.75 * angle)


def add_button(rgb):
    def shape(x, y):
        r = math.hypot(x - 22, y - 22)
        if r > 21:
            return None
        if (abs(x - 22) < 2 and abs(y - 22) < 10) or (abs(y - 22) < 2 and abs(x - 22) < 10):
            return (255, 255, 255, 1.0)
        return rgb + (1.0,)
    return shape


def pencil(rgb):
    return base.polyline([(3, 13), (13, 3), (15, 5), (5, 15), (3, 13)], 1.6, rgb)


def bin_icon(rgb):
    return base.polyline([(2, 4), (14, 4), (12, 15), (4, 15), (2, 4), (6, 4), (6, 2), (10, 2), (10, 4)], 1.6, rgb)


def empty_notes(x, y):
    page = base.rounded(80, 90, 6, (0xF0, 0xF0, 0xF0), border=(0xCC, 0xCC, 0xCC))(x, y)
    for row in (25, 40, 55, 70):
        if 15 < x < 65 and abs(y - row) < 1.5:
            return (0xCC, 0xCC, 0xCC, 1.0)
    return page


def head(rgb):
    def shape(x, y):
        if math.hypot(x - 20, y - 20) > 20:
            return None
        if math.hypot(x - 20, y - 15) < 7 or (y > 25 and math.hypot(x - 20, y - 40) < 14):
            return (255, 255, 255, 1.0)
        return rgb + (1.0,)
    return shape


BUNDLE = {
    "common-top-loadingWhite": ((20, 20), white_spinner),
    "myNote_null": ((80, 90), empty_notes),
    "course_note_add": ((44, 44), add_button(base.BLUE)),
    "course_note_add_h": ((44, 44), add_button(tuple(int(c * 0.8) for c in base.BLUE))),
    "course_question_edit": ((16, 16), pencil(GREY)),
    "course_question_edit_h": ((16, 16), pencil(DARK)),
    "course_question_delete": ((16, 16), bin_icon(GREY)),
    "course_question_delete_h": ((16, 16), bin_icon(DARK)),
}

HEADS = {
    "learner": ((40, 40), head(base.BLUE)),
    "zhangsan": ((40, 40), head(base.GREEN)),
    "teacher": ((40, 40), head(base.RED)),
}


def write(folder, images, scales):
    os.makedirs(folder, exist_ok=True)
    for name, (size, shape) in sorted(images.items()):
        for scale, suffix in scales:
            with open(os.path.join(folder, f"{name}{suffix}.png"), "wb") as out:
                out.write(base.render(size, shape, scale))


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    heads = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "devserver", "data", "qa_images")
    write(bundle, BUNDLE, ((1, ""), (2, "@2x")))
    write(heads, HEADS, ((2, ""),))
    print(f"{len(BUNDLE) * 2} bundle images and {len(HEADS)} head images written")


if __name__ == "__main__":
    main()
