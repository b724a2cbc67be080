#!/usr/bin/env python3
"""Draws the bundle images of the exercise screens that the bundle lacks: the answering screen's
bar and footer icons ("answer_nav_…", "answer_footer_…"), the result stamps of the number strip
("answer_explain_…"), every look of a question-card cell ("tika_…", plain, pressed and current),
the result screen's and the practice panel's buttons, the panel's type pictures and spinner, its
rate circle and background, the rings' arc pictures, the swipe guide's arrows, and the preparation
screen's description background, button band and best-result picture.

Plain shapes at scale 1 and 2, written with the helpers of draw_screen_images.py; an image the
bundle already holds is left as it is.

    scripts/draw_answer_images.py [bundle folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_question_images import boxed, ring  # noqa: E402
from draw_screen_images import BLUE, polyline, rounded, solid, write_images  # noqa: E402

WHITE = (255, 255, 255)
GREY = (0x99, 0x99, 0x99)
LIGHT = (0xDD, 0xDD, 0xDD)
GREEN = (0x59, 0xAB, 0x3C)
RED = (0xF1, 0x59, 0x59)
ORANGE = (0xFF, 0x8D, 0x14)


def layered(*shapes):
    """The first shape that covers a point wins."""
    def shape(x, y):
        for s in shapes:
            pixel = s(x, y)
            if pixel:
                return pixel
        return None
    return shape


def offset(shape, dx, dy):
    return lambda x, y: shape(x - dx, y - dy)


def cell(rgb, filled, current):
    """A 33-point card cell: a filled or outlined disc, the current one inside an orange ring."""
    disc = ring(33 if not current else 27, rgb, filled)
    if not current:
        return disc
    return layered(offset(disc, 3, 3), ring(33, ORANGE, False, None))


def lines_icon(rgb, size=22):
    return layered(*[polyline([(4, y), (size - 4, y)], 2, rgb) for y in (6, 11, 16)])


def info_icon(rgb):
    return layered(polyline([(11, 9), (11, 17)], 2.5, rgb), polyline([(11, 5), (11, 5.5)], 2.5, rgb), ring(22, rgb, False, None))


def note_icon(rgb):
    return layered(polyline([(5, 17), (17, 5)], 2.5, rgb), polyline([(4, 19), (18, 19)], 1.5, rgb))


def talk_icon(rgb):
    return layered(rounded(18, 13, 4, rgb), polyline([(6, 13), (4, 18), (10, 13)], 2, rgb))


def arrows(rgb):
    return layered(polyline([(4, 20), (14, 12), (4, 4)], 3, rgb), polyline([(76, 20), (66, 12), (76, 4)], 3, rgb),
                   polyline([(22, 12), (58, 12)], 2, rgb))


def button(rgb, alpha=1.0, border=None):
    return rounded(120, 36, 6, rgb, alpha, border)


def outlined(alpha):
    edge = rounded(120, 36, 6, WHITE, alpha)

    def shape(x, y):
        if edge(x, y) is None:
            return None
        inner = 1.5 <= x <= 118.5 and 1.5 <= y <= 34.5
        return (*WHITE, 0.15 * alpha) if inner else (*WHITE, alpha)
    return shape


def arc_picture():
    """What the rings draw along their arc: an even light green."""
    return solid((0xA8, 0xE6, 0x8A))


def button_band(x, y):
    """White under the buttons, a light line along the top."""
    return (*(LIGHT if y < 1 else WHITE), 1.0)


def rate_picture():
    """Three rising bars."""
    return layered(*[offset(rounded(6, h, 2, BLUE), 4 + 8 * i, 26 - h) for i, h in enumerate((10, 16, 22))])


def gradient_background(x, y):
    t = min(1.0, max(0.0, y / 200))
    return (int(0x2B + 0x20 * t), int(0x5D + 0x30 * t), int(0x8C + 0x30 * t), 1.0)


def spinner_ring(x, y):
    pixel = ring(30, WHITE, False, None)(x, y)
    if pixel and y > 15:
        return (*WHITE, 0.35)
    return pixel


IMAGES = {
    "answer_nav_tika": ((22, 22), lines_icon(WHITE)),
    "answer_nav_tika_hover": ((22, 22), lines_icon(LIGHT)),
    "answer_nav_note_normal": ((22, 22), note_icon(WHITE)),
    "answer_nav_note_click": ((22, 22), note_icon(LIGHT)),
    "answer_nav_qa_normal": ((22, 22), talk_icon(WHITE)),
    "answer_nav_qa_click": ((22, 22), talk_icon(LIGHT)),
    "answer_footer_white": ((10, 49), solid(WHITE)),
    "answer_footer_tika_normal": ((22, 22), lines_icon(BLUE)),
    "answer_footer_tika_click": ((22, 22), lines_icon(GREY)),
    "answer_footer_info_normal": ((22, 22), info_icon(BLUE)),
    "answer_footer_info_click": ((22, 22), info_icon(GREY)),
    "answer_footer_tika_white_normal": ((22, 22), lines_icon(WHITE)),
    "answer_footer_tika_white_click": ((22, 22), lines_icon(LIGHT)),
    "answer_footer_pan": ((24, 24), layered(polyline([(15, 5), (8, 12), (15, 19)], 3, WHITE))),
    "answer_explain_correct": ((30, 30), layered(polyline([(8, 15), (13, 21), (23, 9)], 3, GREEN), ring(30, GREEN, False, None))),
    "answer_explain_error": ((30, 30), layered(polyline([(10, 10), (20, 20)], 3, RED), polyline([(20, 10), (10, 20)], 3, RED),
                                               ring(30, RED, False, None))),
    "tika_undo": ((33, 33), ring(33, LIGHT, False)),
    "tika_undo_normal": ((33, 33), cell(LIGHT, False, False)),
    "tika_undo_click": ((33, 33), cell(GREY, False, False)),
    "tika_current_normal": ((33, 33), cell(LIGHT, False, True)),
    "tika_current_click": ((33, 33), cell(GREY, False, True)),
    "tika_yida_normal": ((33, 33), cell(BLUE, True, False)),
    "tika_yida_click": ((33, 33), cell(GREY, True, False)),
    "tika_current_yida": ((33, 33), cell(BLUE, True, True)),
    "tika_current_yida_click": ((33, 33), cell(GREY, True, True)),
    "tika_dui_normal": ((33, 33), cell(GREEN, True, False)),
    "tika_dui_click": ((33, 33), cell(GREY, True, False)),
    "tika_dui_current_normal": ((33, 33), cell(GREEN, True, True)),
    "tika_dui_current_click": ((33, 33), cell(GREY, True, True)),
    "tika_cuo_normal": ((33, 33), cell(RED, True, False)),
    "tika_cuo_click": ((33, 33), cell(GREY, True, False)),
    "tika_cuo_current_normal": ((33, 33), cell(RED, True, True)),
    "tika_cuo_current_click": ((33, 33), cell(GREY, True, True)),
    "btn_white_rect": ((120, 36), button(WHITE, 1.0, LIGHT)),
    "btn_white_rect_hover": ((120, 36), button(LIGHT, 1.0)),
    "btn_chakanjiexi_normal": ((120, 36), button(BLUE)),
    "btn_chakanjiexi_click": ((120, 36), button(BLUE, 0.7)),
    "btn_bolder_white_normal": ((120, 36), outlined(1.0)),
    "btn_bolder_white_click": ((120, 36), outlined(0.5)),
    "course_main_preview_video": ((50, 50), layered(polyline([(19, 14), (19, 36), (36, 25), (19, 14)], 3, WHITE),
                                                     ring(50, WHITE, False, None))),
    "course_main_preview_doc": ((50, 50), layered(lines_icon(WHITE, 50), rounded(36, 46, 4, WHITE, 0.3))),
    "course_main_preview_practice": ((50, 50), layered(polyline([(13, 26), (21, 34), (37, 16)], 3.5, WHITE),
                                                        ring(50, WHITE, False, None))),
    "course_main_preview_loading": ((30, 30), spinner_ring),
    "courseDetail_prac_prepare_circle": ((90, 90), ring(90, WHITE, False, None)),
    "course_main_header_progess_finished": ((8, 8), arc_picture()),
    "course_main_hea der_progess_finished": ((8, 8), arc_picture()),
    "common_bg_e8": ((10, 10), solid((0xE8, 0xE8, 0xE8))),
    "answer_btn_bg": ((10, 120), button_band),
    "answer_prepare_rate": ((30, 30), rate_picture()),
    "course-trainProgress-bg": ((320, 200), gradient_background),
    "common_hor_sep_white": ((1, 20), solid(LIGHT)),
    "QA-detail-footerBG": ((10, 49), solid(BLUE)),
    "guide_icon-arrowleftright": ((80, 24), arrows(WHITE)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "bundle")
    missing = {name: image for name, image in IMAGES.items() if not os.path.exists(os.path.join(folder, name + ".png"))}
    write_images(missing)


if __name__ == "__main__":
    main()
