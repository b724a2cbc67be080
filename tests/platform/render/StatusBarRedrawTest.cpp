// A screen drawn again into the same surface after its status bar or what lies beneath the bar has
// changed shows the change: the minute, the style, the network kind, the bar hidden, the window's
// colour, a view under the bar; and it reads as the same screen drawn on its own.
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "platform/render/Paint.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

using namespace pf::ui;
using pf::render::Renderer;
using pf::render::SurfacePtr;

namespace {

constexpr double kBarScale = 2;
constexpr double kNoon = 1'700'000'000;

struct BarScreen {
    std::shared_ptr<Window> window = make<Window>(Rect(0, 0, 320, 100));
    SurfacePtr surface{cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 640, 200)};
    BarScreen() { window->setBackgroundColor(Color::whiteColor()); }

    std::vector<unsigned char> drawn() {
        Renderer::renderScreenIntoSurface(*window, kBarScale, surface.get());
        const unsigned char* data = cairo_image_surface_get_data(surface.get());
        return {data, data + cairo_image_surface_get_stride(surface.get()) * cairo_image_surface_get_height(surface.get())};
    }
};

// A screen of another width draws a bar of another width between two frames of the same one.
void drawAnotherBar() {
    auto other = make<Window>(Rect(0, 0, 200, 100));
    Renderer::renderScreen(*other, kBarScale);
}

// Each case starts from the bar as an application starts, at noon, and leaves it so.
class StatusBarRedraw : public ::testing::Test {
protected:
    static void startAfresh() {
        Application::shared().statusBarForTests() = StatusBar{};
        pf::WallClock::set(kNoon);
    }
    void SetUp() override { startAfresh(); }
    void TearDown() override { startAfresh(); }
};

}  // namespace

TEST_F(StatusBarRedraw, AChangeShowsInTheNextFrameAsInAScreenDrawnOnItsOwn) {
    struct Case {
        const char* name;
        std::function<void(Window&)> change;
    } cases[] = {
        {"minute", [](Window&) { pf::WallClock::set(kNoon + 60); }},
        {"style", [](Window&) { Application::shared().setStatusBarStyle(StatusBarStyle::LightContent); }},
        {"network kind", [](Window&) { Application::shared().statusBarForTests().dataNetworkType = "4G"; }},
        {"hidden", [](Window&) { Application::shared().statusBarForTests().hidden = true; }},
        {"window colour", [](Window& w) { w.setBackgroundColor(Color::rgb255(30, 60, 200)); }},
        {"view beneath",
         [](Window& w) {
             auto strip = make<View>(Rect(0, 5, 160, 10));
             strip->setBackgroundColor(Color::rgba(1, 0, 0, 0.5));
             w.addSubview(strip);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startAfresh();
        BarScreen screen;
        const auto before = screen.drawn();
        c.change(*screen.window);
        const auto after = screen.drawn();
        EXPECT_NE(after, before);
        EXPECT_EQ(screen.drawn(), after);

        drawAnotherBar();
        BarScreen alone;
        alone.window = screen.window;
        EXPECT_EQ(alone.drawn(), after);
    }
}
