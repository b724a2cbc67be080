#!/usr/bin/env python3
"""Draws the bundle images of the plan screens and the exercise alert that the bundle lacks: the
plan list's icons and its empty picture, the task kinds' badges ("必修", "选修", "考试", and the tip's
"提示"), the finished mark, the exam
states, the rank button, the course cover placeholder and the alert's close button.

Plain shapes at scale 1 and 2, written with the helpers of draw_screen_images.py; an image the
bundle already holds is left as it is, but for the badges, whose words are drawn every time.

    scripts/draw_plan_images.py [bundle folder]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_question_images import ring  # noqa: E402
from draw_screen_images import box, layered, polyline, rounded, write_images  # noqa: E402
import draw_text_shapes as words  # noqa: E402

WHITE = (255, 255, 255)
GREY = (0x99, 0x99, 0x99)
LIGHT = (0xD8, 0xD8, 0xD8)
RED = (0xE2, 0x3E, 0x2B)
BLUE = (0x2D, 0x8C, 0xF0)
GREEN = (0x4C, 0xB0, 0x50)
ORANGE = (0xFF, 0x9B, 0x29)


def badge(rgb, word, width=30):
    """A rounded badge 16 high with its word in white."""
    return layered(words.fitted(word, WHITE, (3, 3, width - 3, 13), most=11), rounded(width, 16, 3, rgb))


def disc_with(rgb, marks, size=30):
    return layered(*[polyline(m, 2.5, WHITE) for m in marks], ring(size, rgb, True))


def star(rgb):
    return polyline([(7, 1), (9, 5.5), (13, 5.5), (9.5, 8.5), (11, 13), (7, 10), (3, 13), (4.5, 8.5), (1, 5.5),
                     (5, 5.5), (7, 1)], 1.5, rgb)


CHECK = [[(8, 15), (13, 21), (23, 9)]]
CROSS = [[(10, 10), (20, 20)], [(20, 10), (10, 20)]]

IMAGES = {
    "plan_noplan_nullplan": ((80, 80), layered(polyline([(24, 30), (56, 30)], 3, GREY), polyline([(24, 42), (56, 42)], 3, GREY),
                                               polyline([(24, 54), (44, 54)], 3, GREY), rounded(56, 70, 6, LIGHT))),
    "task_studing_plan": ((13, 13), layered(polyline([(3, 4), (10, 4)], 1.5, WHITE), polyline([(3, 8), (8, 8)], 1.5, WHITE),
                                            rounded(13, 13, 2, RED))),
    "task_studing": ((13, 13), layered(polyline([(4, 3), (10, 6.5), (4, 10), (4, 3)], 1.5, WHITE), ring(13, BLUE, True))),
    "task_already_start_star": ((14, 14), star(ORANGE)),
    "study_finish": ((44, 44), layered(polyline([(12, 22), (19, 30), (32, 14)], 3.5, GREEN), ring(44, GREEN, False, None))),
    "task_not_start": ((30, 30), disc_with(GREY, [[(15, 8), (15, 15), (20, 19)]])),
    "task_already_start": ((30, 30), disc_with(ORANGE, [[(11, 8), (21, 15), (11, 22), (11, 8)]])),
    "task_wait_check": ((30, 30), disc_with(BLUE, [[(9, 15), (10, 15)], [(15, 15), (16, 15)], [(21, 15), (22, 15)]])),
    "task_pass_success": ((30, 30), disc_with(GREEN, CHECK)),
    "task_pass_fail": ((30, 30), disc_with(RED, CROSS)),
    "rank_rightbtnEnter": ((22, 22), layered(box(3, 12, 7, 19, WHITE), box(9, 6, 13, 19, WHITE), box(15, 9, 19, 19, WHITE))),
    "course_cover_gray": ((110, 72), layered(polyline([(40, 26), (40, 46), (58, 36), (40, 26)], 3, WHITE),
                                             rounded(110, 72, 4, LIGHT))),
    "pratice_alter_close": ((24, 24), layered(polyline([(6, 6), (18, 18)], 2, GREY), polyline([(18, 6), (6, 18)], 2, GREY))),
}


# The task kinds' badges and the tip's, with their words: always drawn.
BADGES = {
    "task_require_icon": ((30, 16), badge(RED, "必修")),
    "task_option_icon": ((30, 16), badge(BLUE, "选修")),
    "task_exam_icon": ((30, 16), badge(ORANGE, "考试")),
    "task_tips_icon": ((40, 16), badge(ORANGE, "提示", 40)),
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "bundle")
    missing = {name: image for name, image in IMAGES.items() if not os.path.exists(os.path.join(folder, name + ".png"))}
    write_images({**missing, **BADGES})


if __name__ == "__main__":
    main()
