#!/usr/bin/env python3
"""Draws the images of the course questions and notes: the white submit spinner, the empty-notes
picture, the add button, the edit and delete icons with their pressed forms and the row
separator; the question lists' and detail screens' badges, buttons, menus, bars and empty
pictures, the note page's bottom bar and buttons and the placeholder head image into bundle/;
and the sample head images that devserver serves under /img/qa/.

Uses the shape helpers of draw_screen_images.py; the badges' words ("推荐", "师", "问") are set by
draw_text_shapes.py.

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
sys.path.insert(0, HERE)
import draw_text_shapes as words  # noqa: E402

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


ORANGE = (0xFF, 0x9B, 0x29)
LIGHT = (0xF5, 0xF5, 0xF5)


def layered(*shapes):
    def shape(x, y):
        for one in shapes:
            pixel = one(x, y)
            if pixel:
                return pixel
        return None
    return shape


def circle(cx, cy, r, rgb, alpha=1.0):
    return lambda x, y: (*rgb, alpha) if math.hypot(x - cx, y - cy) <= r else None


def bubble(width, height, rgb, alpha=1.0, border=None):
    body = base.rounded(width, height * 0.8, min(width, height) * 0.2, rgb, alpha, border)
    tail = base.polyline([(width * 0.25, height * 0.78), (width * 0.3, height * 0.98), (width * 0.45, height * 0.78)],
                         max(1.5, width / 20), border or rgb, alpha)
    return layered(tail, body)


def reply_button(rgb):
    return layered(base.polyline([(14, 30), (28, 16), (31, 19), (17, 33), (14, 30)], 2.2, base.WHITE),
                   circle(22, 22, 21, rgb))


def chevron(points, rgb):
    return base.polyline(points, 1.6, rgb)


def icon_on_round(rgb, icon, size):
    return layered(icon, circle(size / 2, size / 2, size / 2 - 1, rgb))


def note_button(rgb, icon):
    return layered(icon, base.rounded(60, 36, 6, rgb))


def footer_bar(rgb, line):
    return lambda x, y: (*line, 1.0) if y < 1 else (*rgb, 1.0)


def shifted(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


BUNDLE = {
    "common-top-loadingWhite": ((20, 20), white_spinner),
    "myNote_null": ((80, 90), empty_notes),
    "course_note_add": ((44, 44), add_button(base.BLUE)),
    "course_note_add_h": ((44, 44), add_button(tuple(int(c * 0.8) for c in base.BLUE))),
    "course_question_edit": ((16, 16), pencil(GREY)),
    "course_question_edit_h": ((16, 16), pencil(DARK)),
    "course_question_delete": ((16, 16), bin_icon(GREY)),
    "course_question_delete_h": ((16, 16), bin_icon(DARK)),
    "discuss_empty.png": ((80, 80), bubble(80, 80, (0xF0, 0xF0, 0xF0), border=(0xCC, 0xCC, 0xCC))),
    "QA-NoQa.png": ((80, 80), bubble(80, 80, (0xF0, 0xF0, 0xF0), border=(0xCC, 0xCC, 0xCC))),
    "course_question_detail_reply": ((44, 44), reply_button(base.BLUE)),
    "course_question_detail_reply_h": ((44, 44), reply_button(tuple(int(c * 0.8) for c in base.BLUE))),
    "course_question_count": ((43, 20), bubble(43, 20, base.BLUE)),
    "course_question_count_zero": ((43, 20), bubble(43, 20, (0xCC, 0xCC, 0xCC))),
    "course_question_recommand": ((25, 20), base.layered(words.fitted("推荐", base.WHITE, (2.5, 5, 22.5, 15), most=10),
                                                        base.rounded(25, 20, 4, base.RED))),
    "answer_nav_qa_normal": ((24, 24), bubble(24, 24, base.WHITE)),
    "answer_nav_qa_click": ((24, 24), bubble(24, 24, base.WHITE, 0.5)),
    "QA-detail-teacher.png": ((12, 12), base.layered(words.text("师", 8, base.WHITE, (6, 6), bold=True),
                                                     circle(6, 6, 5.5, base.RED))),
    "QA-detail-showAll": ((8, 6), chevron([(1, 1), (4, 5), (7, 1)], base.BLUE)),
    "QA-detail-showBack": ((8, 6), chevron([(1, 5), (4, 1), (7, 5)], base.BLUE)),
    "QA-list-myQuestion": ((16, 16), base.layered(words.text("问", 11, base.WHITE, (8, 8), bold=True),
                                                  base.rounded(16, 16, 3, ORANGE))),
    "QA-list-answer": ((14, 12), bubble(14, 12, (0xFF, 0xFF, 0xFF), border=GREY)),
    "QA-detail-leftDirect": ((8, 12), chevron([(7, 1), (2, 6), (7, 11)], GREY)),
    "QA-detail-IWillAnswerNormal": ((18, 18), shifted(pencil(base.WHITE), 1, 1)),
    "QA-detail-IWillAnswerPress": ((18, 18), shifted(pencil((0xB0, 0xDB, 0xF7)), 1, 1)),
    "QA-detail-footerBG": ((320, 44), base.solid(base.BLUE)),
    "common-FooterBG": ((320, 50), footer_bar(LIGHT, (0xCA, 0xCA, 0xCA))),
    "QA-detail-PopupMenuBG": ((40, 40), base.solid((0x33, 0x33, 0x33), 0.85)),
    "QA-detail-delete": ((44, 44), icon_on_round(base.RED, shifted(bin_icon(base.WHITE), 14, 13), 44)),
    "QA-detail-edit": ((44, 44), icon_on_round(base.BLUE, shifted(pencil(base.WHITE), 13, 13), 44)),
    "note-detail-EditNormal": ((60, 36), note_button(base.BLUE, shifted(pencil(base.WHITE), 22, 9))),
    "note-detail-EditPress": ((60, 36), note_button(tuple(int(c * 0.8) for c in base.BLUE), shifted(pencil(base.WHITE), 22, 9))),
    "note-detail-deleteNormal": ((60, 36), note_button(base.RED, shifted(bin_icon(base.WHITE), 22, 9))),
    "note-detail-deletePress": ((60, 36), note_button(tuple(int(c * 0.8) for c in base.RED), shifted(bin_icon(base.WHITE), 22, 9))),
    "common_userPic_defult": ((40, 40), head((0xBB, 0xBB, 0xBB))),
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
            stem = name[:-4] if name.endswith(".png") else name
            with open(os.path.join(folder, f"{stem}{suffix}.png"), "wb") as out:
                out.write(base.render(size, shape, scale))


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    heads = sys.argv[2] if len(sys.argv) > 2 else os.path.join(HERE, "..", "devserver", "data", "qa_images")
    write(bundle, BUNDLE, ((1, ""), (2, "@2x")))
    write(heads, HEADS, ((2, ""),))
    print(f"{len(BUNDLE) * 2} bundle images and {len(HEADS)} head images written")


if __name__ == "__main__":
    main()
