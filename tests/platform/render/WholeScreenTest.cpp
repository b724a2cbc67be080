// What the learner sees of a whole screen: a screen turned to landscape (the status bar turned, the
// window kept portrait) comes out upright in a landscape picture, and the keyboard, while it is up,
// covers its frame as on the phone instead of leaving the window's backdrop showing; a text view
// is white under its text unless its screen gives it a colour.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/ui/Application.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"

using namespace pf::ui;
using pf::render::Renderer;

namespace {

// A white full-screen window with one red mark, the status bar hidden so it covers nothing.
std::shared_ptr<Window> windowWithMark(const Rect& mark) {
    auto window = make<Window>(mainScreenBounds());
    window->setBackgroundColor(Color::whiteColor());
    auto box = make<View>(mark);
    box->setBackgroundColor(Color::rgb255(255, 0, 0));
    window->addSubview(box);
    return window;
}

bool red(const Image& image, Point p) {
    auto px = image.pixelAt(p);
    return px && px->r > 200 && px->g < 50 && px->b < 50;
}

class WholeScreen : public ::testing::Test {
protected:
    static void startAfresh() {
        Application::shared().statusBarForTests() = StatusBar{};
        Application::shared().statusBarForTests().hidden = true;
        Keyboard::shared().resetForTests();
    }
    void SetUp() override { startAfresh(); }
    void TearDown() override {
        startAfresh();
        Application::shared().statusBarForTests().hidden = false;
    }
};

}  // namespace

TEST_F(WholeScreen, ALandscapeScreenIsDrawnUprightAsTheTurnedPhoneShowsIt) {
    const Size screen = mainScreenBounds().size;
    struct Case {
        const char* name;
        InterfaceOrientation orientation;
        Rect mark;  // the window's corner that holds the interface's top left
        Size picture;
    } cases[] = {
        {"portrait", InterfaceOrientation::Portrait, Rect(0, 0, 20, 20), screen},
        {"landscape right", InterfaceOrientation::LandscapeRight, Rect(screen.width - 20, 0, 20, 20),
         Size{screen.height, screen.width}},
        {"landscape left", InterfaceOrientation::LandscapeLeft, Rect(0, screen.height - 20, 20, 20),
         Size{screen.height, screen.width}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Application::shared().statusBarForTests().orientation = c.orientation;
        auto image = Renderer::renderScreen(*windowWithMark(c.mark), 1);
        EXPECT_EQ(image->size(), c.picture);
        EXPECT_TRUE(red(*image, {10, 10}));
        EXPECT_FALSE(red(*image, {c.picture.width - 10, 10}));
        EXPECT_FALSE(red(*image, {10, c.picture.height - 10}));
    }
}

// A player turned on its side with a panel turned back upright over it (questions asked of a
// learner still holding the phone upright): the picture is upright as the panel shows, and once
// the panel is gone it is the landscape picture of the turned player.
TEST_F(WholeScreen, APanelTurnedBackUprightOverATurnedPlayerIsDrawnUpright) {
    const Size screen = mainScreenBounds().size;
    Application::shared().statusBarForTests().orientation = InterfaceOrientation::LandscapeRight;
    auto window = make<Window>(mainScreenBounds());
    auto player = make<View>(Rect(0, 0, screen.height, screen.width));
    player->setCenter({screen.width / 2, screen.height / 2});
    player->setTransform(AffineTransform::rotation(M_PI / 2));
    player->setBackgroundColor(Color::black());
    window->addSubview(player);
    auto panel = make<View>(Rect(0, 0, screen.width, screen.height));
    panel->setCenter({screen.height / 2, screen.width / 2});
    panel->setTransform(AffineTransform::rotation(-M_PI / 2));
    panel->setBackgroundColor(Color::whiteColor());
    auto mark = make<View>(Rect(0, 0, 20, 20));
    mark->setBackgroundColor(Color::rgb255(255, 0, 0));
    panel->addSubview(mark);
    player->addSubview(panel);

    EXPECT_FALSE(window->showsTurnedScreen());
    auto upright = Renderer::renderScreen(*window, 1);
    EXPECT_EQ(upright->size(), screen);
    EXPECT_TRUE(red(*upright, {10, 10}));
    EXPECT_FALSE(red(*upright, {screen.width - 10, 10}));

    panel->removeFromSuperview();
    EXPECT_TRUE(window->showsTurnedScreen());
    EXPECT_EQ(Renderer::renderScreen(*window, 1)->size(), (Size{screen.height, screen.width}));
}

TEST_F(WholeScreen, TheKeyboardCoversItsFrameWhileItIsUp) {
    auto window = windowWithMark(Rect(0, 0, 1, 1));
    window->setBackgroundColor(Color::clear());
    const Rect keys = Keyboard::shared().frame();
    const Point inside{keys.midX(), keys.maxY() - 2}, above{keys.midX(), keys.minY() - 10};
    auto black = [](const Image& image, Point p) {
        auto px = image.pixelAt(p);
        return px && px->r == 0 && px->g == 0 && px->b == 0;
    };
    auto down = Renderer::renderScreen(*window, 1);
    EXPECT_TRUE(black(*down, inside));
    Keyboard::shared().show();
    auto up = Renderer::renderScreen(*window, 1);
    EXPECT_FALSE(black(*up, inside));
    EXPECT_TRUE(black(*up, above));
}

TEST_F(WholeScreen, ATextViewIsWhiteUnderItsTextUnlessItsScreenGivesItAColour) {
    auto window = windowWithMark(Rect(0, 0, 1, 1));
    window->setBackgroundColor(Color::clear());
    auto plain = make<TextView>(Rect(10, 100, 300, 60));
    plain->setText("反馈");
    auto dark = make<TextView>(Rect(10, 200, 300, 60));
    dark->setBackgroundColor(Color::rgb255(0, 0, 255));
    window->addSubview(plain);
    window->addSubview(dark);
    auto image = Renderer::renderScreen(*window, 1);
    EXPECT_EQ(image->pixelAt({300, 150}), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(image->pixelAt({300, 250}), (Rgba{0, 0, 255, 255}));
}
