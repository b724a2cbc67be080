#!/usr/bin/env python3
"""Draws the bundle images of the theory screens with the shapes of draw_screen_images.py: the
summary mark that opens a special topic's introduction (35 x 15 points, "简介" on a red tag), the fade laid over the
right end of a long tab bar (65 x 44), which tells that more tabs follow, and the search strips
over a theory list (302 x 28, and 414 x 44 for the widest phones): a white field with a grey
magnifier; and the badge before a special topic's title in the theory rows (35 x 15): "专题" on a
red tag.

    scripts/draw_theory_images.py [bundle folder]
"""
import importlib.util
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_source = importlib.util.spec_from_file_location("draw_screen_images", os.path.join(HERE, "draw_screen_images.py"))
shapes = importlib.util.module_from_spec(_source)
_source.loader.exec_module(shapes)
sys.path.insert(0, HERE)
import draw_text_shapes as words  # noqa: E402

RED, WHITE = shapes.RED, shapes.WHITE
GREY = (0x99, 0x99, 0x99)
layered, polyline = shapes.layered, shapes.polyline


def word_tag(word):
    """A red tag 35 by 15 with its word in white."""
    return layered(words.fitted(word, WHITE, (4, 2.5, 31, 12.5), bold=True, most=10), shapes.rounded(35, 15, 3, RED))


def hidden_fade(x, y):
    """White growing from clear at the left to opaque at the right, with a grey chevron."""
    chevron = polyline([(48, 16), (54, 22), (48, 28)], 1.6, GREY)(x, y)
    if chevron:
        return chevron
    return (*WHITE, min(1.0, max(0.0, x / 40.0)))


def magnifier(cx, cy, radius):
    """A grey ring with its handle, centred at (cx, cy)."""
    handle = polyline([(cx + radius * 0.7, cy + radius * 0.7), (cx + radius * 1.5, cy + radius * 1.5)], 1.6, GREY)

    def draw(x, y):
        distance = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
        if abs(distance - radius) <= 0.8:
            return (*GREY, 1.0)
        return handle(x, y)
    return draw


def search_strip(width, height, inset):
    """A white rounded field `inset` inside the strip, the magnifier near its left end."""
    field_height = height - 2 * inset
    glass = magnifier(inset + 16, height / 2 - 1, field_height * 0.22)
    field = shapes.rounded(width - 2 * inset, field_height, field_height / 2 if inset else 4, WHITE)

    def draw(x, y):
        mark = glass(x, y)
        if mark:
            return mark
        if inset <= x < width - inset and inset <= y < height - inset:
            return field(x - inset, y - inset)
        return None
    return draw


IMAGES = {
    "theory_special": ((35, 15), word_tag("专题")),
    "theory_search": ((302, 28), search_strip(302, 28, 0)),
    "theory_search_6P": ((414, 44), search_strip(414, 44, 8)),
    "theory_summary_icon": ((35, 15), word_tag("简介")),
    "theory_hiddenbg": ((65, 44), hidden_fade),
}

if __name__ == "__main__":
    shapes.write_images(IMAGES)
