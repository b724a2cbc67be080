/*
 * Decodes, holds, edits and encodes bitmaps. Pixels are kept as straight RGBA, four bytes each,
 * top row first; edits that blend copy them into a premultiplied cairo surface, draw there and
 * convert the result back. An image can also have a size without a pixel buffer, or a raster that
 * is turned into a buffer when something first asks to write. Methods that derive an image from
 * another build a new object, while fill, draw and strokeLine change the one they are called on.
 * The named cache, the resolver and the snapshot renderer share one registry behind a mutex, which
 * is released before either callback runs.
 */
#include "platform/ui/Image.h"

#include <cairo.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <utility>

#include <jpeglib.h>

#include "platform/foundation/Bundle.h"
#include "platform/ui/View.h"

namespace pf::ui {

namespace {

// The mutex guards the three other fields. Being a function-local static, the registry is built on
// first use, so code that runs during static initialisation can use it too.
struct Registry {
    std::mutex mutex;
    Image::Resolver resolver;
    std::map<std::string, std::shared_ptr<Image>> named;
    Image::SnapshotRenderer snapshot;
    static Registry& shared() {
        static Registry r;
        return r;
    }
};

// The main bundle decides, so an image comes from wherever `--bundle` or the environment points,
// in the variant of the screen's scale and idiom.
std::optional<std::filesystem::path> defaultResolve(const std::string& name) {
    auto image = pf::Bundle::main().imageNamed(name);
    return image ? std::optional<std::filesystem::path>(image->file) : std::nullopt;
}

double scaleFromName(const std::filesystem::path& path) {
    std::string stem = path.stem().string();
    if (stem.ends_with("@3x")) return 3;
    if (stem.ends_with("@2x")) return 2;
    return 1;
}

// Rounds up so that a fraction of a pixel still gets a whole one: 10.3 points at scale 2 are 20.6,
// thus 21 pixels. The small subtraction absorbs floating-point noise, so 100.0000000001 stays 100
// instead of becoming 101. Negative sizes give 0.
int pixelCount(double points, double scale) { return std::max(0, static_cast<int>(std::ceil(points * scale - 1e-9))); }

// Headers come from outside (the network, downloads): a picture claiming more than 64 megapixels
// (256 MB decoded, far above any photo or screen) is refused before anything is allocated.
constexpr std::uint64_t kMaxDecodedPixels = 64ull << 20;

// The parameters are 64 bits wide so that multiplying two 32-bit sizes can't wrap round to a small
// number. 8192 x 8192 is exactly the limit and still passes.
bool decodable(std::uint64_t width, std::uint64_t height) { return width * height <= kMaxDecodedPixels; }

// Uses libpng's simplified API in two steps: the first reads the header, which gives the size to
// check, and the second decodes into the image's own buffer.
std::shared_ptr<Image> decodePng(const pf::Bytes& data, double scale) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, data.data(), data.size())) return nullptr;
    if (!decodable(png.width, png.height)) {
        png_image_free(&png);
        return nullptr;
    }
    // Must be set before the read is finished: libpng then converts grey, palette and 16-bit files
    // to the four bytes per pixel that the buffer is sized for. The row stride of 0 passed below
    // means rows are tightly packed.
    png.format = PNG_FORMAT_RGBA;
    auto image = std::make_shared<Image>(static_cast<int>(png.width), static_cast<int>(png.height), scale);
    if (!png_image_finish_read(&png, nullptr, image->mutablePixels().data(), 0, nullptr)) {
        png_image_free(&png);
        return nullptr;
    }
    return image;
}

// libjpeg knows only the manager, and jpegFail casts that pointer back to the whole struct, so the
// manager has to stay the first member.
struct JpegError {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that its error_exit doesn't return. The jump lands in the setjmp of the
// function that is decoding or encoding, which has to be still running.
void jpegFail(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1); }

std::shared_ptr<Image> decodeJpeg(const pf::Bytes& data, double scale) {
    jpeg_decompress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    std::shared_ptr<Image> image;
    // Reached a second time, with a nonzero value, when a libjpeg call below fails. It has to be
    // set before the first such call, or jpegFail would jump through an unset buffer.
    if (setjmp(error.jump)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data.data(), static_cast<unsigned long>(data.size()));
    jpeg_read_header(&info, TRUE);
    // Reading the header picks a default output colour space, so this goes after it and before
    // decompression starts. The libjpeg-turbo format writes four bytes per pixel with an opaque
    // alpha, matching the buffer layout.
    info.out_color_space = JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    // The output size is known only once decompression has started.
    if (!decodable(info.output_width, info.output_height)) {
        jpeg_destroy_decompress(&info);
        return nullptr;
    }
    image = std::make_shared<Image>(static_cast<int>(info.output_width), static_cast<int>(info.output_height), scale);
    auto& px = image->mutablePixels();
    while (info.output_scanline < info.output_height) {
        // The row address is worked out afresh each time because jpeg_read_scanlines advances
        // output_scanline. The cast comes first so that the offset is computed in size_t and not
        // in 32 bits.
        JSAMPROW row = px.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 4;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return image;
}

// A GIF is only sized: its logical screen width and height follow the signature.
std::optional<std::pair<int, int>> gifSize(const pf::Bytes& data) {
    if (data.size() < 10) return std::nullopt;
    // Both numbers are little-endian: the bytes 0x40 0x01 give 0x40 | 0x01 << 8, which is 320.
    return std::pair{data[6] | data[7] << 8, data[8] | data[9] << 8};
}

// ---- cairo bridges: straight RGBA <-> premultiplied native ARGB32 ----

struct Surface {
    // Owns the cairo surface for one scope. Copying is disabled since two owners would destroy it
    // twice, and each side is at least 1, whatever the image's size.
    cairo_surface_t* s;
    explicit Surface(int w, int h) : s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(w, 1), std::max(h, 1))) {}
    ~Surface() { cairo_surface_destroy(s); }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
};

// The surface has to be at least as large as the image, as no bounds are checked. The flush before
// touching the memory and the mark after it are what cairo asks of code that writes pixels
// directly.
void toSurface(const Image& image, Surface& out) {
    cairo_surface_flush(out.s);
    unsigned char* base = cairo_image_surface_get_data(out.s);
    int stride = cairo_image_surface_get_stride(out.s);
    const auto& px = image.pixels();
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * image.pixelWidth() + x) * 4];
            // Adding 127 before dividing rounds to nearest: 200 at alpha 128 becomes (25600 + 127)
            // / 255, which is 100.
            auto pre = [a = p[3]](std::uint8_t c) { return static_cast<std::uint32_t>((c * a + 127) / 255); };
            auto* dst = reinterpret_cast<std::uint32_t*>(base + y * stride) + x;
            *dst = static_cast<std::uint32_t>(p[3]) << 24 | pre(p[0]) << 16 | pre(p[1]) << 8 | pre(p[2]);
        }
    cairo_surface_mark_dirty(out.s);
}

// The reverse of toSurface, with the same demand on sizes. The trip is not exact: the 100 made
// from 200 at alpha 128 comes back as (25500 + 64) / 128, which is 199. A pixel with alpha 0 loses
// its colour and comes back as four zeros.
void fromSurface(const Surface& in, Image& image) {
    cairo_surface_flush(in.s);
    const unsigned char* base = cairo_image_surface_get_data(in.s);
    int stride = cairo_image_surface_get_stride(in.s);
    // Going through mutablePixels also drops a raster the image may still hold, so the result
    // written here is what it shows from now on.
    auto& px = image.mutablePixels();
    for (int y = 0; y < image.pixelHeight(); ++y)
        for (int x = 0; x < image.pixelWidth(); ++x) {
            std::uint32_t v = *(reinterpret_cast<const std::uint32_t*>(base + y * stride) + x);
            std::uint8_t a = v >> 24;
            auto un = [a](std::uint32_t c) {
                return static_cast<std::uint8_t>(a ? std::min(255u, (c * 255 + a / 2) / a) : 0);
            };
            std::uint8_t* p = &px[(static_cast<std::size_t>(y) * image.pixelWidth() + x) * 4];
            p[0] = un(v >> 16 & 0xFF);
            p[1] = un(v >> 8 & 0xFF);
            p[2] = un(v & 0xFF);
            p[3] = a;
        }
}

// Modes without a case of their own are drawn as ordinary source-over.
cairo_operator_t cairoOperator(BlendMode mode) {
    switch (mode) {
    case BlendMode::Multiply: return CAIRO_OPERATOR_MULTIPLY;
    case BlendMode::Overlay: return CAIRO_OPERATOR_OVERLAY;
    case BlendMode::Copy: return CAIRO_OPERATOR_SOURCE;
    case BlendMode::SourceAtop: return CAIRO_OPERATOR_ATOP;
    case BlendMode::DestinationIn: return CAIRO_OPERATOR_DEST_IN;
    case BlendMode::DestinationOut: return CAIRO_OPERATOR_DEST_OUT;
    default: return CAIRO_OPERATOR_OVER;
    }
}

// Paints `src` (pixel rect sx,sy,sw,sh) into the pixel rect of `dst`; tiling repeats it at its size.
void paintRegion(cairo_t* cr, cairo_surface_t* src, double sx, double sy, double sw, double sh,
                 double dx, double dy, double dw, double dh, bool tile) {
    // Callers may pass collapsed regions. Stopping here also keeps the divisions by dw and dh
    // below away from zero.
    if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    // Cutting the region out as a surface of its own makes repeat and pad act at its edges, so
    // neighbouring pixels of the picture don't bleed in.
    cairo_surface_t* part = cairo_surface_create_for_rectangle(src, sx, sy, sw, sh);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(part);
    cairo_matrix_t m;
    if (tile) {
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        // A pattern matrix maps from the destination to the source, hence the negative offset: the
        // tile's first pixel lies at dx, dy.
        cairo_matrix_init_translate(&m, -dx, -dy);
    } else {
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        // cairo applies the later translate first. For a 10 pixel source stretched to 40, the
        // destination point dx + 20 becomes 20, then 20 * 0.25 = 5, the middle of the source.
        cairo_matrix_init_scale(&m, sw / dw, sh / dh);
        cairo_matrix_translate(&m, -dx, -dy);
    }
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, dx, dy, dw, dh);
    cairo_fill(cr);
    // Dropping these references here is fine because the context holds its own on the pattern, and
    // the pattern on the surface.
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(part);
}

}  // namespace

// Starts fully transparent. The buffer's size is computed from the clamped members, so those have
// to be declared ahead of pixels_, as members are initialised in the order of declaration. A scale
// that isn't positive becomes 1.
Image::Image(int pixelWidth, int pixelHeight, double scale)
    : pixelWidth_(std::max(0, pixelWidth)), pixelHeight_(std::max(0, pixelHeight)), scale_(scale > 0 ? scale : 1),
      pixels_(static_cast<std::size_t>(pixelWidth_) * pixelHeight_ * 4, 0) {}

void Image::setResolver(Resolver resolver) {
    auto& r = Registry::shared();
    std::lock_guard lock(r.mutex);
    r.resolver = std::move(resolver);
    // Cached images were found by the previous resolver, so they are dropped along with it.
    r.named.clear();
}

// A hit returns the cached object itself, so drawing into it changes what later calls for that
// name get. Names that can't be resolved or decoded are not remembered and are tried again on the
// next call.
std::shared_ptr<Image> Image::named(const std::string& name) {
    auto& r = Registry::shared();
    Resolver resolver;
    {
        std::lock_guard lock(r.mutex);
        if (auto it = r.named.find(name); it != r.named.end()) return it->second;
        // The resolver is copied out so that it and the file decoding run unlocked: a resolver
        // that itself asks for a named image would otherwise lock the same mutex twice. Two
        // threads may thus load one name at once, and the later store stays in the cache.
        resolver = r.resolver;
    }
    auto path = resolver ? resolver(name) : defaultResolve(name);
    if (!path) return nullptr;
    auto image = fromFile(*path);
    if (!image) return nullptr;
    image->name_ = name;
    std::lock_guard lock(r.mutex);
    r.named[name] = image;
    return image;
}

// Images already handed out live on with their holders; the next lookup of a name loads a new
// object.
void Image::clearNamedCache() {
    auto& r = Registry::shared();
    std::lock_guard lock(r.mutex);
    r.named.clear();
}

std::shared_ptr<Image> Image::fromFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    pf::Bytes data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return fromData(data, scaleFromName(path));
}

// The leading bytes choose the decoder, never a file extension. A GIF yields an image with a size
// and an empty pixel buffer, and unknown data yields null.
std::shared_ptr<Image> Image::fromData(const pf::Bytes& data, double scale) {
    if (data.size() >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G')
        return decodePng(data, scale);
    if (data.size() >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF) return decodeJpeg(data, scale);
    if (data.size() >= 6 && data[0] == 'G' && data[1] == 'I' && data[2] == 'F' && data[3] == '8') {
        auto size = gifSize(data);
        return size ? sizedWithoutPixels(size->first, size->second, scale) : nullptr;
    }
    return nullptr;
}

std::shared_ptr<Image> Image::blank(Size size, double scale) {
    return std::make_shared<Image>(pixelCount(size.width, scale), pixelCount(size.height, scale), scale);
}

std::shared_ptr<Image> Image::solid(const Color& color, Size size, double scale) {
    auto image = blank(size, scale);
    // Copy replaces the pixels, alpha included, so a translucent colour is stored as it is and not
    // blended.
    image->fill(Rect(Point{}, image->size()), color, BlendMode::Copy);
    return image;
}

// True as well for images that have a size but no pixels, such as a GIF; code that reads pixels
// has to test hasPixels() instead.
bool Image::hasSize(const std::shared_ptr<const Image>& image) {
    return image && image->pixelWidth_ > 0 && image->pixelHeight_ > 0;
}

// Built as 0 x 0 so that no buffer is allocated, then given its size. From here on pixels_.size()
// can't be derived from the width and height.
std::shared_ptr<Image> Image::sizedWithoutPixels(int pixelWidth, int pixelHeight, double scale) {
    auto image = std::make_shared<Image>(0, 0, scale);
    image->pixelWidth_ = std::max(0, pixelWidth);
    image->pixelHeight_ = std::max(0, pixelHeight);
    return image;
}

// Writing needs a real buffer, so a held raster is converted first and then let go; kept, it would
// no longer match the edited pixels. Other images that share the raster keep theirs.
std::vector<std::uint8_t>& Image::mutablePixels() {
    if (drawn_) {
        pixels_ = drawn_->rgba();
        drawn_.reset();
    }
    return pixels_;
}

// Takes only the size from the raster and keeps a shared hold on it. The RGBA buffer stays empty
// until mutablePixels is called.
std::shared_ptr<Image> Image::drawnBy(std::shared_ptr<const OpaqueRaster> raster, double scale) {
    if (!raster) return nullptr;
    auto image = sizedWithoutPixels(raster->width(), raster->height(), scale);
    image->drawn_ = std::move(raster);
    return image;
}

// Carries over the name, rendering mode, caps and resizing mode. A caller that wants the picture
// too has to copy both pixels_ and drawn_, as either may be the one that holds it.
std::shared_ptr<Image> Image::copyWithoutPixels() const {
    auto copy = sizedWithoutPixels(pixelWidth_, pixelHeight_, scale_);
    copy->name_ = name_;
    copy->renderingMode = renderingMode;
    copy->capInsets_ = capInsets_;
    copy->resizingMode_ = resizingMode_;
    return copy;
}

std::shared_ptr<Image> Image::stretchable(int leftCapWidth, int topCapHeight) const {
    // The platform's stretchable image keeps a one-point middle: the right cap is what is left.
    double w = size().width, h = size().height;
    // The insets go top, left, bottom, right. With a width of 30 and a left cap of 10, the right
    // cap is 30 - 10 - 1 = 19. A cap of 0 makes the opposite one 0 too, so that whole axis
    // stretches.
    EdgeInsets caps{static_cast<double>(topCapHeight), static_cast<double>(leftCapWidth),
                    topCapHeight ? std::max(0.0, h - topCapHeight - 1) : 0.0,
                    leftCapWidth ? std::max(0.0, w - leftCapWidth - 1) : 0.0};
    return resizable(caps, ImageResizingMode::Stretch);
}

// The caps are in points and are turned into pixels only when drawnResized uses them.
std::shared_ptr<Image> Image::resizable(const EdgeInsets& caps, ImageResizingMode mode) const {
    auto copy = copyWithoutPixels();
    copy->pixels_ = pixels_;
    copy->drawn_ = drawn_;
    copy->capInsets_ = caps;
    copy->resizingMode_ = mode;
    return copy;
}

std::shared_ptr<Image> Image::withRenderingMode(ImageRenderingMode mode) const {
    auto copy = copyWithoutPixels();
    copy->pixels_ = pixels_;
    copy->drawn_ = drawn_;
    copy->renderingMode = mode;
    return copy;
}

// The result keeps the name and scale but not the caps or rendering mode. Without pixels to scale
// it is a transparent image of the asked size.
std::shared_ptr<Image> Image::scaledTo(Size size) const {
    auto out = blank(size, scale_);
    out->name_ = name_;
    // The rectangle is taken from the new image, not from the asked size, because blank() rounds
    // up to whole pixels.
    if (hasPixels()) out->draw(*this, Rect(Point{}, out->size()), BlendMode::Copy);
    return out;
}

// Cuts source and target into three columns and three rows at the caps and paints the nine pieces
// one by one: corners keep their size while there is room, the edges and the middle fill the rest
// by stretching or tiling.
std::shared_ptr<Image> Image::drawnResized(Size target) const {
    if (!isResizable()) return scaledTo(target);
    auto out = blank(target, scale_);
    if (!hasPixels()) return out;
    Surface src(pixelWidth_, pixelHeight_), dst(out->pixelWidth_, out->pixelHeight_);
    toSurface(*this, src);
    cairo_t* cr = cairo_create(dst.s);
    double s = scale_, W = pixelWidth_, H = pixelHeight_, DW = out->pixelWidth_, DH = out->pixelHeight_;
    double l = capInsets_.left * s, r = capInsets_.right * s, t = capInsets_.top * s, b = capInsets_.bottom * s;
    // Cut positions in source pixels: piece i reaches from entry i to entry i + 1.
    double xs[] = {0, l, W - r, W}, ys[] = {0, t, H - b, H};
    // Drawn smaller than its two caps, each cap gives up its share: caps laid over each other
    // would paint their overlap twice, a bright seam across a translucent picture.
    auto fitted = [](double first, double second, double whole) {
        const double caps = first + second;
        if (caps <= whole || caps <= 0) return std::pair{first, second};
        // Whole pixels: a cap ending inside a pixel would leave it half covered.
        const double share = std::round(whole * first / caps);
        return std::pair{share, whole - share};
    };
    const auto [dl, dr] = fitted(l, r, DW);
    const auto [dt, db] = fitted(t, b, DH);
    double dxs[] = {0, dl, DW - dr, DW}, dys[] = {0, dt, DH - db, DH};
    // Caps that meet (half the width each, say) leave no middle: the one pixel where they meet
    // fills the stretch, as the platform's stretchable images keep a one-point middle.
    auto middle = [](double cap, double end, double whole) {
        if (end > cap) return std::pair{cap, end - cap};
        // For a 20 pixel picture with caps of 10 and 10, this takes the pixel at 10, one wide. The
        // clamp keeps it inside the picture when the cap reaches the far edge.
        return std::pair{std::clamp(std::floor(cap), 0.0, std::max(whole - 1, 0.0)), 1.0};
    };
    const auto [mx, mw] = middle(l, W - r, W);
    const auto [my, mh] = middle(t, H - b, H);
    bool tile = resizingMode_ == ImageResizingMode::Tile;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            bool corner = row != 1 && col != 1;
            // Only the middle row and column use the adjusted strip; the caps are always cut at
            // their own positions, also when they are drawn smaller.
            const double sx = col == 1 ? mx : xs[col], sw = col == 1 ? mw : xs[col + 1] - xs[col];
            const double sy = row == 1 ? my : ys[row], sh = row == 1 ? mh : ys[row + 1] - ys[row];
            paintRegion(cr, src.s, sx, sy, sw, sh, dxs[col], dys[row], dxs[col + 1] - dxs[col], dys[row + 1] - dys[row],
                        tile && !corner);
        }
    cairo_destroy(cr);
    fromSurface(dst, *out);
    return out;
}

// Replaces the colour of each pixel and keeps the picture's shape through its alpha, scaled by
// that of the colour: 200 at a colour alpha of 0.5 becomes 100. The copy gets a buffer and no
// raster, since a raster would still show the old colours.
std::shared_ptr<Image> Image::tinted(const Color& color) const {
    auto out = copyWithoutPixels();
    out->pixels_ = pixels();
    auto ch = [](double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 1.0) * 255 + 0.5); };
    for (std::size_t i = 0; i + 3 < out->pixels_.size(); i += 4) {
        out->pixels_[i] = ch(color.r);
        out->pixels_[i + 1] = ch(color.g);
        out->pixels_[i + 2] = ch(color.b);
        out->pixels_[i + 3] = static_cast<std::uint8_t>(out->pixels_[i + 3] * std::clamp(color.a, 0.0, 1.0) + 0.5);
    }
    return out;
}

// Coordinates are pixels here, points in pixelAt. Outside the image, or without pixels, there is
// no value.
std::optional<Rgba> Image::pixelAtIndex(int x, int y) const {
    if (!hasPixels() || x < 0 || y < 0 || x >= pixelWidth_ || y >= pixelHeight_) return std::nullopt;
    const std::uint8_t* p = &pixels()[(static_cast<std::size_t>(y) * pixelWidth_ + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

std::optional<Rgba> Image::pixelAt(Point p) const {
    // Floor and not a plain cast: at scale 2 the point -0.1 becomes pixel -1 and is rejected,
    // where a cast would round it to 0 and read the edge.
    return pixelAtIndex(static_cast<int>(std::floor(p.x * scale_)), static_cast<int>(std::floor(p.y * scale_)));
}

// A point outside the image reads as Color::clear(), so callers that must tell it from a
// transparent pixel need pixelAt.
Color Image::colorAt(Point p) const {
    auto px = pixelAt(p);
    if (!px) return Color::clear();
    return Color::rgb255(px->r, px->g, px->b, px->a / 255.0);
}

// The rectangle is in points, as the context is scaled before it is drawn. The whole image is
// converted to a surface and back on each call, so many small fills on a large image are costly.
void Image::fill(const Rect& rect, const Color& color, BlendMode mode) {
    if (!hasPixels()) return;
    Surface dst(pixelWidth_, pixelHeight_);
    toSurface(*this, dst);
    cairo_t* cr = cairo_create(dst.s);
    cairo_scale(cr, scale_, scale_);
    cairo_set_operator(cr, cairoOperator(mode));
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
    cairo_fill(cr);
    cairo_destroy(cr);
    fromSurface(dst, *this);
}

// Stretches the source to fill the rectangle, which is in this image's points. Both images are
// copied to surfaces before anything is written, so the source may be this same image.
void Image::draw(const Image& source, const Rect& rect, BlendMode mode, double alpha) {
    if (!hasPixels() || !source.hasPixels() || rect.isEmpty()) return;
    Surface dst(pixelWidth_, pixelHeight_), src(source.pixelWidth_, source.pixelHeight_);
    toSurface(*this, dst);
    toSurface(source, src);
    cairo_t* cr = cairo_create(dst.s);
    cairo_set_operator(cr, cairoOperator(mode));
    cairo_rectangle(cr, rect.x() * scale_, rect.y() * scale_, rect.width() * scale_, rect.height() * scale_);
    // The paint below covers the whole clip, so this is what confines it to the rectangle.
    // DestinationIn in particular would otherwise clear the pixels outside it.
    cairo_clip(cr);
    cairo_translate(cr, rect.x() * scale_, rect.y() * scale_);
    // Maps source pixels to target pixels, so the source's own scale plays no part: 50 source
    // pixels over 100 points at scale 2 are enlarged 200 / 50 = 4 times.
    cairo_scale(cr, rect.width() * scale_ / source.pixelWidth_, rect.height() * scale_ / source.pixelHeight_);
    cairo_set_source_surface(cr, src.s, 0, 0);
    // Without padding, bilinear sampling would mix transparent pixels into the borders of an
    // enlarged picture.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
    cairo_paint_with_alpha(cr, std::clamp(alpha, 0.0, 1.0));
    cairo_destroy(cr);
    fromSurface(dst, *this);
}

// Width and dashes are in points like the ends: at scale 2, a width of 1 covers two pixels and
// dashes of 4 and 2 are 8 and 4 pixels long. The line stops exactly at its ends, and an empty dash
// list draws it solid.
void Image::strokeLine(Point from, Point to, double width, const Color& color, const std::vector<double>& dashes) {
    if (!hasPixels() || width <= 0) return;
    Surface dst(pixelWidth_, pixelHeight_);
    toSurface(*this, dst);
    cairo_t* cr = cairo_create(dst.s);
    cairo_scale(cr, scale_, scale_);
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    if (!dashes.empty()) cairo_set_dash(cr, dashes.data(), static_cast<int>(dashes.size()), 0);
    cairo_move_to(cr, from.x, from.y);
    cairo_line_to(cr, to.x, to.y);
    cairo_stroke(cr);
    cairo_destroy(cr);
    fromSurface(dst, *this);
}

// Writes twice: the first call, with no buffer, only reports the size needed, and the second fills
// the buffer. An image without pixels or a failed write gives empty data.
pf::Bytes Image::pngData() const {
    if (!hasPixels()) return {};
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(pixelWidth_);
    png.height = static_cast<png_uint_32>(pixelHeight_);
    png.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels().data(), 0, nullptr)) return {};
    pf::Bytes out(size);
    if (!png_image_write_to_memory(&png, out.data(), &size, 0, pixels().data(), 0, nullptr)) return {};
    // The second call sets size to the bytes really written, which may be fewer than were
    // reserved.
    out.resize(size);
    return out;
}

pf::Bytes Image::jpegData(double quality) const {
    if (!hasPixels()) return {};
    jpeg_compress_struct info{};
    JpegError error{};
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegFail;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(buffer);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(pixelWidth_);
    info.image_height = static_cast<JDIMENSION>(pixelHeight_);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the input colour space, so they come after it, and they would
    // overwrite a quality set earlier.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, static_cast<int>(std::lround(std::clamp(quality, 0.0, 1.0) * 100)), TRUE);
    jpeg_start_compress(&info, TRUE);
    // JPEG has no alpha: pixels are flattened onto black, as a premultiplied bitmap reads.
    std::vector<std::uint8_t> row(static_cast<std::size_t>(pixelWidth_) * 3);
    while (info.next_scanline < info.image_height) {
        const std::uint8_t* src = &pixels()[static_cast<std::size_t>(info.next_scanline) * pixelWidth_ * 4];
        // Alpha scales each channel as in toSurface: 200 at alpha 128 is stored as 100, and a
        // fully transparent pixel turns black.
        for (int x = 0; x < pixelWidth_; ++x)
            for (int c = 0; c < 3; ++c) row[x * 3 + c] = static_cast<std::uint8_t>((src[x * 4 + c] * src[x * 4 + 3] + 127) / 255);
        JSAMPROW rows = row.data();
        jpeg_write_scanlines(&info, &rows, 1);
    }
    // Only finishing flushes the last bytes and sets the final buffer and size, so the copy below
    // has to wait for it. libjpeg allocates that buffer with malloc and leaves freeing it to the
    // caller.
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    pf::Bytes out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

void Image::setSnapshotRenderer(SnapshotRenderer renderer) {
    auto& r = Registry::shared();
    std::lock_guard lock(r.mutex);
    r.snapshot = std::move(renderer);
}

// The image has the size of the view's bounds. With no renderer set it is returned fully
// transparent, not null.
std::shared_ptr<Image> Image::snapshot(const View& view, double scale) {
    auto image = blank(view.bounds().size, scale);
    SnapshotRenderer renderer;
    {
        auto& r = Registry::shared();
        std::lock_guard lock(r.mutex);
        // Copied under the lock and called without it, so a renderer can itself look up named
        // images.
        renderer = r.snapshot;
    }
    if (renderer) renderer(view, *image);
    return image;
}

}  // namespace pf::ui
