// The image extension sets on real rasters.
#include <gtest/gtest.h>

#include <fstream>

#include "app/screen/extension/ImageExtensions.h"
#include "app/screen/extension/ImageViewZtImageView.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Device.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::ui::Color;
using pf::ui::Image;

// Binary mode keeps newline translation away from the PNG bytes. The stream is a temporary, so the
// file is flushed and closed when the statement ends and a test can load it straight away.
void writePng(const std::filesystem::path& path, const Image& image) {
    auto bytes = image.pngData();
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A red square whose four corner pixels are transparent.
std::shared_ptr<Image> roundedSquare() {
    // At scale 1 a point is a pixel, so the 1 by 1 rectangles below cover one corner pixel each.
    auto image = Image::blank({10, 10}, 1);
    image->fill(pf::ui::Rect(0, 0, 10, 10), Color::red());
    // Copy is needed to cut the corners: clear colour laid over red by ordinary blending would
    // leave the red as it was.
    for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 9}, {9, 9}})
        image->fill(pf::ui::Rect(x, y, 1, 1), Color::clear(), pf::ui::BlendMode::Copy);
    return image;
}

// Gives each test its own folder, which serves both as the main bundle and as the place where
// image names are looked up. Both settings are process-wide, so TearDown has to undo them.
class ImageExtensionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pf::Bundle::setMainFolder(bundle.path());
        // The resolver holds this, so it must not outlive the fixture; TearDown replaces it. It
        // matches exact file names only and adds no extension or scale mark itself.
        Image::setResolver([this](const std::string& name) -> std::optional<std::filesystem::path> {
            auto file = bundle.path() / name;
            if (std::filesystem::exists(file)) return file;
            return std::nullopt;
        });
        // Tests may reuse a name for different files, so nothing cached under a name may carry
        // over from an earlier test.
        Image::clearNamedCache();
    }
    void TearDown() override {
        Image::setResolver({});
        Image::clearNamedCache();
        pf::Bundle::resetForTests();
        // One test switches to a larger screen; the size and scale are put back here because other
        // tests expect 320 by 568 at scale 2.
        pf::Device::current().setScreen(320, 568, 2);
    }
    tc::test::TempDir bundle;
};

TEST_F(ImageExtensionsTest, CapInsets) {
    writePng(bundle.path() / "bubble.png", *Image::solid(Color::blue(), {20, 30}));
    auto resized = ImageResizeImage::resizeImage("bubble.png");
    ASSERT_TRUE(resized);
    // The insets run top, left, bottom, right and are half the image: 30 / 2 = 15 and 20 / 2 = 10.
    EXPECT_EQ(resized->capInsets(), (pf::ui::EdgeInsets{15, 10, 15, 10}));
    EXPECT_EQ(resized->resizingMode(), pf::ui::ImageResizingMode::Tile);
    EXPECT_FALSE(ImageResizeImage::resizeImage("missing.png"));

    auto plain = Image::solid(Color::blue(), {20, 30});
    // With bottom and right both zero, they are filled in so that a middle of one point is left to
    // stretch: 30 - 5 - 1 = 24 and 20 - 6 - 1 = 13.
    EXPECT_EQ(ImageForStretchable::stretchableImageWithCapInsets(plain, {5, 6, 0, 0})->capInsets(),
              (pf::ui::EdgeInsets{5, 6, 24, 13}));
    // A bottom of 2 is enough to have all four insets taken as given, so right stays 0.
    EXPECT_EQ(ImageForStretchable::stretchableImageWithCapInsets(plain, {5, 6, 2, 0})->capInsets(),
              (pf::ui::EdgeInsets{5, 6, 2, 0}));
    // Odd sizes show the rounding: 21 / 2 and 31 / 2 go down to 10 and 15.
    auto centre = ImageZTImage::stretchAtCenter(Image::solid(Color::blue(), {21, 31}));
    EXPECT_EQ(centre->capInsets().left, 10);
    EXPECT_EQ(centre->capInsets().top, 15);
}

TEST_F(ImageExtensionsTest, TintKeepsTransparentCorners) {
    auto source = roundedSquare();
    struct Case {
        const char* name;
        std::shared_ptr<Image> tinted;
    } cases[] = {
        {"flat", ImageTintColor::imageWithTintColor(source, Color::green())},
        {"gradient", ImageTintColor::imageWithGradientTintColor(source, Color::green())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.tinted);
        // The source has scale 1, so a scale of 2 shows that the tint was drawn into a new raster
        // at the screen's scale.
        EXPECT_EQ(c.tinted->scale(), 2);
        // Positions are in points. At scale 2, 0.2 falls in pixel 0 and 9.7 in pixel 19 (9.7 * 2 =
        // 19.4), the outermost pixels of the 20 by 20 raster.
        for (pf::ui::Point corner : {pf::ui::Point{0.2, 0.2}, {9.7, 0.2}, {0.2, 9.7}, {9.7, 9.7}})
            EXPECT_EQ(c.tinted->pixelAt(corner)->a, 0);
        EXPECT_EQ(c.tinted->pixelAt({5, 5})->a, 255);
    }
    // Only the flat tint has its exact colour compared; for the gradient, opacity in the middle is
    // enough.
    auto flat = cases[0].tinted->pixelAt({5, 5});
    EXPECT_EQ(*flat, (pf::ui::Rgba{0, 255, 0, 255}));
    // Without a colour the very same image object comes back, not a redrawn copy.
    EXPECT_EQ(ImageTintColor::imageWithTintColor(source, std::nullopt), source);
}

TEST_F(ImageExtensionsTest, ColorAtPixelEdges) {
    auto image = Image::blank({4, 3}, 1);
    image->fill(pf::ui::Rect(0, 0, 1, 1), Color::rgb255(255, 0, 0));
    image->fill(pf::ui::Rect(3, 2, 1, 1), Color::rgb255(0, 0, 255, 0.5));
    // Valid positions run from 0 up to, but not including, the width and height, so x = 4 and y =
    // 3 are already outside a 4 by 3 image.
    EXPECT_FALSE(ImageZTImage::colorAtPixel(image, {4, 0}));
    EXPECT_FALSE(ImageZTImage::colorAtPixel(image, {0, 3}));
    // The range must be checked before the fraction is dropped, since -0.1 cut to an integer would
    // become the valid column 0.
    EXPECT_FALSE(ImageZTImage::colorAtPixel(image, {-0.1, 0}));
    // Fractions are cut, not rounded: 0.9 still belongs to pixel 0, while rounding would read the
    // empty pixel (1, 1).
    EXPECT_EQ(ImageZTImage::colorAtPixel(image, {0.9, 0.9}), Color::rgba(1, 0, 0, 1));
    auto corner = ImageZTImage::colorAtPixel(image, {3.5, 2.5});
    ASSERT_TRUE(corner);
    // An eight-bit channel cannot hold exactly one half (127 / 255 is about 0.498, 128 / 255 about
    // 0.502), hence the tolerance.
    EXPECT_NEAR(corner->a, 0.5, 0.01);
    // A pixel never painted is still a valid position and gives clear black, unlike the empty
    // result for positions outside.
    EXPECT_EQ(ImageZTImage::colorAtPixel(image, {1, 1}), Color::rgba(0, 0, 0, 0));
    EXPECT_FALSE(ImageZTImage::colorAtPixel(nullptr, {0, 0}));
}

TEST_F(ImageExtensionsTest, ResizingAndScaling) {
    auto framed = ImageMethodExt::reSizeImage_toSize(Image::solid(Color::red(), {10, 10}), {40, 40});
    ASSERT_TRUE(framed);
    EXPECT_EQ(framed->size(), (pf::ui::Size{40, 40}));
    // The picture is drawn inside a clear margin one point wide: samples at 0.5 and 39.5 fall in
    // the margin, those at 1.5 and 38.5 in the red.
    EXPECT_EQ(framed->pixelAt({0.5, 20})->a, 0);
    EXPECT_EQ(framed->pixelAt({39.5, 20})->a, 0);
    EXPECT_EQ(framed->pixelAt({20, 0.5})->a, 0);
    EXPECT_EQ(*framed->pixelAt({1.5, 1.5}), (pf::ui::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(*framed->pixelAt({38.5, 38.5}), (pf::ui::Rgba{255, 0, 0, 255}));

    // The factor applies to the size in points, 30 * 0.5 = 15 and 20 * 0.5 = 10, while the new
    // raster takes the screen's scale.
    auto half = ImageMethodExt::scaleImage_toScale(Image::solid(Color::red(), {30, 20}), 0.5f);
    EXPECT_EQ(half->size(), (pf::ui::Size{15, 10}));
    EXPECT_EQ(half->scale(), 2);
    auto stretched = ImageExtension::originImage_andScaleToSize(roundedSquare(), {20, 20});
    // This helper draws at scale 1 even though the screen's scale is 2.
    EXPECT_EQ(stretched->scale(), 1);
    EXPECT_EQ(stretched->pixelAt({10, 10})->r, 255);
    // Three points at the screen's scale of 2 make six pixels.
    EXPECT_EQ(ImageInitWithUIColor::imageWithColor(Color::blue(), {3, 2})->pixelWidth(), 6);
    EXPECT_EQ(*ImageZTImage::createImageWithColor(Color::blue())->pixelAtIndex(0, 0), (pf::ui::Rgba{0, 0, 255, 255}));

    // The rectangle covers only the upper half, so y = 2 turns blue and y = 7 stays red. The
    // corner lies inside the rectangle yet stays clear, as the tint keeps the source's alpha.
    auto tinted = ImageTint::imageWithColor_rect_level(roundedSquare(), Color::blue(), pf::ui::Rect(0, 0, 10, 5), 1);
    EXPECT_EQ(*tinted->pixelAt({5, 2}), (pf::ui::Rgba{0, 0, 255, 255}));
    EXPECT_EQ(*tinted->pixelAt({5, 7}), (pf::ui::Rgba{255, 0, 0, 255}));
    EXPECT_EQ(tinted->pixelAt({0.2, 0.2})->a, 0);
}

TEST_F(ImageExtensionsTest, FilesByScreenVariant) {
    // The files differ in pixel width, so the width alone tells which one was loaded.
    writePng(bundle.path() / "bg.png", *Image::solid(Color::red(), {2, 2}));
    writePng(bundle.path() / "bg-568h@2x.png", *Image::solid(Color::blue(), {4, 4}));
    writePng(bundle.path() / "plain.png", *Image::solid(Color::green(), {2, 2}));
    pf::Device::current().setScreen(320, 568, 2);
    EXPECT_EQ(ImageMethodExt::imageWithFile(std::string("bg.png"))->pixelWidth(), 4);
    // With no 568h file of its own, the name falls back to the plain file on the same screen.
    EXPECT_EQ(ImageMethodExt::imageWithFile(std::string("plain.png"))->pixelWidth(), 2);
    EXPECT_FALSE(ImageMethodExt::imageWithFile(std::nullopt));
    // On a screen 667 points high the 568h file must be passed over, although it is still in the
    // folder.
    pf::Device::current().setScreen(375, 667, 2);
    EXPECT_EQ(ImageMethodExt::imageWithFile(std::string("bg.png"))->pixelWidth(), 2);

    writePng(bundle.path() / "icon@2x.png", *Image::solid(Color::red(), {8, 8}));
    // Only the @2x file exists, yet the plain name finds it, and its 8 pixels count as 4 points.
    auto icon = ImageMethodExt::imageFileNamed("icon.png");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->size(), (pf::ui::Size{4, 4}));
    EXPECT_FALSE(ImageMethodExt::imageFileNamed("none.png"));
}

TEST_F(ImageExtensionsTest, ImageViewFactoryAddsPngToNamesWithoutADot) {
    writePng(bundle.path() / "frame.png", *Image::solid(Color::red(), {20, 10}));
    auto parent = pf::ui::make<pf::ui::View>();
    auto view = ImageViewZtImageView::getImageViewWithImagename("frame", pf::ui::Rect(1, 2, 30, 40), parent.get());
    ASSERT_TRUE(view->image());
    EXPECT_EQ(view->image()->name(), "frame.png");
    // The factory also makes the image stretchable from its middle: 20 / 2 = 10.
    EXPECT_EQ(view->image()->capInsets().left, 10);
    EXPECT_EQ(view->superview(), parent.get());
    // A name with a dot is used as it stands, so no frame.jpg is found. The view is still made,
    // without an image, and a null parent is accepted.
    EXPECT_FALSE(ImageViewZtImageView::getImageViewWithImagename("frame.jpg", {}, nullptr)->image());
    // The space and the UTF-8 bytes of the non-ASCII character are escaped, while the characters
    // that give the address its structure (colon, slash, question mark, equals sign) stay.
    EXPECT_EQ(ImageViewZtImageView::escapedAddress("http://h.example/a b/图.png?x=1"),
              "http://h.example/a%20b/%E5%9B%BE.png?x=1");
}

}  // namespace
