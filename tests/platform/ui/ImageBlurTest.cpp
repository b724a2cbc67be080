/*
 * Blurs small images built in memory and reads pixels back to check what an effect carries: a
 * radius in points, a tint laid on top and a saturation factor. A clear tint, a factor of 1 or a
 * radius of 0 switches that part off, so a test can look at one part alone. Size, scale and images
 * without pixels are checked too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/ui/Image.h"

using namespace pf::ui;

namespace {

// Equal channels give exactly 0, as the mean then divides evenly. For 180, 120, 100 the mean is
// 133 and the distance 47 + 13 + 33 = 93.
int distanceFromGrey(Rgba p) {
    const int mean = (p.r + p.g + p.b) / 3;
    return std::abs(p.r - mean) + std::abs(p.g - mean) + std::abs(p.b - mean);
}

// Black on the left half, white on the right, at a scale.
std::shared_ptr<Image> edge(Size size, double scale) {
    auto image = Image::solid(Color::black(), size, scale);
    image->fill(Rect(size.width / 2, 0, size.width / 2, size.height), Color::whiteColor());
    return image;
}

}  // namespace

TEST(ImageBlur, DarkPresetTurnsUniformWhiteIntoFortyPercentWhite) {
    auto white = Image::solid(Color::whiteColor(), {64, 48}, 2);
    // A uniform picture blurs to itself, so just the tint shows: 0.6 black over white leaves 255 *
    // 0.4 = 102.
    auto out = white->blurred(BlurEffect::dark(0.6));
    EXPECT_EQ(out->size(), white->size());
    EXPECT_DOUBLE_EQ(out->scale(), 2);
    for (int y = 0; y < out->pixelHeight(); y += 7)
        for (int x = 0; x < out->pixelWidth(); x += 5) {
            const Rgba p = *out->pixelAtIndex(x, y);
            ASSERT_NEAR(p.r, 102, 1) << x << "," << y;
            ASSERT_EQ(p.r, p.g);
            ASSERT_EQ(p.g, p.b);
            ASSERT_EQ(p.a, 255);
        }
}

TEST(ImageBlur, AnEdgeSpreadsOverAboutTheRadiusAndNoFurtherThanTwice) {
    constexpr double kRadius = 10;
    // At scale 2 the radius of 10 points covers 20 pixels; the probes below are in points, so they
    // compare with the radius directly.
    auto image = edge({120, 10}, 2);
    auto out = image->blurred({kRadius, Color::clear(), 1});
    const double middle = 60, y = 5;
    const auto grey = [&](double x) { return out->pixelAt({x, y})->r; };
    // Past twice the radius nothing changed.
    EXPECT_EQ(grey(middle - 2 * kRadius - 0.5), 0);
    EXPECT_EQ(grey(middle + 2 * kRadius + 0.25), 255);
    // The outer border stays black: nothing from beyond the picture mixes in.
    EXPECT_EQ(grey(0), 0);
    // Near the edge the two sides mix, and the mix still shows most of a radius out.
    EXPECT_GT(grey(middle - kRadius / 4), 40);
    EXPECT_LT(grey(middle + kRadius / 4), 215);
    EXPECT_GT(grey(middle - 0.75 * kRadius), 5);
    EXPECT_LT(grey(middle + 0.75 * kRadius), 250);
    // The blur runs across, never along the edge.
    EXPECT_EQ(*out->pixelAt({middle - 1, 1}), *out->pixelAt({middle - 1, 9}));
}

TEST(ImageBlur, SaturationMovesColoursAwayFromGreyAndLeavesGreyAlone) {
    const Color grey = Color::white(0.5), muted = Color::rgb255(180, 120, 100);
    for (double factor : {1.8, 1.0, 0.5}) {
        const Rgba g = *Image::solid(grey, {4, 4})->blurred({0, Color::clear(), factor})->pixelAtIndex(1, 1);
        EXPECT_EQ(distanceFromGrey(g), 0) << factor;
        const Rgba before = *Image::solid(muted, {4, 4})->pixelAtIndex(1, 1);
        const Rgba after = *Image::solid(muted, {4, 4})->blurred({0, Color::clear(), factor})->pixelAtIndex(1, 1);
        if (factor == 1.0) {
            EXPECT_EQ(after, before);
        } else if (factor > 1) {
            // The muted colour starts at 93, so it has to pass 133.
            EXPECT_GT(distanceFromGrey(after), distanceFromGrey(before) + 40);
        } else {
            EXPECT_LT(distanceFromGrey(after), distanceFromGrey(before));
        }
    }
}

TEST(ImageBlur, NothingToDoGivesThePixelsBackAndNoPixelsGiveNone) {
    auto image = Image::blank({3, 2}, 2);
    image->fill(Rect(0, 0, 1, 1), Color::rgb255(10, 200, 30, 0.5));
    image->fill(Rect(1, 0, 1, 2), Color::rgb255(250, 5, 90));
    auto copy = image->blurred({0, Color::clear(), 1});
    EXPECT_EQ(copy->pixels(), image->pixels());
    // An effect that changes nothing still returns a new image, not the same object.
    EXPECT_NE(copy.get(), image.get());

    // A GIF is sized without pixels.
    const pf::Bytes gif{'G', 'I', 'F', '8', '9', 'a', 40, 0, 30, 0, 0, 0, 0};
    // The 13 bytes are just a header, with 40 and 30 stored low byte first.
    auto sized = Image::fromData(gif);
    ASSERT_TRUE(sized && !sized->hasPixels());
    auto blurred = sized->blurred(BlurEffect::light());
    EXPECT_FALSE(blurred->hasPixels());
    EXPECT_EQ(blurred->size(), sized->size());
}

TEST(ImageBlur, TransparentPixelsLendNoColour) {
    // A red dot on clear: its blurred halo is red, fading out, never darkened towards black.
    auto image = Image::blank({20, 20}, 1);
    image->fill(Rect(8, 8, 4, 4), Color::red());
    auto out = image->blurred({4, Color::clear(), 1});
    // The dot ends at x 12, so 13.5 lies in the halo. Clear pixels have to count by their alpha;
    // averaging in their zero colour would pull the red down.
    const Rgba halo = *out->pixelAt({13.5, 10});
    EXPECT_GT(halo.a, 0);
    EXPECT_LT(halo.a, 255);
    EXPECT_NEAR(halo.r, 255, 1);
    EXPECT_EQ(halo.g, 0);
}
