// A frame kept between draws is not painted where opaque views cover it whole: what it held
// before must never show through, and the frame must read as if every background were painted
// whole, at a view's edge, under a view that is translucent, rounded, turned, hidden or clipped,
// and inside a clip that ends between pixels.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Window.h"

using namespace pf::ui;
using pf::render::Renderer;

namespace {

std::shared_ptr<View> box(Rect frame, Color background) {
    auto v = make<View>(frame);
    v->setBackgroundColor(background);
    return v;
}

// Every kind of subview that does, and does not, paint its whole frame opaquely, at frames that
// fall between device pixels at most scales.
std::shared_ptr<Window> screenOfEveryCover(Color windowBackground) {
    auto window = make<Window>(Rect(0, 0, 320, 260));
    window->setBackgroundColor(windowBackground);
    window->addSubview(box(Rect(10.3, 10.7, 50.2, 30.1), Color::red()));

    auto clear = make<View>(Rect(70.5, 10, 100, 80));
    clear->addSubview(box(Rect(1.25, 2.5, 40, 40), Color::green()));
    clear->addSubview(box(Rect(20, 20, 60, 30), Color::rgba(0, 0, 1, 0.5)));
    clear->addSubview(box(Rect(90, 60, 30, 30), Color::blue()));  // sticks out: not clipped
    window->addSubview(clear);

    auto faded = box(Rect(180, 10, 60, 40), Color::blue());
    faded->setAlpha(0.6);
    faded->addSubview(box(Rect(5, 5, 20, 20), Color::red()));
    window->addSubview(faded);

    auto rounded = box(Rect(250, 10, 50, 50), Color::green());
    rounded->layer().cornerRadius = 8;
    window->addSubview(rounded);

    auto turned = box(Rect(10, 100, 40, 40), Color::red());
    turned->setTransform(AffineTransform::rotation(0.3));
    window->addSubview(turned);

    auto hidden = box(Rect(60, 100, 40, 40), Color::red());
    hidden->setHidden(true);
    window->addSubview(hidden);

    auto roundClip = box(Rect(110, 100, 60, 60), Color::blue());
    roundClip->layer().cornerRadius = 12;
    roundClip->setClipsToBounds(true);
    roundClip->addSubview(box(Rect(-5, -5, 70, 70), Color::red()));
    window->addSubview(roundClip);

    auto squareClip = box(Rect(180.4, 100.6, 60, 60), Color::blue());
    squareClip->setClipsToBounds(true);
    squareClip->addSubview(box(Rect(-5, 10, 70, 20.3), Color::green()));
    auto crossing = box(Rect(-5, 35, 70, 30), Color::red());  // its cover reaches past the clip
    crossing->addSubview(box(Rect(-3, -3, 80, 40), Color::green()));
    squareClip->addSubview(crossing);
    window->addSubview(squareClip);

    auto clippedWhole = box(Rect(250.3, 100.3, 40, 40), Color::blue());  // its child covers it past its clip
    clippedWhole->setClipsToBounds(true);
    clippedWhole->addSubview(box(Rect(-5, -5, 50, 50), Color::red()));
    window->addSubview(clippedWhole);

    auto scroll = make<ScrollView>(Rect(10.5, 170.25, 150, 80));
    scroll->setContentSize(Size{150, 400});
    for (int row = 0; row < 10; ++row) {
        auto cell = box(Rect(0, row * 40.5, 150, 40.5), row % 2 ? Color::white(0.9) : Color::white(0.7));
        auto label = make<Label>(Rect(8, 4, 120, 20));
        label->setText("第 " + std::to_string(row + 1) + " 课");
        cell->addSubview(label);
        scroll->addSubview(cell);
    }
    scroll->setContentOffset(Point{0, 33.3});
    window->addSubview(scroll);

    auto nested = box(Rect(180.75, 170.5, 120, 70), Color::red());
    auto inner = box(Rect(0, 0, 120, 70), Color::white(1));
    inner->addSubview(box(Rect(0.5, 0.5, 119, 69), Color::green()));
    nested->addSubview(inner);
    window->addSubview(nested);
    return window;
}

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// A surface of the screen's size holding what an earlier frame could have left: noise.
Surface noiseSurface(const Window& window, double scale, unsigned seed) {
    int w = static_cast<int>(std::ceil(window.bounds().width() * scale - 1e-9));
    int h = static_cast<int>(std::ceil(window.bounds().height() * scale - 1e-9));
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    cairo_surface_flush(s.get());
    std::mt19937 random(seed);
    unsigned char* data = cairo_image_surface_get_data(s.get());
    for (int i = 0, n = cairo_image_surface_get_stride(s.get()) * h; i < n; ++i)
        data[i] = static_cast<unsigned char>(random());
    cairo_surface_mark_dirty(s.get());
    return s;
}

std::vector<unsigned char> pixelsOf(cairo_surface_t* s) {
    const unsigned char* data = cairo_image_surface_get_data(s);
    return {data, data + cairo_image_surface_get_stride(s) * cairo_image_surface_get_height(s)};
}

struct StaleCase {
    const char* name;
    double scale;
    Color windowBackground;
};

// The same views with backgrounds a hair short of opaque, which cairo paints exactly as opaque
// ones: no view counts as covering its frame, so every background is painted whole, as it was
// before covers were taken.
void paintEveryBackground(View& view) {
    Color background = view.backgroundColor();
    if (background.a >= 1) view.setBackgroundColor(Color::rgba(background.r, background.g, background.b, 1 - 1e-12));
    for (const auto& child : view.subviews()) paintEveryBackground(*child);
}

void PrintTo(const StaleCase& c, std::ostream* out) { *out << c.name; }

// The status bar shows the minute: a frame drawn in the next one would differ by its clock.
class StaleSurface : public ::testing::TestWithParam<StaleCase> {
protected:
    void SetUp() override { pf::WallClock::set(1.8e9); }
    void TearDown() override { pf::WallClock::useSystem(); }
};

TEST_P(StaleSurface, FrameIsTheSameWhateverTheSurfaceHeldBefore) {
    auto window = screenOfEveryCover(GetParam().windowBackground);
    double scale = GetParam().scale;
    Surface first = noiseSurface(*window, scale, 1), second = noiseSurface(*window, scale, 2);
    Renderer::renderScreenIntoSurface(*window, scale, first.get());
    Renderer::renderScreenIntoSurface(*window, scale, second.get());
    std::vector<unsigned char> a = pixelsOf(first.get()), b = pixelsOf(second.get());
    ASSERT_EQ(a.size(), b.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0u) << "bytes that still show the surface's earlier content";

    // A view drawn on its own starts from a surface kept from the last frame of its size too.
    auto fresh = Renderer::renderScreen(*window, scale);
    Renderer::renderScreenIntoSurface(*window, scale, first.get());
    EXPECT_EQ(pixelsOf(first.get()), a);
    EXPECT_EQ(fresh->pixelWidth(), cairo_image_surface_get_width(first.get()));
}

TEST_P(StaleSurface, FrameIsTheSameAsWithEveryBackgroundPaintedWhole) {
    auto window = screenOfEveryCover(GetParam().windowBackground);
    double scale = GetParam().scale;
    Surface covered = noiseSurface(*window, scale, 1), whole = noiseSurface(*window, scale, 1);
    Renderer::renderScreenIntoSurface(*window, scale, covered.get());
    paintEveryBackground(*window);
    Renderer::renderScreenIntoSurface(*window, scale, whole.get());
    std::vector<unsigned char> a = pixelsOf(covered.get()), b = pixelsOf(whole.get());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i];
    EXPECT_EQ(differing, 0u) << "bytes that the covers changed";
}

INSTANTIATE_TEST_SUITE_P(Scales, StaleSurface,
                         ::testing::Values(StaleCase{"OneOpaque", 1, Color::whiteColor()},
                                           StaleCase{"OneAndAHalfOpaque", 1.5, Color::whiteColor()},
                                           StaleCase{"TwoOpaque", 2, Color::whiteColor()},
                                           StaleCase{"ThreeOpaque", 3, Color::whiteColor()},
                                           StaleCase{"TwoClearWindow", 2, Color::clear()},
                                           StaleCase{"TwoTranslucentWindow", 2, Color::white(1, 0.5)}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
