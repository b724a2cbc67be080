// Rings and blurred snapshots on rendered images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/Renderer.h"
#include "platform/ui/CircularProgressView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "tests/support/Shots.h"

using namespace pf::ui;
using pf::render::Renderer;

namespace {

// Whether the ring's stroke shows at an angle measured clockwise from the top.
bool paintedAt(const Image& image, const CircularProgressView& ring, double degreesFromTop) {
    const double a = degreesFromTop * std::numbers::pi / 180;
    const Point c{ring.bounds().midX(), ring.bounds().midY()};
    const Point p{c.x + ring.radius() * std::sin(a), c.y - ring.radius() * std::cos(a)};
    return image.pixelAt(p).value_or(Rgba{}).a > 128;
}

std::shared_ptr<CircularProgressView> ring(double start, double end, double progress) {
    auto r = make<CircularProgressView>(Rect(0, 0, 100, 100));
    r->startAngle = start;
    r->endAngle = end;
    r->roundedHead = false;
    r->strokeColor = Color::red();
    r->thicknessRatio = 0.2;
    r->setProgress(progress);
    return r;
}

}  // namespace

TEST(EffectsRender, RingWithEqualAnglesFillsClockwiseFromTheTop) {
    struct Case {
        double start, end, progress;
        double fromTop, toTop;  // the painted stretch, degrees clockwise from the top
    };
    const Case cases[] = {
        {90, 90, 0.5, 0, 90},   {90, 90, 1, 0, 180}, {90, 90, 1.5, 0, 270},
        {90, 90, 2, 0, 360},    {90, 90, 2.6, 0, 360},
        {50, 230, 0.5, 140, 230},  // other angles as before: from 50 towards 230 degrees past three o'clock
        {90, 90, 0, 0, 0},
    };
    for (const auto& c : cases) {
        auto r = ring(c.start, c.end, c.progress);
        auto image = Renderer::renderView(*r, 2);
        for (double angle = 5; angle < 360; angle += 10) {
            if (std::abs(angle - c.fromTop) < 4 || std::abs(angle - c.toTop) < 4) continue;
            const bool inside = angle > c.fromTop && angle < c.toTop;
            EXPECT_EQ(paintedAt(*image, *r, angle), inside)
                << c.start << "/" << c.end << " at " << c.progress << ", " << angle << " degrees";
        }
    }
    auto shown = ring(90, 90, 0.75);
    shown->closed = true;
    shown->showsText = true;
    shown->setBackgroundColor(Color::whiteColor());
    tc::test::shot(*shown, "ring_90_90_part_filled");
}

TEST(EffectsRender, BlurredSnapshotOfAScreen) {
    Renderer::installHooks();
    auto screen = make<View>(Rect(0, 0, 320, 568));
    screen->setBackgroundColor(Color::whiteColor());
    auto stripe = make<View>(Rect(0, 200, 320, 168));
    stripe->setBackgroundColor(Color::rgb255(200, 60, 40));
    screen->addSubview(stripe);
    auto title = make<Label>(Rect(20, 75, 280, 50));
    title->setFont(Font::boldSystemFont(30));
    title->setText("注册成功");
    screen->addSubview(title);

    auto snapshot = Image::snapshot(*screen, 2);
    auto blurred = snapshot->blurred(BlurEffect::dark(0.6));
    EXPECT_EQ(blurred->size(), snapshot->size());
    EXPECT_DOUBLE_EQ(blurred->scale(), 2);
    // Far from every edge: white at 40 %, and the band's colour darker and further from grey.
    const Rgba white = *blurred->pixelAt({160, 500});
    EXPECT_NEAR(white.r, 102, 1);
    EXPECT_NEAR(white.b, 102, 1);
    // (200, 60, 40) saturated 1.8 times is about (255, 37, 1); 40 % of it shows.
    const Rgba band = *blurred->pixelAt({160, 284});
    EXPECT_NEAR(band.r, 102, 2);
    EXPECT_NEAR(band.g, 15, 2);
    EXPECT_NEAR(band.b, 0, 2);
    // The title is smeared into a shade: darker than the white around it, nowhere near its black.
    const auto darkest = [](const Image& image) {
        int out = 255;
        for (double x = 20; x < 300; x += 0.5) out = std::min<int>(out, image.pixelAt({x, 100})->r);
        return out;
    };
    ASSERT_LT(darkest(*snapshot), 30);
    EXPECT_LT(darkest(*blurred), 95);
    EXPECT_GT(darkest(*blurred), 40);

    auto overlay = make<ImageView>(screen->bounds());
    overlay->setImage(blurred);
    tc::test::shot(*overlay, "blurred_screen_snapshot");
}
