/*
 * Produces new images by drawing into offscreen rasters, or by giving an existing image caps for
 * stretching. The drawing operations share one path: context makes a blank raster, the source or a
 * colour is drawn into it, and the raster is returned. context gives null for a size without area,
 * so its result is tested before drawing wherever the caller chooses the size. The raster's scale
 * decides how many pixels a point gets: 1, the screen's, or the source image's own. The file
 * loaders pick a bundle variant by screen scale or screen size before decoding it.
 */
#include "app/screen/extension/ImageExtensions.h"

#include <cmath>

#include "app/screen/extension/FileManagerMethodExt.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Text.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/View.h"

namespace {

using pf::ui::BlendMode;
using pf::ui::Image;
using pf::ui::Rect;
using pf::ui::Size;

double screenScale() { return pf::Device::current().screenScale(); }
// A screen scale below 1 is raised to 1, so redrawing never uses fewer pixels than points.
double scaleAboveOne() { return screenScale() > 1 ? screenScale() : 1; }

// An image of the file's bytes at scale 1, whatever its name says.
std::shared_ptr<Image> imageOfFileData(const std::filesystem::path& path) {
    std::optional<std::string> bytes = pf::FileManager::read(path);
    if (!bytes) return nullptr;
    // At scale 1 a point equals a pixel, so a double-resolution file comes out twice as large as
    // intended; imageFileNamed halves it afterwards.
    return Image::fromData(pf::Bytes(bytes->begin(), bytes->end()), 1);
}

std::shared_ptr<Image> context(Size size, double scale) {
    // A zero or negative side ends here, which is also how a zero scaling factor turns into a null
    // image.
    if (size.width <= 0 || size.height <= 0) return nullptr;
    return Image::blank(size, scale);
}

Rect whole(Size size) { return Rect(0, 0, size.width, size.height); }

}  // namespace

namespace ImageResizeImage {
std::shared_ptr<Image> resizeImage(const std::string& name) {
    auto image = Image::named(name);
    if (!image) return nullptr;
    Size s = image->size();
    return image->resizable({s.height / 2, s.width / 2, s.height / 2, s.width / 2}, pf::ui::ImageResizingMode::Tile);
}
}  // namespace ImageResizeImage

namespace ImageInitWithUIColor {
std::shared_ptr<Image> imageWithColor(const pf::ui::Color& color, Size size) {
    auto image = context(size, screenScale());
    if (image) image->fill(whole(size), color);
    return image;
}
}  // namespace ImageInitWithUIColor

namespace ImageZTImage {
std::shared_ptr<Image> createImageWithColor(const pf::ui::Color& color) {
    auto image = context({1, 1}, 1);
    image->fill(whole({1, 1}), color);
    return image;
}

std::shared_ptr<Image> createImageFromView(const pf::ui::View* view) {
    // An empty view has no area to render, so it is refused before the snapshot.
    if (!view || view->bounds().isEmpty()) return nullptr;
    return Image::snapshot(*view, 1);
}

std::shared_ptr<Image> stretchAtCenter(const std::shared_ptr<Image>& self) {
    if (!self) return nullptr;
    // The casts drop the fraction: a width of 15 gives a left cap of 7.
    return self->stretchable(static_cast<int>(self->size().width / 2), static_cast<int>(self->size().height / 2));
}

std::optional<pf::ui::Color> colorAtPixel(const std::shared_ptr<Image>& self, pf::ui::Point point) {
    if (!self) return std::nullopt;
    Size size = self->size();
    if (!whole(size).contains(point)) return std::nullopt;
    // One bitmap pixel per point, as the one-pixel context reads it.
    auto x = static_cast<int>(std::trunc(point.x) * self->scale());
    // The fraction is dropped before scaling, so y = 3.7 at scale 2 reads row 6, not 7.
    auto y = static_cast<int>(std::trunc(point.y) * self->scale());
    std::optional<pf::ui::Rgba> pixel = self->pixelAtIndex(x, y);
    if (!pixel) return std::nullopt;
    // Channels come as 0 to 255 and the colour takes 0 to 1, so 255 becomes 1.0.
    return pf::ui::Color::rgba(pixel->r / 255.0, pixel->g / 255.0, pixel->b / 255.0, pixel->a / 255.0);
}
}  // namespace ImageZTImage

namespace ImageExtension {
std::shared_ptr<Image> OriginImage_scaleToSize(const std::string& name, Size size) {
    auto tile = Image::named(name);
    auto image = context(size, 1);
    // A missing tile yields the blank raster, not null. The test for tile sides above 0 also
    // guards the loops below, which advance by those sides and would otherwise never end.
    if (!tile || !image || tile->size().width <= 0 || tile->size().height <= 0) return image;
    // Tiles keep their own size: 100 points with a 40-point tile start at 0, 40 and 80, the last
    // reaching past the edge.
    for (double y = 0; y < size.height; y += tile->size().height)
        for (double x = 0; x < size.width; x += tile->size().width)
            image->draw(*tile, Rect(x, y, tile->size().width, tile->size().height));
    return image;
}

std::shared_ptr<Image> originImage_andScaleToSize(const std::shared_ptr<Image>& source, Size size) {
    auto image = context(size, 1);
    // Without a source the blank raster is still returned; only a size without area gives null.
    if (image && source) image->draw(*source, whole(size));
    return image;
}
}  // namespace ImageExtension

namespace ImageMethodExt {
std::shared_ptr<Image> scaleImage_toScale(const std::shared_ptr<Image>& source, float factor) {
    if (!source) return nullptr;
    Size size{source->size().width * factor, source->size().height * factor};
    auto image = context(size, scaleAboveOne());
    if (image) image->draw(*source, whole(size));
    return image;
}

std::shared_ptr<Image> reSizeImage_toSize(const std::shared_ptr<Image>& source, Size size) {
    auto image = context(size, scaleAboveOne());
    // A 20 x 10 size draws the image into 18 x 8, starting at (1, 1).
    if (image && source) image->draw(*source, Rect(1, 1, size.width - 2, size.height - 2));
    return image;
}

std::shared_ptr<Image> imageFileNamed(const std::string& name) {
    // This is only a composed path; whether the file exists is tested separately below.
    std::optional<std::string> retinaPath = FileManagerMethodExt::imageFilePathByName(name, true);
    // When the double-resolution file is the only one, it is used whatever the screen scale, so
    // this test comes before the scale is considered.
    if (FileManagerMethodExt::isRetinaImageFileOnly(name)) {
        if (!retinaPath) return nullptr;
        return scaleImage_toScale(imageOfFileData(*retinaPath), 0.5f);
    }
    std::filesystem::path path = pf::Bundle::main().folder() / name;
    // Both variants may exist here, so the larger is taken only on a screen scale above 1.
    bool retina = screenScale() > 1 && retinaPath && pf::FileManager::exists(*retinaPath);
    if (retina) path = *retinaPath;
    if (!pf::FileManager::exists(path)) return nullptr;
    auto image = imageOfFileData(path);
    // A 120-pixel file loads as 120 points and is halved to 60; at screen scale 2 the redraw has
    // 120 pixels again. The plain file is returned as decoded.
    return retina ? scaleImage_toScale(image, 0.5f) : image;
}

std::shared_ptr<Image> imageWithFile(const std::optional<std::string>& name) {
    if (!name) return nullptr;
    Rect screen = pf::ui::mainScreenBounds();
    std::string suffix;
    // The sizes are compared exactly, so a screen reported as 568 x 320 gets no suffix.
    if (screen.width() == 320 && screen.height() == 568) suffix = "-568h@2x";
    else if (screen.width() == 320 && screen.height() == 480) suffix = "@2x";
    std::optional<std::filesystem::path> path;
    if (suffix.empty() || !pf::contains(*name, suffix)) {
        std::string variant = pf::deletingPathExtension(*name) + suffix + "." + pf::pathExtension(*name);
        path = pf::Bundle::main().pathForResource(variant);
        if (!path) path = pf::Bundle::main().pathForResource(*name);
    } else {
        path = std::filesystem::path(*name);
    }
    return path ? Image::fromFile(*path) : nullptr;
}
}  // namespace ImageMethodExt

namespace ImageForStretchable {
std::shared_ptr<Image> stretchableImageWithCapInsets(const std::shared_ptr<Image>& self, pf::ui::EdgeInsets insets) {
    if (!self) return nullptr;
    // Both must be 0 for the caps to be derived: a height of 30 with top 10 gives bottom 19,
    // leaving one row. If just one is 0, the insets pass through unchanged.
    if (insets.bottom == 0 && insets.right == 0) {
        insets.bottom = self->size().height - (insets.top + 1);
        insets.right = self->size().width - (insets.left + 1);
    }
    return self->resizable(insets);
}
}  // namespace ImageForStretchable

namespace ImageTintColor {
std::shared_ptr<Image> imageWithTintColor(const std::shared_ptr<Image>& self, const std::optional<pf::ui::Color>& color) {
    return imageWithTintColor_blendMode(self, color, BlendMode::DestinationIn);
}

std::shared_ptr<Image> imageWithGradientTintColor(const std::shared_ptr<Image>& self,
                                                  const std::optional<pf::ui::Color>& color) {
    return imageWithTintColor_blendMode(self, color, BlendMode::Overlay);
}

std::shared_ptr<Image> imageWithTintColor_blendMode(const std::shared_ptr<Image>& self,
                                                    const std::optional<pf::ui::Color>& color, BlendMode mode) {
    // Here, and when no raster can be made, the caller gets the same object back, not a copy.
    if (!self || !color) return self;
    Size size = self->size();
    auto image = context(size, screenScale());
    if (!image) return self;
    // The colour must go in first, since the blend modes combine the image with what is already in
    // the raster.
    image->fill(whole(size), *color);
    image->draw(*self, whole(size), mode, 1);
    // The fill covers the whole rectangle, so this pass cuts it back to the image's shape.
    // Destination-in has done that already; repeating it would multiply alpha twice, turning 0.5
    // into 0.25.
    if (mode != BlendMode::DestinationIn) image->draw(*self, whole(size), BlendMode::DestinationIn, 1);
    return image;
}
}  // namespace ImageTintColor

namespace ImageTint {
std::shared_ptr<Image> imageWithColor_rect_level(const std::shared_ptr<Image>& self, const pf::ui::Color& color,
                                                 Rect rect, double level) {
    if (!self) return nullptr;
    // The image's own scale, not the screen's, keeps its pixel count unchanged.
    auto image = context(self->size(), self->scale());
    if (!image) return nullptr;
    image->draw(*self, whole(self->size()));
    // Source-atop colours only where the image already has coverage, so the image must be drawn
    // first. The level multiplies the colour's alpha: 0.5 at level 0.4 fills with 0.2.
    image->fill(rect, color.withAlpha(color.a * level), BlendMode::SourceAtop);
    // The new raster does not take over the source's rendering mode by itself, so it is carried
    // across.
    image->renderingMode = self->renderingMode;
    return image;
}
}  // namespace ImageTint

namespace ImageAdjust {
std::shared_ptr<Image> adjustPostion_Position_borderSize(const std::shared_ptr<Image>& self, pf::ui::Point position,
                                                         Size size) {
    if (!self) return nullptr;
    auto image = context(size, screenScale());
    if (!image) return nullptr;
    // With a context 100 high, an image 30 high at y = 10 has its top edge at 100 - 10 - 30 = 60.
    Size own = self->size();
    // The position counts from the bottom left, as the drawing context's does.
    image->draw(*self, Rect(position.x, size.height - position.y - own.height, own.width, own.height), BlendMode::Copy);
    return image;
}

std::shared_ptr<Image> reSizeImageToSize(const std::shared_ptr<Image>& self, Size size) {
    if (!self) return nullptr;
    auto image = context(size, screenScale());
    // Copy replaces the raster's pixels, alpha included, instead of blending with them.
    if (image) image->draw(*self, whole(size), BlendMode::Copy);
    return image;
}
}  // namespace ImageAdjust
