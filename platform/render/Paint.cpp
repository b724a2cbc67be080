/*
 * Paints colours, rounded shapes, blurred shadows and images on a cairo context, and converts
 * between cairo's premultiplied pixels and the straight-alpha RGBA bytes of an image. An image
 * drawn under a content mode gets its target rect from contentRect, is turned into a surface by
 * surfaceOf and is scaled into place by drawImageInRect; copySurfaceInto carries finished pixels
 * back. The fill functions restore the context's state when done, whereas setSource and
 * roundedRect leave their source or path behind for the caller to use.
 */
#include "platform/render/Paint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace pf::render {

using ui::Color;
using ui::ContentMode;
using ui::Image;
using ui::Rect;
using ui::Size;

// Walks from the view up through its superviews, so the nearest tint that is not clear wins, the
// view's own first.
Color tintOf(const ui::View& view) {
    for (const ui::View* v = &view; v; v = v->superview())
        if (!v->tintColor.isClear()) return v->tintColor;
    return kSystemTint;
}

void setSource(cairo_t* cr, const Color& color) {
    if (color.pattern) {
        SurfacePtr tile = surfaceOf(*color.pattern);
        if (tile) {
            cairo_pattern_t* p = cairo_pattern_create_for_surface(tile.get());
            cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
            cairo_matrix_t m;
            // A pattern matrix maps user space to pattern space: a scale of 2 advances two tile
            // pixels per point, so the tile shows at half its pixel size.
            cairo_matrix_init_scale(&m, color.pattern->scale(), color.pattern->scale());
            cairo_pattern_set_matrix(p, &m);
            cairo_set_source(cr, p);
            // The context holds its own reference to the pattern, and the pattern one to the
            // surface, so both outlive these local handles.
            cairo_pattern_destroy(p);
            return;
        }
    }
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

// Appends to the current path, so callers start a new one first. The radius is capped at half the
// shorter side: a 100 by 20 rect asked for radius 30 gets 10 and becomes a capsule.
void roundedRect(cairo_t* cr, const Rect& r, double radius) {
    radius = std::min({radius, r.width() / 2, r.height() / 2});
    if (radius <= 0) {
        cairo_rectangle(cr, r.x(), r.y(), r.width(), r.height());
        return;
    }
    double x0 = r.minX(), y0 = r.minY(), x1 = r.maxX(), y1 = r.maxY();
    // Without a new sub-path cairo would join an existing current point to the first arc. The arcs
    // run clockwise from the top right corner, as y grows downwards, and cairo adds the straight
    // sides between them.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x1 - radius, y0 + radius, radius, -M_PI / 2, 0);
    cairo_arc(cr, x1 - radius, y1 - radius, radius, 0, M_PI / 2);
    cairo_arc(cr, x0 + radius, y1 - radius, radius, M_PI / 2, M_PI);
    cairo_arc(cr, x0 + radius, y0 + radius, radius, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillRect(cairo_t* cr, const Rect& r, const Color& color, double radius) {
    if (color.isClear() || r.isEmpty()) return;
    cairo_save(cr);
    // Cairo does not save the path with the rest of the state, so leftovers of earlier drawing
    // would be filled too.
    cairo_new_path(cr);
    roundedRect(cr, r, radius);
    setSource(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

void fillCircle(cairo_t* cr, ui::Point centre, double radius, const Color& color) {
    if (color.isClear() || radius <= 0) return;
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_arc(cr, centre.x, centre.y, radius, 0, 2 * M_PI);
    setSource(cr, color);
    cairo_fill(cr);
    cairo_restore(cr);
}

namespace {

const cairo_user_data_key_t kRasterOwner{};

// The drawn pixels as they stand: the surface holds the raster until cairo lets it go.
SurfacePtr surfaceOver(const std::shared_ptr<const ui::OpaqueRaster>& raster) {
    SurfacePtr s(cairo_image_surface_create_for_data(const_cast<unsigned char*>(raster->data()), CAIRO_FORMAT_RGB24,
                                                     raster->width(), raster->height(), raster->stride()));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    using Held = std::shared_ptr<const ui::OpaqueRaster>;
    // A heap copy of the shared pointer travels with the surface and is deleted when cairo
    // destroys it, which keeps the pixels alive for patterns still using the surface.
    auto* held = new Held(raster);
    auto release = [](void* owner) { delete static_cast<Held*>(owner); };
    if (cairo_surface_set_user_data(s.get(), &kRasterOwner, held, release) != CAIRO_STATUS_SUCCESS) {
        // Cairo does not take over the copy when attaching it fails.
        delete held;
        return nullptr;
    }
    return s;
}

}  // namespace

SurfacePtr surfaceOf(const Image& image) {
    if (!image.hasPixels() || image.pixelWidth() <= 0 || image.pixelHeight() <= 0) return nullptr;
    // A drawn raster is wrapped without copying its pixels; other images are converted below into
    // a surface of their own.
    if (image.drawnRaster()) return surfaceOver(image.drawnRaster());
    int w = image.pixelWidth(), h = image.pixelHeight();
    SurfacePtr s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_surface_flush(s.get());
    unsigned char* data = cairo_image_surface_get_data(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    const std::uint8_t* src = image.pixels().data();
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < w; ++x, src += 4) {
            std::uint32_t a = src[3];
            // Adding 127 rounds to the nearest value: a channel of 200 at alpha 128 gives 25727 /
            // 255 = 100.
            auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
            row[x] = a << 24 | pre(src[0]) << 16 | pre(src[1]) << 8 | pre(src[2]);
        }
    }
    // Cairo has to be told of pixels written directly, or it may go on using what it cached.
    cairo_surface_mark_dirty(s.get());
    return s;
}

void drawImageInRect(cairo_t* cr, const Image& image, const Rect& rect, double alpha) {
    if (rect.isEmpty()) return;
    std::shared_ptr<Image> resized;
    const Image* source = &image;
    if (image.isResizable()) {
        resized = image.drawnResized(rect.size);
        source = resized.get();
    }
    SurfacePtr s = surfaceOf(*source);
    if (!s) return;
    cairo_save(cr);
    cairo_translate(cr, rect.x(), rect.y());
    // The scale comes from pixel counts, so the image's own scale plays no part: 40 pixels across
    // 20 points are drawn at 0.5.
    cairo_scale(cr, rect.width() / source->pixelWidth(), rect.height() / source->pixelHeight());
    cairo_set_source_surface(cr, s.get(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    // Padding repeats the border pixels outward, so filtering does not blend the edges with
    // transparency; the clip below confines the paint to the rect.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, source->pixelWidth(), source->pixelHeight());
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

Rect contentRect(Size size, const Rect& b, ContentMode mode) {
    double w = size.width, h = size.height;
    auto centred = [&](double cw, double ch) { return Rect(b.midX() - cw / 2, b.midY() - ch / 2, cw, ch); };
    switch (mode) {
    case ContentMode::ScaleToFill:
    case ContentMode::Redraw: return b;
    case ContentMode::ScaleAspectFit:
    case ContentMode::ScaleAspectFill: {
        if (w <= 0 || h <= 0) return b;
        double sx = b.width() / w, sy = b.height() / h;
        // Fit takes the smaller ratio, fill the larger. For 200 by 100 in bounds of 100 by 100 the
        // ratios are 0.5 and 1: fit gives 100 by 50, placed 25 below the top, and fill gives 200
        // by 100, starting 50 left of the bounds. Clipping the excess is up to the caller.
        double s = mode == ContentMode::ScaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
        return centred(w * s, h * s);
    }
    case ContentMode::Center: return centred(w, h);
    case ContentMode::Top: return Rect(b.midX() - w / 2, b.minY(), w, h);
    case ContentMode::Bottom: return Rect(b.midX() - w / 2, b.maxY() - h, w, h);
    case ContentMode::Left: return Rect(b.minX(), b.midY() - h / 2, w, h);
    case ContentMode::Right: return Rect(b.maxX() - w, b.midY() - h / 2, w, h);
    case ContentMode::TopLeft: return Rect(b.minX(), b.minY(), w, h);
    case ContentMode::TopRight: return Rect(b.maxX() - w, b.minY(), w, h);
    case ContentMode::BottomLeft: return Rect(b.minX(), b.maxY() - h, w, h);
    case ContentMode::BottomRight: return Rect(b.maxX() - w, b.maxY() - h, w, h);
    }
    return b;
}

void drawImage(cairo_t* cr, const std::shared_ptr<Image>& image, const Rect& bounds, ContentMode mode,
               const Color& tint) {
    if (!image) return;
    // Stretchable images fill the rect; their caps say how, not the content mode.
    Rect target = image->isResizable() ? bounds : contentRect(image->size(), bounds, mode);
    if (image->renderingMode == ui::ImageRenderingMode::AlwaysTemplate)
        drawImageInRect(cr, *image->tinted(tint), target);
    else
        drawImageInRect(cr, *image, target);
}

namespace {

// Three box passes approximate a Gaussian of the given pixel radius, on an A8 raster.
void boxBlur(std::vector<std::uint8_t>& a, int w, int h, int stride, int radius) {
    if (radius < 1) return;
    std::vector<std::uint8_t> tmp(a.size());
    auto pass = [&](const std::vector<std::uint8_t>& in, std::vector<std::uint8_t>& out, bool horizontal) {
        int lines = horizontal ? h : w, len = horizontal ? w : h;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> std::size_t {
                i = std::clamp(i, 0, len - 1);
                return horizontal ? static_cast<std::size_t>(l) * stride + i : static_cast<std::size_t>(i) * stride + l;
            };
            int sum = 0;
            // The first window reaches past the edge: the clamp in at() keeps those reads inside
            // the buffer and the factor 0 discards them, so everything outside counts as empty.
            for (int i = -radius; i <= radius; ++i) sum += in[at(i)] * (i >= 0 && i < len ? 1 : 0);
            for (int i = 0; i < len; ++i) {
                out[at(i)] = static_cast<std::uint8_t>(sum / (2 * radius + 1));
                // The sum slides along the line, so the cost per pixel does not grow with the
                // radius. With radius 2, moving from pixel 5 to 6 adds pixel 8 and drops pixel 3.
                int add = i + radius + 1, drop = i - radius;
                if (add < len) sum += in[at(add)];
                if (drop >= 0) sum -= in[at(drop)];
            }
        }
    };
    for (int i = 0; i < 3; ++i) {
        // Each pass needs its input intact while it writes, hence the trip through tmp and back.
        pass(a, tmp, true);
        pass(tmp, a, false);
    }
}

}  // namespace

void fillShadow(cairo_t* cr, const Rect& shape, double radius, const Color& color, Size offset, double blur) {
    if (color.a <= 0 || shape.isEmpty()) return;
    // Work in device pixels: the blur is rasterised once at the output resolution.
    double ux = 1, uy = 0;
    cairo_user_to_device_distance(cr, &ux, &uy);
    // The device length of one point along x, which hypot gets right under rotation too. The lower
    // bound keeps the division by pixelScale below finite.
    double pixelScale = std::max(1e-3, std::hypot(ux, uy));
    // Three box passes of about half the blur each spread it by 1.5 times the blur, so the fade
    // fits in this margin. A 100 by 50 shape with blur 4 at scale 2 gets a margin of 10, an area
    // of 120 by 70 and a mask of 240 by 140 pixels.
    double margin = blur * 2 + 2;
    Rect area = shape.offsetBy(offset.width, offset.height).insetBy(-margin, -margin);
    int w = static_cast<int>(std::ceil(area.width() * pixelScale)), h = static_cast<int>(std::ceil(area.height() * pixelScale));
    // A mask above 16 million pixels is not built, and the shape then has no shadow.
    if (w <= 0 || h <= 0 || static_cast<long>(w) * h > 16'000'000) return;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* m = cairo_create(mask);
    cairo_scale(m, pixelScale, pixelScale);
    // The area already includes the offset, so adding it back puts the shape exactly one margin in
    // from the mask's edges.
    cairo_translate(m, -area.x() + offset.width, -area.y() + offset.height);
    roundedRect(m, shape, radius);
    cairo_set_source_rgba(m, 0, 0, 0, 1);
    cairo_fill(m);
    cairo_destroy(m);
    cairo_surface_flush(mask);
    int stride = cairo_image_surface_get_stride(mask);
    unsigned char* data = cairo_image_surface_get_data(mask);
    std::vector<std::uint8_t> alpha(data, data + static_cast<std::size_t>(stride) * h);
    boxBlur(alpha, w, h, stride, static_cast<int>(std::lround(blur * pixelScale / 2)));
    std::copy(alpha.begin(), alpha.end(), data);
    cairo_surface_mark_dirty(mask);

    cairo_save(cr);
    cairo_translate(cr, area.x(), area.y());
    cairo_scale(cr, 1 / pixelScale, 1 / pixelScale);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_mask_surface(cr, mask, 0, 0);
    cairo_restore(cr);
    cairo_surface_destroy(mask);
}

void copySurfaceInto(cairo_surface_t* surface, Image& into) {
    cairo_surface_flush(surface);
    // Only the overlap of the two sizes is written; pixels of a larger image beyond it are left as
    // they are.
    int w = std::min(cairo_image_surface_get_width(surface), into.pixelWidth());
    int h = std::min(cairo_image_surface_get_height(surface), into.pixelHeight());
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    auto& out = into.mutablePixels();
    std::size_t bytes = static_cast<std::size_t>(into.pixelWidth()) * into.pixelHeight() * 4;
    if (out.size() != bytes) out.resize(bytes);
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        std::uint8_t* dst = &out[static_cast<std::size_t>(y) * into.pixelWidth() * 4];
        for (int x = 0; x < w; ++x, dst += 4) {
            std::uint32_t p = row[x], a = p >> 24;
            if (a == 255) {
                dst[0] = static_cast<std::uint8_t>(p >> 16);
                dst[1] = static_cast<std::uint8_t>(p >> 8);
                dst[2] = static_cast<std::uint8_t>(p);
                dst[3] = 255;
                continue;
            }
            // Undoes the premultiplication with rounding: 100 at alpha 128 gives 25564 / 128 =
            // 199. The cap keeps a channel larger than its alpha from wrapping, and alpha 0 yields
            // 0 instead of a division by zero.
            auto un = [a](std::uint32_t c) { return static_cast<std::uint8_t>(a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0); };
            dst[0] = un((p >> 16) & 0xFF);
            dst[1] = un((p >> 8) & 0xFF);
            dst[2] = un(p & 0xFF);
            dst[3] = static_cast<std::uint8_t>(a);
        }
    }
}

std::shared_ptr<Image> imageFromSurface(cairo_surface_t* surface, double scale) {
    auto image = std::make_shared<Image>(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface),
                                         scale);
    copySurfaceInto(surface, *image);
    return image;
}

}  // namespace pf::render
