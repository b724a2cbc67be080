// An image over pixels another library drew (a PDF page, say): painted from those pixels as they
// stand, read back as opaque RGBA, and its own pixels once something draws on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

using namespace pf::ui;

namespace drawn_raster_test {

// A 4 x 2 raster of native-endian words in rows of 6 words: red, green, blue, white on top, the
// bottom row black; the unused top byte holds junk that must not show.
std::shared_ptr<const OpaqueRaster> drawnRaster() {
    const std::uint32_t words[] = {0x12FF0000, 0x3400FF00, 0x560000FF, 0x78FFFFFF, 0x9A00BEEF, 0xBCFACADE,
                                   0x00000000, 0xFF000000, 0x11000000, 0x22000000, 0x33DEAD00, 0x44BEEF00};
    auto bytes = std::make_shared<std::vector<std::uint8_t>>(sizeof words);
    std::memcpy(bytes->data(), words, sizeof words);
    return std::make_shared<const OpaqueRaster>(bytes, bytes->data(), 4, 2, 24);
}

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

TEST(DrawnRaster, ShowsAndReadsAsDrawnAndBecomesItsOwnOnceWritten) {
    auto image = Image::drawnBy(drawnRaster(), 1);
    ASSERT_TRUE(image && image->hasPixels() && image->drawnRaster());
    EXPECT_EQ(image->size(), (Size{4, 2}));
    const std::vector<Rgba> top{kRed, kGreen, kBlue, kWhite};
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(image->pixelAtIndex(x, 0), top[static_cast<std::size_t>(x)]) << x;
        EXPECT_EQ(image->pixelAtIndex(x, 1), kBlack) << x;
    }
    // On screen through an image view, pixel for pixel.
    auto view = make<ImageView>(Rect(0, 0, 4, 2));
    view->setImage(image);
    auto shown = pf::render::Renderer::renderView(*view, 1);
    for (int x = 0; x < 4; ++x) {
        EXPECT_EQ(shown->pixelAtIndex(x, 0), top[static_cast<std::size_t>(x)]) << x;
        EXPECT_EQ(shown->pixelAtIndex(x, 1), kBlack) << x;
    }
    // A copy with another rendering mode still shows the drawn pixels; writing makes them the image's own.
    EXPECT_EQ(image->withRenderingMode(ImageRenderingMode::AlwaysOriginal)->drawnRaster(), image->drawnRaster());
    image->fill(Rect(0, 0, 1, 1), Color::black());
    EXPECT_FALSE(image->drawnRaster());
    EXPECT_EQ(image->pixelAtIndex(0, 0), kBlack);
    EXPECT_EQ(image->pixelAtIndex(1, 0), kGreen);
    view->setImage(image);
    EXPECT_EQ(pf::render::Renderer::renderView(*view, 1)->pixelAtIndex(0, 0), kBlack);
}

}  // namespace drawn_raster_test
