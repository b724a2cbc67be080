"""Pictograms for the drawing scripts: each a test of whether a point (x, y in points) lies on the
figure, drawn in a box from (0, 0) to (size, size), so an icon paints it in one colour over its
ground. Plain python3: polygons, discs and strokes only.
"""
import math


def on_polygon(x, y, points):
    """Even-odd rule over the polygon's edges."""
    inside = False
    for (ax, ay), (bx, by) in zip(points, points[1:] + points[:1]):
        if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return inside


def _scaled(points, size):
    return [(px * size, py * size) for px, py in points]


def book(size):
    """An open book: two pages rising from the spine."""
    left = _scaled([(0.2, 0.3), (0.48, 0.36), (0.48, 0.76), (0.2, 0.7)], size)
    right = _scaled([(0.52, 0.36), (0.8, 0.3), (0.8, 0.7), (0.52, 0.76)], size)
    return lambda x, y: on_polygon(x, y, left) or on_polygon(x, y, right)


def flag(size):
    """A flag on its pole."""
    pole = _scaled([(0.26, 0.2), (0.31, 0.2), (0.31, 0.82), (0.26, 0.82)], size)
    cloth = _scaled([(0.31, 0.2), (0.76, 0.2), (0.66, 0.35), (0.76, 0.5), (0.31, 0.5)], size)
    return lambda x, y: on_polygon(x, y, pole) or on_polygon(x, y, cloth)


def house(size):
    """A house with a pitched roof and a door."""
    roof = _scaled([(0.5, 0.18), (0.82, 0.48), (0.18, 0.48)], size)
    body = _scaled([(0.27, 0.46), (0.73, 0.46), (0.73, 0.8), (0.27, 0.8)], size)
    door = _scaled([(0.44, 0.6), (0.56, 0.6), (0.56, 0.8), (0.44, 0.8)], size)
    return lambda x, y: on_polygon(x, y, roof) or (on_polygon(x, y, body) and not on_polygon(x, y, door))


def bubbles(size):
    """Two speech bubbles, one behind the other."""
    def bubble(cx, cy, rx, ry, tail):
        def test(x, y):
            nx, ny = (x - cx * size) / (rx * size), (y - cy * size) / (ry * size)
            return nx * nx + ny * ny <= 1 or on_polygon(x, y, _scaled(tail, size))
        return test
    front = bubble(0.42, 0.44, 0.24, 0.18, [(0.3, 0.55), (0.38, 0.6), (0.24, 0.72)])
    back = bubble(0.62, 0.56, 0.2, 0.15, [(0.7, 0.64), (0.62, 0.68), (0.78, 0.78)])
    gap = bubble(0.42, 0.44, 0.28, 0.22, [])
    return lambda x, y: front(x, y) or (back(x, y) and not gap(x, y))


def star(size):
    """A five-pointed star."""
    points = []
    for k in range(10):
        r = (0.34 if k % 2 == 0 else 0.14) * size
        a = -math.pi / 2 + k * math.pi / 5
        points.append((size / 2 + r * math.cos(a), size * 0.52 + r * math.sin(a)))
    return lambda x, y: on_polygon(x, y, points)


def podium(size):
    """Three bars of a ranking, the middle one highest."""
    bars = [_scaled(b, size) for b in ([(0.2, 0.5), (0.38, 0.5), (0.38, 0.8), (0.2, 0.8)],
                                       [(0.41, 0.24), (0.59, 0.24), (0.59, 0.8), (0.41, 0.8)],
                                       [(0.62, 0.4), (0.8, 0.4), (0.8, 0.8), (0.62, 0.8)])]
    return lambda x, y: any(on_polygon(x, y, b) for b in bars)


def page(size):
    """A sheet of news with lines of text cut out."""
    sheet = _scaled([(0.26, 0.18), (0.74, 0.18), (0.74, 0.82), (0.26, 0.82)], size)

    def test(x, y):
        if not on_polygon(x, y, sheet):
            return False
        u, v = x / size, y / size
        on_line = any(abs(v - line) <= 0.025 for line in (0.32, 0.44, 0.56, 0.68))
        return not (on_line and 0.33 <= u <= 0.67)
    return test


def megaphone(size):
    """A megaphone calling to the right."""
    horn = _scaled([(0.2, 0.4), (0.36, 0.4), (0.76, 0.2), (0.76, 0.8), (0.36, 0.6), (0.2, 0.6)], size)
    handle = _scaled([(0.34, 0.6), (0.44, 0.64), (0.4, 0.8), (0.3, 0.8)], size)
    return lambda x, y: on_polygon(x, y, horn) or on_polygon(x, y, handle)


def grid(size):
    """Four rounded squares: a set of other places to go."""
    def test(x, y):
        u, v = x / size, y / size
        return any(a <= u <= a + 0.24 and b <= v <= b + 0.24 for a in (0.22, 0.54) for b in (0.22, 0.54))
    return test


def person(size):
    """A head over shoulders."""
    def test(x, y):
        u, v = x / size, y / size
        if math.hypot(u - 0.5, v - 0.38) <= 0.16:
            return True
        return v >= 0.6 and ((u - 0.5) / 0.3) ** 2 + ((v - 0.86) / 0.28) ** 2 <= 1
    return test


def sun(size, core=0.2):
    """A sun: a disc and eight rays."""
    def test(x, y):
        dx, dy = x - size / 2, y - size / 2
        r = math.hypot(dx, dy) / size
        if r <= core:
            return True
        a = math.atan2(dy, dx) % (math.pi / 4)
        return core + 0.06 <= r <= core + 0.22 and min(a, math.pi / 4 - a) * r <= 0.025
    return test


def cloud(size, cx=0.5, cy=0.55, scale=1.0):
    """A cloud of three puffs on a flat foot."""
    def test(x, y):
        u, v = (x / size - cx) / scale, (y / size - cy) / scale
        return (math.hypot(u + 0.14, v - 0.04) <= 0.14 or math.hypot(u - 0.04, v + 0.04) <= 0.19
                or math.hypot(u - 0.2, v - 0.05) <= 0.13 or (-0.28 <= u <= 0.33 and 0.02 <= v <= 0.18))
    return test
