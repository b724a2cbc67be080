#pragma once
// The image class's extension sets: resizable and stretchable images from bundle names, images
// of a colour, tinting, resizing, views rendered into images and single pixels. Every operation
// answers a new image, or null when what it builds on is missing; nothing raises.
//
// A drawing context of a size is an offscreen, never opaque raster of that size in points, at
// scale 1 or at the main screen's scale as each operation says.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/Image.h"

namespace pf::ui {
class View;
}

// UIImage(ResizeImage)
namespace ImageResizeImage {
// The bundle image made resizable (tiling) with caps of half its height and half its width.
std::shared_ptr<pf::ui::Image> resizeImage(const std::string& name);
}  // namespace ImageResizeImage

// UIImage(initWithUIColor)
namespace ImageInitWithUIColor {
// A context of the size at the screen scale, filled with the colour.
std::shared_ptr<pf::ui::Image> imageWithColor(const pf::ui::Color& color, pf::ui::Size size);
}  // namespace ImageInitWithUIColor

// UIImage(ZTImage)
namespace ImageZTImage {
// 1 x 1 point at scale 1.
std::shared_ptr<pf::ui::Image> createImageWithColor(const pf::ui::Color& color);
// The view's layer drawn into its bounds size at scale 1.
std::shared_ptr<pf::ui::Image> createImageFromView(const pf::ui::View* view);
// Left cap half the width, top cap half the height, cut to whole numbers.
std::shared_ptr<pf::ui::Image> stretchAtCenter(const std::shared_ptr<pf::ui::Image>& self);
// The pixel under the point (cut toward zero), counted from the top left; nothing outside
// (0, 0, width, height) or for an image without pixels.
std::optional<pf::ui::Color> colorAtPixel(const std::shared_ptr<pf::ui::Image>& self, pf::ui::Point point);
}  // namespace ImageZTImage

// UIImage(Extension)
namespace ImageExtension {
// The named image repeated as a pattern from the top left over a context of the size (scale 1).
std::shared_ptr<pf::ui::Image> OriginImage_scaleToSize(const std::string& name, pf::ui::Size size);
// The image stretched over a context of the size (scale 1).
std::shared_ptr<pf::ui::Image> originImage_andScaleToSize(const std::shared_ptr<pf::ui::Image>& image,
                                                          pf::ui::Size size);
}  // namespace ImageExtension

// UIImage(MethodExt)
namespace ImageMethodExt {
// Redrawn at factor times its size, at the screen scale when that is above 1, else at scale 1.
std::shared_ptr<pf::ui::Image> scaleImage_toScale(const std::shared_ptr<pf::ui::Image>& image, float factor);
// Drawn into (1, 1, width - 2, height - 2) of a context of the size: a one-point transparent margin.
std::shared_ptr<pf::ui::Image> reSizeImage_toSize(const std::shared_ptr<pf::ui::Image>& image, pf::ui::Size size);
// A bundle file, its double-resolution variant halved when that is the one there is (or the screen
// is a double-resolution one).
std::shared_ptr<pf::ui::Image> imageFileNamed(const std::string& name);
// The variant of the main screen's height ("-568h@2x" on 320 x 568, "@2x" on 320 x 480) when the
// bundle holds it, else the file of the name itself.
std::shared_ptr<pf::ui::Image> imageWithFile(const std::optional<std::string>& name);
}  // namespace ImageMethodExt

// UIImage(for_stretchable)
namespace ImageForStretchable {
// Bottom and right both 0 mean: only the one-point row and column after the top and left caps stretch.
std::shared_ptr<pf::ui::Image> stretchableImageWithCapInsets(const std::shared_ptr<pf::ui::Image>& self,
                                                             pf::ui::EdgeInsets insets);
}  // namespace ImageForStretchable

// UIImage(tintColor)
namespace ImageTintColor {
// The image's shape in the flat colour (destination-in).
std::shared_ptr<pf::ui::Image> imageWithTintColor(const std::shared_ptr<pf::ui::Image>& self,
                                                  const std::optional<pf::ui::Color>& color);
// The colour laid over the image keeping its shading (overlay).
std::shared_ptr<pf::ui::Image> imageWithGradientTintColor(const std::shared_ptr<pf::ui::Image>& self,
                                                          const std::optional<pf::ui::Color>& color);
// The receiver itself without a colour; else the colour filled, the image drawn over it in the mode,
// and, for modes other than destination-in, once more in destination-in to keep its transparency.
std::shared_ptr<pf::ui::Image> imageWithTintColor_blendMode(const std::shared_ptr<pf::ui::Image>& self,
                                                            const std::optional<pf::ui::Color>& color,
                                                            pf::ui::BlendMode mode);
}  // namespace ImageTintColor

// UIImage(Tint)
namespace ImageTint {
// The image at its own scale with the rectangle filled in the colour at `level` alpha, source-atop.
std::shared_ptr<pf::ui::Image> imageWithColor_rect_level(const std::shared_ptr<pf::ui::Image>& self,
                                                         const pf::ui::Color& color, pf::ui::Rect rect, double level);
}  // namespace ImageTint

// UIImage(Adjust)
namespace ImageAdjust {
// The bitmap copied at its own size with its lower-left corner at the position (y up) in a
// context of the size at the screen scale; what falls outside is cut off.
std::shared_ptr<pf::ui::Image> adjustPostion_Position_borderSize(const std::shared_ptr<pf::ui::Image>& self,
                                                                 pf::ui::Point position, pf::ui::Size size);
// The bitmap copied over the whole size at the screen scale.
std::shared_ptr<pf::ui::Image> reSizeImageToSize(const std::shared_ptr<pf::ui::Image>& self, pf::ui::Size size);
}  // namespace ImageAdjust
