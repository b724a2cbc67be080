/*
 * Checks images from bytes to drawing: decoding and its size limits, point and pixel lookup,
 * tinting, stretching with caps, blending, dashed strokes, lookup by name and view snapshots.
 * Small images are painted in memory, encoded where a decoder is under test, and read back pixel
 * by pixel. The resolver, named-image cache, bundle and snapshot renderer are shared state, so a
 * test that sets one puts it back at its end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/Bundle.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "tests/support/TestEnv.h"

using namespace pf::ui;

namespace {

// A 4 x 4 image: opaque red with transparent corners.
std::shared_ptr<Image> roundedSquare() {
    auto image = Image::solid(Color::red(), {4, 4});
    // Copy writes the clear colour over the red. With normal blending, a fully transparent colour
    // would leave the corners as they were.
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {0, 3}, {3, 3}}) image->fill(Rect(x, y, 1, 1), Color::clear(), BlendMode::Copy);
    return image;
}

// The PNG checksum, bit by bit, from all ones to a final complement. The low bit becomes a mask of
// all ones or all zeros, so the polynomial is mixed in exactly when a 1 is shifted out.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Overwrites bytes in place, highest first, and needs them to exist already: 1000 in two bytes
// becomes 03 E8.
void putBigEndian(pf::Bytes& bytes, std::size_t at, std::uint32_t value, int width) {
    for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
}

// A small real PNG whose header (with a correct checksum) claims another size.
pf::Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
    auto bytes = Image::solid(Color::red(), {2, 2})->pngData();
    putBigEndian(bytes, 16, width, 4);  // IHDR data starts after the signature, length and type
    putBigEndian(bytes, 20, height, 4);
    // The checksum covers the type and 13 data bytes, 17 from offset 12, and sits right after them
    // at 29. It has to follow both edits, or the file could be refused for its checksum instead of
    // its size.
    putBigEndian(bytes, 29, crc32(&bytes[12], 17), 4);
    return bytes;
}

// A small real JPEG whose frame header claims another size.
pf::Bytes jpegClaiming(std::uint16_t width, std::uint16_t height) {
    auto bytes = Image::solid(Color::red(), {2, 2})->jpegData(0.9);
    // Skips the two-byte start marker and looks for a baseline frame header. Its length and
    // precision take three bytes after the marker, so height is at +5 and width at +7; the bound
    // keeps the last byte written, i + 8, in range.
    for (std::size_t i = 2; i + 8 < bytes.size(); ++i)
        if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
            putBigEndian(bytes, i + 5, height, 2);
            putBigEndian(bytes, i + 7, width, 2);
            break;
        }
    return bytes;
}

// GIF stores the screen size low byte first, right after the signature: 300 is 2C 01. No picture
// data follows here.
pf::Bytes gifClaiming(std::uint16_t width, std::uint16_t height) {
    return {'G', 'I', 'F', '8', '9', 'a', static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width >> 8),
            static_cast<std::uint8_t>(height), static_cast<std::uint8_t>(height >> 8), 0, 0, 0};
}

}  // namespace

// Pictures arrive from the network: one whose header claims a giant size is refused, not allocated.
TEST(Image, PicturesClaimingAGiantSizeAreRefused) {
    // Even the smallest claim is 72 million pixels, which at 4 bytes each would take 288 MB for a
    // tiny file.
    for (const auto& [what, bytes] : {std::pair{"png 1000000 x 1000000", pngClaiming(1000000, 1000000)},
                                      std::pair{"png 100000 x 1000", pngClaiming(100000, 1000)},
                                      std::pair{"jpeg 9000 x 8000", jpegClaiming(9000, 8000)}}) {
        std::shared_ptr<Image> image;
        EXPECT_NO_THROW(image = Image::fromData(bytes)) << what;
        EXPECT_EQ(image, nullptr) << what;
    }
    auto ordinary = Image::fromData(pngClaiming(2, 2));
    ASSERT_TRUE(ordinary);  // the patched header itself is sound
    EXPECT_EQ(ordinary->size(), (Size{2, 2}));
}

TEST(Image, AGifOfTheLargestSizeIsSizedWithoutPixels) {
    std::shared_ptr<Image> image;
    ASSERT_NO_THROW(image = Image::fromData(gifClaiming(65535, 65535)));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), (Size{65535, 65535}));
    EXPECT_FALSE(image->hasPixels());
    // Capacity, not just size, shows that no memory was set aside; 65535 squared at 4 bytes would
    // be about 17 GB.
    EXPECT_EQ(image->pixels().capacity(), 0u);
}

TEST(Image, PngRoundTripAndPixelReadAtTheEdges) {
    auto source = roundedSquare();
    source->fill(Rect(3, 1, 1, 1), Color::blue());
    auto decoded = Image::fromData(source->pngData(), 2);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->size(), (Size{2, 2}));  // 4 pixels at scale 2
    EXPECT_EQ(decoded->pixelAtIndex(0, 0), (Rgba{0, 0, 0, 0}));
    EXPECT_EQ(decoded->pixelAtIndex(3, 1), (Rgba{0, 0, 255, 255}));
    // 1.99 points at scale 2 is 3.98, so column 3. The range is half open: 2 is already outside,
    // and -0.01 must not round towards zero into column 0.
    EXPECT_EQ(decoded->pixelAt({1.99, 0.5}), (Rgba{0, 0, 255, 255}));  // the last pixel column, in points
    EXPECT_EQ(decoded->pixelAt({2, 0.5}), std::nullopt);
    EXPECT_EQ(decoded->pixelAt({-0.01, 0}), std::nullopt);
    EXPECT_EQ(decoded->colorAt({1, 1}), Color::red());
}

TEST(Image, DecodesJpegSizesGifAndRejectsOtherData) {
    auto jpeg = Image::fromData(Image::solid(Color::rgb255(0, 128, 255), {8, 6})->jpegData(0.9));
    ASSERT_TRUE(jpeg);
    EXPECT_EQ(jpeg->size(), (Size{8, 6}));
    auto px = *jpeg->pixelAtIndex(4, 3);
    EXPECT_NEAR(px.b, 255, 3);
    EXPECT_NEAR(px.g, 128, 3);

    pf::Bytes gif = {'G', 'I', 'F', '8', '9', 'a', 0x2C, 0x01, 0x10, 0x00, 0, 0, 0};
    auto sized = Image::fromData(gif);
    ASSERT_TRUE(sized);
    EXPECT_EQ(sized->size(), (Size{300, 16}));
    EXPECT_FALSE(sized->hasPixels());
    EXPECT_TRUE(Image::hasSize(sized));

    EXPECT_EQ(Image::fromData(pf::Bytes{'<', 'h', 't', 'm', 'l', '>', 0, 0, 0}), nullptr);
    pf::Bytes brokenPng = Image::solid(Color::red())->pngData();
    // Twenty bytes end inside the header, after the width and before the height.
    brokenPng.resize(20);
    EXPECT_EQ(Image::fromData(brokenPng), nullptr);
    EXPECT_FALSE(Image::hasSize(nullptr));
}

TEST(Image, TintKeepsTransparentCorners) {
    auto tinted = roundedSquare()->tinted(Color::green());
    EXPECT_EQ(tinted->pixelAtIndex(0, 0)->a, 0);
    EXPECT_EQ(tinted->pixelAtIndex(3, 3)->a, 0);
    EXPECT_EQ(tinted->pixelAtIndex(1, 1), (Rgba{0, 255, 0, 255}));
}

TEST(Image, CapsStretchTheMiddleAndKeepTheCorners) {
    // 3 x 3: a blue centre inside a red frame.
    auto image = Image::solid(Color::red(), {3, 3});
    image->fill(Rect(1, 1, 1, 1), Color::blue());
    // The arguments are the left and top caps. The middle is one pixel, which leaves 3 - 1 - 1 = 1
    // for the right and bottom caps.
    auto stretchable = image->stretchable(1, 1);
    EXPECT_EQ(stretchable->capInsets(), (EdgeInsets{1, 1, 1, 1}));
    EXPECT_EQ(stretchable->resizingMode(), ImageResizingMode::Stretch);
    EXPECT_TRUE(stretchable->isResizable());
    EXPECT_FALSE(image->isResizable());

    // The frame stays one pixel thick, so blue covers x 1 to 8 and y 1 to 4.
    auto drawn = stretchable->drawnResized({10, 6});
    EXPECT_EQ(drawn->size(), (Size{10, 6}));
    for (auto [x, y] : {std::pair{0, 0}, {9, 0}, {0, 5}, {9, 5}, {5, 0}, {0, 3}})
        EXPECT_EQ(drawn->pixelAtIndex(x, y), (Rgba{255, 0, 0, 255})) << x << "," << y;
    for (auto [x, y] : {std::pair{1, 1}, {8, 4}, {5, 3}})
        EXPECT_EQ(drawn->pixelAtIndex(x, y), (Rgba{0, 0, 255, 255})) << x << "," << y;

    auto tiled = image->resizable({1, 1, 1, 1}, ImageResizingMode::Tile);
    EXPECT_EQ(tiled->drawnResized({7, 7})->pixelAtIndex(3, 3), (Rgba{0, 0, 255, 255}));
}

// A translucent button picture drawn lower or narrower than its caps: the caps share the room,
// so no row or column is painted twice into a brighter seam.
TEST(Image, CapsLargerThanTheDrawnSizeShareItWithoutASeam) {
    // Caps of 10 and 9 points leave one for the middle, so they outgrow the 14, 12, 6 and 4
    // offered below. Painting a pixel twice would raise its alpha from 0.25 to about 0.44, so
    // comparing with the corner reveals an overlap.
    auto image = Image::solid(Color::rgb255(255, 255, 255, 0.25), {20, 20});
    auto stretchable = image->stretchable(10, 10);
    for (Size size : {Size{20, 14}, Size{12, 20}, Size{6, 4}}) {
        auto drawn = stretchable->drawnResized(size);
        const auto corner = drawn->pixelAtIndex(0, 0);
        ASSERT_TRUE(corner) << size.width << "x" << size.height;
        for (int y = 0; y < static_cast<int>(size.height); ++y)
            for (int x = 0; x < static_cast<int>(size.width); ++x)
                ASSERT_EQ(drawn->pixelAtIndex(x, y)->a, corner->a) << x << "," << y << " in " << size.width << "x" << size.height;
    }
}

TEST(Image, BlendModes) {
    auto base = roundedSquare();
    auto cover = Image::solid(Color::blue(), {4, 4});
    // At the centre both pictures are opaque; at the corner just the cover is. SourceAtop keeps
    // the target's alpha, so its corner stays clear, and DestinationIn keeps the target where the
    // cover is opaque, which here leaves it unchanged.
    struct Case {
        BlendMode mode;
        Rgba centre, corner;
    } cases[] = {
        {BlendMode::Normal, {0, 0, 255, 255}, {0, 0, 255, 255}},
        {BlendMode::SourceAtop, {0, 0, 255, 255}, {0, 0, 0, 0}},
        {BlendMode::DestinationIn, {255, 0, 0, 255}, {0, 0, 0, 0}},
        {BlendMode::Copy, {0, 0, 255, 255}, {0, 0, 255, 255}},
    };
    for (const auto& c : cases) {
        // Scaling to its own size gives each mode a fresh copy, since drawing changes the target.
        auto target = base->scaledTo(base->size());
        target->draw(*cover, Rect(0, 0, 4, 4), c.mode);
        EXPECT_EQ(target->pixelAtIndex(1, 1), c.centre) << static_cast<int>(c.mode);
        EXPECT_EQ(target->pixelAtIndex(0, 0), c.corner) << static_cast<int>(c.mode);
    }
    auto half = Image::solid(Color::whiteColor(), {2, 2});
    half->draw(*Image::solid(Color::black(), {2, 2}), Rect(0, 0, 2, 2), BlendMode::Normal, 0.5);
    EXPECT_NEAR(half->pixelAtIndex(0, 0)->r, 128, 1);
}

TEST(Image, StrokedLinesPaintTheirDashesAndSkipTheGaps) {
    // A dash of 2 and a gap of 1 along the top edge of a 12 x 2 raster at scale 1: the stroke of
    // width 2 centred on y 0 covers the first row only.
    auto line = Image::blank({12, 2});
    line->strokeLine({0, 0}, {12, 0}, 2, Color::red(), {2, 1});
    // The pattern repeats after 3 points, so the gaps fall at x 2, 5, 8 and 11.
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(line->pixelAtIndex(x, 0)->a, x % 3 == 2 ? 0 : 255) << x;
    EXPECT_EQ(line->pixelAtIndex(4, 1)->a, 0);
    auto whole = Image::blank({4, 4}, 2);
    // A width of 1 centred on y 2 spans 1.5 to 2.5 points, which is pixel rows 3 and 4 at scale 2.
    whole->strokeLine({0, 2}, {4, 2}, 1, Color::blue());
    EXPECT_EQ(whole->pixelAtIndex(7, 4), (Rgba{0, 0, 255, 255})) << "no dashes: one stroke, at the raster's scale";
    EXPECT_EQ(whole->pixelAtIndex(7, 0)->a, 0);
}

TEST(Image, NamedImagesComeThroughTheResolverAndAreCached) {
    tc::test::TempDir dir;
    auto png = Image::solid(Color::red(), {6, 4}, 2)->pngData();
    std::ofstream(dir.path() / "icon@2x.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                      static_cast<std::streamsize>(png.size()));
    int lookups = 0;
    // Captures this test's locals by reference, so it has to be taken off again before they go.
    Image::setResolver([&](const std::string& name) -> std::optional<std::filesystem::path> {
        ++lookups;
        auto p = dir.path() / (name + "@2x.png");
        return std::filesystem::exists(p) ? std::optional(p) : std::nullopt;
    });
    auto icon = Image::named("icon");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->name(), "icon");
    EXPECT_EQ(icon->scale(), 2);
    EXPECT_EQ(icon->size(), (Size{6, 4}));
    EXPECT_EQ(Image::named("icon"), icon);
    EXPECT_EQ(lookups, 1);
    EXPECT_EQ(Image::named("missing"), nullptr);

    auto view = make<ImageView>(icon);
    EXPECT_EQ(view->frame().size, (Size{6, 4}));
    EXPECT_FALSE(view->userInteractionEnabled);
    EXPECT_EQ(view->inspect().get("image")->textOr(), "icon");
    Image::setResolver({});
}

// Without a resolver of its own, a name is looked up in the main bundle, wherever `--bundle` put it.
TEST(Image, NamedImagesComeFromTheMainBundleByDefault) {
    tc::test::TempDir dir;
    // Both files measure 3 points at their own scale, so the size cannot tell which was read; the
    // scale can.
    for (auto [file, pixels] : {std::pair{"mark.png", 3.0}, {"mark@2x.png", 6.0}}) {
        auto png = Image::solid(Color::red(), {pixels, pixels})->pngData();
        std::ofstream(dir.path() / file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                static_cast<std::streamsize>(png.size()));
    }
    const std::string folder = dir.path().string();
    const char* argv[] = {"client", "--bundle", folder.c_str()};
    pf::Bundle::configure(3, argv);
    // Earlier lookups are remembered, so the cache is emptied before the new bundle is asked, and
    // again once the bundle is put back.
    Image::clearNamedCache();
    auto mark = Image::named("mark");
    ASSERT_TRUE(mark);
    EXPECT_EQ(mark->scale(), 2);  // the screen's scale first
    EXPECT_EQ(mark->size(), (Size{3, 3}));
    // A name that climbs out of the bundle folder finds nothing.
    EXPECT_EQ(Image::named("../mark"), nullptr);
    pf::Bundle::resetForTests();
    Image::clearNamedCache();
}

TEST(Image, SnapshotHasTheViewsSizeAndScale) {
    auto view = make<View>(Rect(0, 0, 30, 20));
    auto blank = Image::snapshot(*view, 2);
    EXPECT_EQ(blank->size(), (Size{30, 20}));
    EXPECT_EQ(blank->pixelWidth(), 60);
    EXPECT_EQ(blank->pixelAtIndex(0, 0)->a, 0);
    // Without a renderer the snapshot above stayed clear. The hook is shared by later snapshots,
    // so it is removed at the end.
    Image::setSnapshotRenderer([](const View&, Image& into) { into.fill(Rect(0, 0, 1, 1), Color::red()); });
    EXPECT_EQ(Image::snapshot(*view, 1)->pixelAtIndex(0, 0), (Rgba{255, 0, 0, 255}));
    Image::setSnapshotRenderer({});
}
