#!/usr/bin/env python3
"""Draws the bundle images of the topic detail, its comment bars and the learner's own topic lists
with the shapes of draw_screen_images.py: the menu button, the likers' box and its unfold arrow,
the reply rows' like marks, the empty list and the theory bar's icons (14 x 12 points).

    scripts/draw_topic_images.py [bundle folder]
"""
import importlib.util
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_source = importlib.util.spec_from_file_location("draw_screen_images", os.path.join(HERE, "draw_screen_images.py"))
shapes = importlib.util.module_from_spec(_source)
_source.loader.exec_module(shapes)

RED, WHITE = shapes.RED, shapes.WHITE
GREY = (0x99, 0x99, 0x99)
BAR_GREY = (0xC7, 0xC7, 0xC7)
BOX = (0xF2, 0xF2, 0xF2)
layered, box, polyline = shapes.layered, shapes.box, shapes.polyline


def disc(cx, cy, r, rgb):
    return lambda x, y: (*rgb, 1.0) if math.hypot(x - cx, y - cy) <= r else None


def menu(x, y):
    """Three white dots across the bar button."""
    return layered(disc(6, 10, 2, WHITE), disc(10, 10, 2, WHITE), disc(14, 10, 2, WHITE))(x, y)


def likers_box(x, y):
    """A light box with a notch pointing up at the like pill, stretched about its middle."""
    notch = (lambda px, py: (*BOX, 1.0) if py <= 6 and abs(px - 10) <= (6 - py) * 0.8 + 0.5 and py >= 1 else None)
    return layered(notch, box(0, 6, 20, 30, BOX))(x, y)


def thumb(rgb):
    """A raised thumb, 14 x 12."""
    return layered(box(1, 5, 3.5, 11, rgb), polyline([(5, 11), (5, 5), (8, 1), (9, 1.5), (8.5, 5), (12.5, 5),
                                                      (12.5, 7), (11, 11), (5, 11)], 1.3, rgb))


def speech(rgb):
    """A speech bubble, 14 x 12."""
    return layered(polyline([(3, 9), (2, 11.5), (6, 9)], 1.2, rgb), shapes.rounded(14, 9, 3, WHITE, border=rgb))


def empty_list(x, y):
    """Two sheets of paper with lines, for an empty topic list."""
    lines = layered(*[box(34, 30 + i * 10, 66, 32 + i * 10, BAR_GREY) for i in range(4)])
    return layered(lines, box(26, 20, 74, 78, WHITE), box(24, 18, 76, 80, BAR_GREY), box(32, 12, 84, 74, BOX))(x, y)


IMAGES = {
    "discuss_menu": ((20, 20), menu),
    "discuss_diggDetailBg": ((20, 30), likers_box),
    "discuss_bottom": ((10, 10), polyline([(1.5, 3), (5, 7), (8.5, 3)], 1.4, GREY)),
    "discussDetail_digg": ((14, 12), thumb((0x77, 0x77, 0x77))),
    "discussDetail_diggClick": ((14, 12), thumb(RED)),
    "article_null_list": ((100, 90), empty_list),
    "theory_article_unpraise": ((14, 12), thumb(BAR_GREY)),
    "theory_article_praise": ((14, 12), thumb(RED)),
    "theory_article_reply": ((14, 12), speech(BAR_GREY)),
}

if __name__ == "__main__":
    shapes.write_images(IMAGES)
