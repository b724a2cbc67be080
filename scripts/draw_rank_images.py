#!/usr/bin/env python3
"""Draws the bundle images of the rank pages: the medals of places 1 to 3 for learners (round,
with a ribbon) and for organisations (a shield), each with its place's figure; the rules icon (a
question mark in a ring) and the empty-list picture (a grey podium); the plan bar's arrows, the
rules page's load-failed picture, the study ranking's rules button, head frame and the small
medals over the head images of places 1 to 3 (their figures too).

    scripts/draw_rank_images.py [bundle folder]
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import draw_screen_images as shapes  # noqa: E402
import draw_startup_images as startup  # noqa: E402
import draw_text_shapes as words  # noqa: E402
WHITE = shapes.WHITE
METALS = {1: (0xF2, 0xB7, 0x1E), 2: (0xA8, 0xB0, 0xBA), 3: (0xC8, 0x7A, 0x3E)}
RIBBON = (0xE2, 0x3E, 0x2B)
GREY = (0xC8, 0xC8, 0xC8)


def numeral(place, centre, size):
    """The place's figure in white, its ink centred on `centre`."""
    return words.text(str(place), size, WHITE, centre, bold=True)


def personal_medal(place):
    metal, figure = METALS[place], numeral(place, (15, 18), 12)

    def shape(x, y):
        if math.hypot(x - 15, y - 18) <= 10:
            if math.hypot(x - 15, y - 18) < 8.6 and figure(x, y):
                return (*WHITE, 1.0)
            ring = math.hypot(x - 15, y - 18) >= 8.6
            return (*[max(c - 40, 0) for c in metal], 1.0) if ring else (*metal, 1.0)
        if y < 10 and (shapes.near_segment(x, y, (9, 0), (13, 9)) <= 2.2 or
                       shapes.near_segment(x, y, (21, 0), (17, 9)) <= 2.2):
            return (*RIBBON, 1.0)
        return None
    return shape


def organisation_medal(place):
    metal, figure = METALS[place], numeral(place, (15, 13), 12)

    def shape(x, y):
        half = 12 if y < 16 else 12 * max(0.0, 1 - (y - 16) / 13)
        if 2 <= y <= 29 and abs(x - 15) <= half:
            if figure(x, y):
                return (*WHITE, 1.0)
            edge = abs(x - 15) >= half - 1.4 or y <= 3.4
            return (*[max(c - 40, 0) for c in metal], 1.0) if edge else (*metal, 1.0)
        return None
    return shape


def rule_icon(x, y):
    """A grey ring with a question mark: its curve, stem and dot."""
    colour = (*(0x99, 0x99, 0x99), 1.0)
    d = math.hypot(x - 7.5, y - 7.5)
    if 6 <= d <= 7.3:
        return colour
    arc = abs(math.hypot(x - 7.5, y - 5.6) - 2.3) <= 0.7 and not (x < 7.5 and y > 5.6)
    stem = abs(x - 7.5) <= 0.7 and 7.6 <= y <= 9.4
    dot = math.hypot(x - 7.5, y - 11.2) <= 0.8
    return colour if arc or stem or dot else None


def empty_podium(x, y):
    """Three grey steps, the middle one highest, under a small star."""
    steps = ((10, 40, 50), (40, 20, 70), (70, 50, 90))
    for left, top, right in steps:
        if left <= x <= right and top + 10 <= y <= 70:
            return (*GREY, 1.0)
    star = math.hypot(x - 55, y - 12) <= 6 - 2.5 * abs(math.sin(2.5 * math.atan2(y - 12, x - 55)))
    return (*GREY, 1.0) if star else None


def arrow(down):
    """A grey chevron pointing down or up."""
    def shape(x, y):
        yy = y if down else 8 - y
        if shapes.near_segment(x, yy, (1.5, 2.5), (6, 6.5)) <= 1.0 or shapes.near_segment(x, yy, (10.5, 2.5), (6, 6.5)) <= 1.0:
            return (0x99, 0x99, 0x99, 1.0)
        return None
    return shape


def load_failed(x, y):
    """A grey cloud with a cross: the page could not be fetched."""
    grey = (*GREY, 1.0)
    cloud = (math.hypot(x - 30, y - 34) <= 14 or math.hypot(x - 50, y - 28) <= 18 or
             math.hypot(x - 68, y - 38) <= 11 or (28 <= x <= 70 and 34 <= y <= 49))
    if not cloud:
        return None
    cross = (shapes.near_segment(x, y, (42, 28), (56, 42)) <= 2 or shapes.near_segment(x, y, (56, 28), (42, 42)) <= 2)
    return (*WHITE, 1.0) if cross else grey


def rules_button(x, y):
    """A white ring with a question mark, for the red bar."""
    white = (*WHITE, 1.0)
    d = math.hypot(x - 15, y - 15)
    if 10.5 <= d <= 12:
        return white
    arc = abs(math.hypot(x - 15, y - 12) - 3.6) <= 1 and not (x < 15 and y > 12)
    stem = abs(x - 15) <= 1 and 15 <= y <= 18
    dot = math.hypot(x - 15, y - 21) <= 1.2
    return white if arc or stem or dot else None


def head_frame(x, y):
    """A soft white ring around the head image on the red header."""
    d = math.hypot(x - 40, y - 40)
    if 37 <= d <= 40:
        return (*WHITE, 0.55)
    return None


def top_medal(place):
    metal, figure = METALS[place], numeral(place, (7.5, 7.5), 8)

    def shape(x, y):
        d = math.hypot(x - 7.5, y - 7.5)
        if d > 7.2:
            return None
        if d >= 6 or figure(x, y):
            return (*WHITE, 1.0)
        return (*metal, 1.0)
    return shape


ICONS = {
    "rank_arrow_down": ((12, 9), arrow(True)),
    "rank_arrow_up": ((12, 9), arrow(False)),
    "common_loadingfailed": ((100, 70), load_failed),
    "rank_right_btn": ((30, 30), rules_button),
    "my_headNewBg": ((80, 80), head_frame),
    "rank_rule": ((15, 15), rule_icon),
    "rurividu_nullList": ((100, 80), empty_podium),
}
for place in (1, 2, 3):
    ICONS[f"rank_personal_{place}"] = ((30, 30), personal_medal(place))
    ICONS[f"rank_orga_{place}"] = ((30, 30), organisation_medal(place))
    ICONS[f"rankTop{place}"] = ((15, 15), top_medal(place))


def main():
    bundle = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "bundle")
    for name, (size, shape) in ICONS.items():
        for scale, suffix in ((1, ""), (2, "@2x")):
            startup.write(os.path.join(bundle, f"{name}{suffix}.png"), shapes.render(size, shape, scale))
    print(f"{len(ICONS) * 2} bundle images written")


if __name__ == "__main__":
    main()
