// The picture comparison: what passes as the same look and what fails as a changed one.
#include <gtest/gtest.h>

#include "platform/audit/PictureComparison.h"
#include "platform/ui/Image.h"

using namespace pf::ui;
using pf::audit::comparePictures;

namespace {

// A white 100 x 100 picture with `count` pixels from the top left set to the grey given.
std::shared_ptr<Image> picture(int count = 0, std::uint8_t grey = 0, double width = 100) {
    auto image = Image::solid(Color::whiteColor(), Size{width, 100});
    auto& pixels = image->mutablePixels();
    for (int i = 0; i < count; ++i) pixels[i * 4] = pixels[i * 4 + 1] = pixels[i * 4 + 2] = grey;
    return image;
}

TEST(PictureComparison, PassesTheSameLookAndFailsAChangedOne) {
    const auto reference = picture();
    const struct {
        const char* name;
        std::shared_ptr<Image> picture;
        bool same;
        long differing;
    } cases[] = {
        {"the same picture", picture(), true, 0},
        {"anti-aliasing a shade off everywhere", picture(10000, 250), true, 0},
        {"a few pixels changed", picture(20, 0), true, 20},
        {"a block of the screen changed", picture(100, 0), false, 100},
        {"another size", picture(0, 0, 90), false, 0},
    };
    for (const auto& c : cases) {
        const auto difference = comparePictures(*reference, *c.picture);
        EXPECT_EQ(difference.within({}), c.same) << c.name << ": " << difference.describe();
        EXPECT_EQ(difference.differing, c.differing) << c.name;
    }
    EXPECT_EQ(comparePictures(*reference, *picture(100, 0)).describe(),
              "100 of 10000 pixels differ (1.00 %), by up to 255");
}

}  // namespace
