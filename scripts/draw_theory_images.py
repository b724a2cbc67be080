#!/usr/bin/env python3
"""Draws the bundle images of the theory screens with the shapes of draw_screen_images.py: the
summary mark that opens a special topic's introduction (35 x 15 points) and the fade laid over the
right end of a long tab bar (65 x 44), which tells that more tabs follow.

    scripts/draw_theory_images.py [bundle folder]
"""
import importlib.util
import os

HERE = os.path.dirname(os.path.abspath(__file__))
_source = importlib.util.spec_from_file_location("draw_screen_images", os.path.join(HERE, "draw_screen_images.py"))
shapes = importlib.util.module_from_spec(_source)
_source.loader.exec_module(shapes)

RED, WHITE = shapes.RED, shapes.WHITE
GREY = (0x99, 0x99, 0x99)
layered, box, polyline = shapes.layered, shapes.box, shapes.polyline


def summary_mark(x, y):
    """A red tag with three white text lines."""
    lines = layered(*[box(6, 3.5 + i * 3, 29 - i * 6, 4.8 + i * 3, WHITE) for i in range(3)])
    return layered(lines, shapes.rounded(35, 15, 3, RED))(x, y)


def hidden_fade(x, y):
    """White growing from clear at the left to opaque at the right, with a grey chevron."""
    chevron = polyline([(48, 16), (54, 22), (48, 28)], 1.6, GREY)(x, y)
    if chevron:
        return chevron
    return (*WHITE, min(1.0, max(0.0, x / 40.0)))


IMAGES = {
    "theory_summary_icon": ((35, 15), summary_mark),
    "theory_hiddenbg": ((65, 44), hidden_fade),
}

if __name__ == "__main__":
    shapes.write_images(IMAGES)
