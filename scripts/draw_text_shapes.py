"""Words and glyphs for the bundle's drawing scripts: a line of text set by Pango in the client's own
family, "Noto Sans CJK SC" (symbols the family lacks come from whatever font fontconfig finds), as a
shape over point coordinates for the supersampled renderer of draw_screen_images.py.

The text is rasterised once into a coverage mask of MASK pixels per point, finer than the renderer's
samples (4 x 4 per pixel at scale 2 is 8 per point), and each sample reads whether it falls on ink,
so the renderer's own supersampling smooths the edges as it does for every other shape.

Needs python3-gi, gir1.2-pango-1.0 and python3-gi-cairo (scripts/install-deps installs them).
"""
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
import cairo  # noqa: E402
from gi.repository import Pango, PangoCairo  # noqa: E402

FAMILY = "Noto Sans CJK SC"
MASK = 16


def _layout(context, words, size, bold):
    layout = PangoCairo.create_layout(context)
    font = Pango.FontDescription.from_string(FAMILY)
    font.set_absolute_size(size * MASK * Pango.SCALE)
    font.set_weight(Pango.Weight.BOLD if bold else Pango.Weight.NORMAL)
    layout.set_font_description(font)
    layout.set_text(words, -1)
    return layout


def _mask(words, size, bold):
    """The ink of `words` in a surface of its own, and where the ink lies in it (mask pixels)."""
    probe = cairo.Context(cairo.ImageSurface(cairo.FORMAT_A8, 1, 1))
    ink, _ = _layout(probe, words, size, bold).get_pixel_extents()
    width, height = ink.width + 4, ink.height + 4
    surface = cairo.ImageSurface(cairo.FORMAT_A8, width, height)
    context = cairo.Context(surface)
    context.translate(2 - ink.x, 2 - ink.y)
    PangoCairo.show_layout(context, _layout(context, words, size, bold))
    surface.flush()
    return surface, width, height


def text(words, size, rgb, centre, bold=False, alpha=1.0):
    """`words` at `size` points in `rgb`, the middle of its ink at `centre` (x, y in points)."""
    surface, width, height = _mask(words, size, bold)
    data, stride = surface.get_data(), surface.get_stride()
    left = centre[0] - width / MASK / 2
    top = centre[1] - height / MASK / 2

    def shape(x, y):
        mx, my = int((x - left) * MASK), int((y - top) * MASK)
        if 0 <= mx < width and 0 <= my < height and data[my * stride + mx] >= 128:
            return (*rgb, alpha)
        return None
    return shape


def fitted(words, rgb, box, bold=False, most=None, alpha=1.0):
    """`words` as large as fits `box` (x0, y0, x1, y1, in points; at most `most` points high), centred in it."""
    x0, y0, x1, y1 = box
    probe = cairo.Context(cairo.ImageSurface(cairo.FORMAT_A8, 1, 1))
    ink, _ = _layout(probe, words, 10, bold).get_pixel_extents()
    scale = min((x1 - x0) / (ink.width / MASK), (y1 - y0) / (ink.height / MASK))
    size = 10 * scale
    if most:
        size = min(size, most)
    return text(words, size, rgb, ((x0 + x1) / 2, (y0 + y1) / 2), bold, alpha)
