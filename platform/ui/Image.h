#pragma once
// An image: a size in points at a scale, and usually an RGBA raster (straight alpha, 8 bits per
// channel, rows top down). Decoding PNG (libpng) and JPEG (libjpeg); GIF is sized from its header.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/OpaqueRaster.h"

namespace pf::ui {

class View;

enum class ImageRenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };
enum class ImageResizingMode { Tile, Stretch };
enum class BlendMode { Normal, Multiply, Overlay, Copy, SourceAtop, DestinationIn, DestinationOut };

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

// The settings of a blurred copy: a radius in points (about how far an edge spreads; nothing
// moves further than twice it), a colour laid over at its alpha, and a saturation factor (1
// keeps the colours, greys stay grey).
struct BlurEffect {
    double radius = 0;
    Color tint = Color::clear();
    double saturation = 1;

    // A light frosting: radius 30, white at alpha 0.3, saturation 1.8.
    static BlurEffect light() { return {30, Color::white(1, 0.3), 1.8}; }
    // The dark overlays: radius 20, black at the given alpha (0.6 over a screen), saturation 1.8.
    static BlurEffect dark(double alpha = 0.6) { return {20, Color::black().withAlpha(alpha), 1.8}; }
};

class Image {
public:
    // Finds the file of a named resource; the default asks the main bundle (Bundle::imageNamed),
    // which picks the variant of the screen's scale.
    using Resolver = std::function<std::optional<std::filesystem::path>(const std::string& name)>;
    static void setResolver(Resolver resolver);  // an empty function restores the default
    static std::shared_ptr<Image> named(const std::string& name);  // cached by name
    static void clearNamedCache();

    static std::shared_ptr<Image> fromFile(const std::filesystem::path& path);  // not cached
    // PNG and JPEG decode; GIF gives a sized image without pixels; anything else gives none.
    static std::shared_ptr<Image> fromData(const pf::Bytes& data, double scale = 1);
    static std::shared_ptr<Image> solid(const Color& color, Size size = {1, 1}, double scale = 1);
    // A transparent raster of a size (points) at a scale.
    static std::shared_ptr<Image> blank(Size size, double scale = 1);
    // Width and height above zero.
    static bool hasSize(const std::shared_ptr<const Image>& image);

    Image(int pixelWidth, int pixelHeight, double scale);

    Size size() const { return {pixelWidth_ / scale_, pixelHeight_ / scale_}; }
    double scale() const { return scale_; }
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    bool hasPixels() const { return drawn_ || !pixels_.empty(); }
    const std::vector<std::uint8_t>& pixels() const { return drawn_ ? drawn_->rgba() : pixels_; }
    // Writing lets go of a drawn raster: from then on the image is its RGBA pixels.
    std::vector<std::uint8_t>& mutablePixels();

    // An opaque image over pixels another library drew, kept as drawn (see OpaqueRaster).
    static std::shared_ptr<Image> drawnBy(std::shared_ptr<const OpaqueRaster> raster, double scale);
    // The raster the image was drawn in, while nothing has written to it; painting shows it as it stands.
    const std::shared_ptr<const OpaqueRaster>& drawnRaster() const { return drawn_; }

    // The resource name for inspection ("" when not named).
    const std::string& name() const { return name_; }
    ImageRenderingMode renderingMode = ImageRenderingMode::Automatic;
    const EdgeInsets& capInsets() const { return capInsets_; }
    ImageResizingMode resizingMode() const { return resizingMode_; }
    bool isResizable() const { return !(capInsets_ == EdgeInsets{}); }

    // Copies that carry drawing hints; pixels are shared by value.
    std::shared_ptr<Image> stretchable(int leftCapWidth, int topCapHeight) const;
    std::shared_ptr<Image> resizable(const EdgeInsets& caps, ImageResizingMode mode = ImageResizingMode::Tile) const;
    std::shared_ptr<Image> withRenderingMode(ImageRenderingMode mode) const;

    // A raster of another size in points (bilinear), at this scale.
    std::shared_ptr<Image> scaledTo(Size size) const;
    // Drawn into `size` honouring the cap insets: corners kept, edges and centre stretched.
    std::shared_ptr<Image> drawnResized(Size size) const;
    // The colour filled where the image has coverage: transparent pixels stay transparent.
    std::shared_ptr<Image> tinted(const Color& color) const;
    // A blurred copy of the same size and scale, computed in software; without pixels, a copy
    // without pixels.
    std::shared_ptr<Image> blurred(const BlurEffect& effect) const;

    // The pixel under a point (points, origin top left); nothing outside the image or without pixels.
    std::optional<Rgba> pixelAt(Point p) const;
    std::optional<Rgba> pixelAtIndex(int x, int y) const;
    Color colorAt(Point p) const;  // clear when there is no pixel

    // Drawing onto this raster (the offscreen context's operations).
    void fill(const Rect& rect, const Color& color, BlendMode mode = BlendMode::Normal);
    void draw(const Image& source, const Rect& rect, BlendMode mode = BlendMode::Normal, double alpha = 1);
    // A straight line of a width (points) from one point to another, butt ends; `dashes` alternates
    // painted and skipped lengths from the start, and an empty list paints it whole.
    void strokeLine(Point from, Point to, double width, const Color& color, const std::vector<double>& dashes = {});

    pf::Bytes pngData() const;
    pf::Bytes jpegData(double quality) const;  // 0..1

    // A snapshot of a view's layer: an image of the view's size and scale. The renderer installs
    // the pixel source; without it the snapshot is blank.
    using SnapshotRenderer = std::function<void(const View& view, Image& into)>;
    static void setSnapshotRenderer(SnapshotRenderer renderer);
    static std::shared_ptr<Image> snapshot(const View& view, double scale);

private:
    static std::shared_ptr<Image> sizedWithoutPixels(int pixelWidth, int pixelHeight, double scale);
    std::shared_ptr<Image> copyWithoutPixels() const;

    int pixelWidth_ = 0, pixelHeight_ = 0;
    double scale_ = 1;
    std::vector<std::uint8_t> pixels_;
    std::shared_ptr<const OpaqueRaster> drawn_;
    std::string name_;
    EdgeInsets capInsets_;
    ImageResizingMode resizingMode_ = ImageResizingMode::Tile;
};

}  // namespace pf::ui
