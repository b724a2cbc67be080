// The view, label and button extension sets: frame setters, screen positions, the owning
// controller, class searches, tap and long-press callbacks, copies, captures, label sizing and
// the button factories.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "app/screen/extension/ButtonExtension.h"
#include "app/screen/extension/ButtonZTButton.h"
#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/screen/extension/ViewAction.h"
#include "app/screen/extension/ViewCopying.h"
#include "app/screen/extension/ViewExtension.h"
#include "app/screen/extension/ViewFrameUtil.h"
#include "app/screen/extension/ViewScreenshot.h"
#include "app/screen/extension/ViewView.h"
#include "app/screen/extension/ViewViewController.h"
#include "app/screen/extension/ViewVisibility.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestEnv.h"

namespace {

using pf::ui::Label;
using pf::ui::make;
using pf::ui::Rect;
using pf::ui::View;
namespace fu = ViewFrameUtil;

// Setters for an edge or a centre move the view and keep its size: right 100 gives x = 100 - 30 =
// 70, bottom 100 gives y = 100 - 40 = 60, and centre x 50 gives 50 - 15 = 35. Setters for a size
// keep the origin.
TEST(ViewFrameUtilTest, EachSetterChangesOnlyItsPart) {
    struct Case {
        const char* name;
        std::function<void(View*)> set;
        Rect frame;
    } cases[] = {
        {"left", [](View* v) { fu::setLeft(v, 5); }, Rect(5, 20, 30, 40)},
        {"top", [](View* v) { fu::setTop(v, 5); }, Rect(10, 5, 30, 40)},
        {"right", [](View* v) { fu::setRight(v, 100); }, Rect(70, 20, 30, 40)},
        {"bottom", [](View* v) { fu::setBottom(v, 100); }, Rect(10, 60, 30, 40)},
        {"centerX", [](View* v) { fu::setCenterX(v, 50); }, Rect(35, 20, 30, 40)},
        {"centerY", [](View* v) { fu::setCenterY(v, 50); }, Rect(10, 30, 30, 40)},
        {"width", [](View* v) { fu::setWidth(v, 7); }, Rect(10, 20, 7, 40)},
        {"height", [](View* v) { fu::setHeight(v, 7); }, Rect(10, 20, 30, 7)},
        {"origin", [](View* v) { fu::setOrigin(v, {1, 2}); }, Rect(1, 2, 30, 40)},
        {"size", [](View* v) { fu::setSize(v, {3, 4}); }, Rect(10, 20, 3, 4)},
        {"screenSize", [](View* v) { ViewExtension::setScreenSize(v, {3, 4}); }, Rect(10, 20, 3, 4)},
    };
    for (const Case& c : cases) {
        // Each case starts from a new view, so that one setter's change cannot hide or cause
        // another's.
        auto view = make<View>(Rect(10, 20, 30, 40));
        c.set(view.get());
        EXPECT_EQ(view->frame(), c.frame) << c.name;
        c.set(nullptr);  // an absent view ignores setters
    }
}

TEST(ViewFrameUtilTest, GettersReadTheFrame) {
    auto view = make<View>(Rect(10, 20, 30, 40));
    EXPECT_EQ(fu::left(view.get()), 10);
    EXPECT_EQ(fu::top(view.get()), 20);
    // The far edges are origin plus size, 10 + 30 and 20 + 40; the centres add half the size, 10 +
    // 15 and 20 + 20.
    EXPECT_EQ(fu::right(view.get()), 40);
    EXPECT_EQ(fu::bottom(view.get()), 60);
    EXPECT_EQ(fu::centerX(view.get()), 25);
    EXPECT_EQ(fu::centerY(view.get()), 40);
    EXPECT_EQ(fu::size(view.get()), (pf::ui::Size{30, 40}));
    EXPECT_EQ(ViewExtension::width(view.get()), 30);  // the second set is the same operation
    // Getters answer 0 for an absent view, so callers need no check of their own.
    EXPECT_EQ(fu::right(nullptr), 0);
    EXPECT_EQ(fu::screenX(nullptr), 0);
}

TEST(ViewFrameUtilTest, ScreenPositionsLessScrollOffsets) {
    auto root = make<View>(Rect(0, 0, 320, 568));
    auto scroll = make<pf::ui::ScrollView>(Rect(10, 100, 300, 300));
    auto inner = make<View>(Rect(5, 200, 50, 50));
    root->addSubview(scroll);
    scroll->addSubview(inner);
    // The content is scrolled by 50 points, which is what separates the two kinds of screen
    // position below.
    scroll->setContentOffset({0, 50});

    // The plain positions add up the origins along the chain of superviews and ignore scrolling: 5
    // + 10 = 15 and 200 + 100 = 300.
    EXPECT_EQ(fu::screenX(inner.get()), 15);
    EXPECT_EQ(fu::screenY(inner.get()), 300);
    // The view positions also subtract each scroll offset on the way up: 300 - 50 = 250, while x
    // has no offset and stays 15.
    EXPECT_EQ(fu::screenViewY(inner.get()), 250);
    EXPECT_EQ(fu::screenViewX(inner.get()), 15);
    EXPECT_EQ(fu::screenFrame(inner.get()), Rect(15, 250, 50, 50));
    // The offset sums origins only up to the given view, without the scroll offset. With no view
    // given it goes all the way up, and from a view to itself it is zero.
    EXPECT_EQ(fu::offsetFromView(inner.get(), scroll.get()), (pf::ui::Point{5, 200}));
    EXPECT_EQ(fu::offsetFromView(inner.get(), nullptr), (pf::ui::Point{15, 300}));
    EXPECT_EQ(fu::offsetFromView(inner.get(), inner.get()), (pf::ui::Point{0, 0}));
}

TEST(ViewFrameUtilTest, OrientationAndScreenSizes) {
    auto view = make<View>(Rect(0, 0, 30, 40));
    // Application and device are shared by the whole process, so what is set on them here has to
    // be reset before the test ends.
    auto& application = pf::ui::Application::shared();
    auto& device = pf::Device::current();
    EXPECT_EQ(fu::orientationWidth(view.get()), 30);
    // The screen size comes from the device, so no view is needed.
    EXPECT_EQ(ViewExtension::screenSize(nullptr), (pf::ui::Size{320, 568}));

    application.setStatusBarOrientation(pf::ui::InterfaceOrientation::LandscapeLeft);
    // With the status bar in landscape the view's two sides trade places, although its frame is
    // still 30 by 40.
    EXPECT_EQ(fu::orientationWidth(view.get()), 40);
    EXPECT_EQ(fu::orientationHeight(view.get()), 30);
    EXPECT_EQ(ViewExtension::screenSize(nullptr), (pf::ui::Size{320, 568}));  // the device is held upright
    device.setOrientation(pf::DeviceOrientation::FaceUp);
    EXPECT_EQ(ViewExtension::screenSize(nullptr), (pf::ui::Size{568, 320}));  // flat: the status bar decides

    // The status bar goes back to its default, so that the next swap can only come from the
    // device's own orientation.
    application.resetForTests();
    device.setOrientation(pf::DeviceOrientation::LandscapeRight);
    // Fractions are dropped, not rounded: 320.6 gives 320, where rounding would give 321. The
    // sides are then swapped for landscape.
    device.setScreen(320.6, 568.4, 2);
    EXPECT_EQ(ViewExtension::screenSize(nullptr), (pf::ui::Size{568, 320}));
    device.resetForTests();
    application.resetForTests();
}

TEST(ViewHierarchyTest, OwningControllerStartsAtTheSuperview) {
    auto screen = std::make_shared<pf::ui::ViewController>();
    auto navigation = std::make_shared<pf::ui::NavigationController>(screen);
    // Asking for the view loads it and places the screen's view inside the navigation
    // controller's; without this the search from the screen's view would find nothing above it.
    navigation->view();
    auto inner = make<View>();
    screen->view()->addSubview(inner);

    EXPECT_EQ(ViewViewController::viewController(inner.get()), screen.get());
    // A controller's own view does not report that controller: the search begins one level up and
    // so reaches the navigation controller.
    EXPECT_EQ(ViewViewController::viewController(screen->view().get()), navigation.get());

    auto window = std::make_shared<pf::ui::Window>();
    auto lone = std::make_shared<pf::ui::ViewController>();
    // The view now sits directly in a window, so there is no controller above it and the answer is
    // null, not the view's own controller.
    window->addSubview(lone->view());
    EXPECT_EQ(ViewViewController::viewController(lone->view().get()), nullptr);
    EXPECT_EQ(ViewViewController::viewController(nullptr), nullptr);
}

TEST(ViewHierarchyTest, ClassSearchesAndClearing) {
    auto root = make<View>();
    auto first = make<View>();
    auto deep = make<Label>();
    auto second = make<Label>();
    root->addSubview(first);
    // This label is one level deeper than the other but in the earlier branch, so the result tells
    // a depth-first search from a breadth-first one.
    first->addSubview(deep);
    root->addSubview(second);

    EXPECT_EQ(ViewView::descendantOrSelfWithClass<Label>(root.get()), deep.get());  // depth first
    // The view itself is tested first, so a label finds itself.
    EXPECT_EQ(ViewView::descendantOrSelfWithClass<Label>(second.get()), second.get());
    EXPECT_EQ(ViewView::descendantOrSelfWithClass<pf::ui::ScrollView>(root.get()), nullptr);
    EXPECT_EQ(ViewView::ancestorOrSelfWithClass<Label>(deep.get()), deep.get());
    // A label also matches the View class, so derived classes count and the match need not be
    // exact.
    EXPECT_EQ(ViewView::ancestorOrSelfWithClass<View>(deep.get()), deep.get());
    EXPECT_EQ(ViewView::ancestorOrSelfWithClass<pf::ui::ScrollView>(deep.get()), nullptr);

    ViewView::removeAllSubviews(root.get());
    EXPECT_TRUE(root->subviews().empty());
    EXPECT_EQ(first->superview(), nullptr);
    EXPECT_EQ(deep->superview(), first.get());  // only direct subviews leave
    // Clearing a view that is already empty, or no view at all, does nothing.
    ViewView::removeAllSubviews(root.get());
    ViewView::removeAllSubviews(nullptr);
}

TEST(ViewActionTest, SecondTapActionReplacesTheFirstOnOneRecogniser) {
    auto root = make<View>(Rect(0, 0, 320, 568));
    auto view = make<View>(Rect(10, 10, 100, 100));
    root->addSubview(view);
    int first = 0, second = 0;
    ViewAction::setTapActionWithBlock(view.get(), [&] { ++first; });
    // The second call must reuse the recogniser and swap its callback; with two recognisers a tap
    // would run both.
    ViewAction::setTapActionWithBlock(view.get(), [&] { ++second; });
    EXPECT_EQ(view->gestureRecognizers().size(), 1u);

    pf::ui::tap(*view);
    // Advancing the run loop after a tap lets any work it queued finish before the next tap and
    // before the counters are read.
    pf::RunLoop::main().advance(1);
    pf::ui::tap(*view);
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
}

TEST(ViewActionTest, LongPressRunsOnceWhenItBegins) {
    auto root = make<View>(Rect(0, 0, 320, 568));
    auto view = make<View>(Rect(10, 10, 100, 100));
    root->addSubview(view);
    int presses = 0;
    ViewAction::setLongPressActionWithBlock(view.get(), [&] { ++presses; });
    // Adding 10 where the first callback adds 1 makes the total readable: 11 would mean that both
    // ran, 20 that the second ran on the end of the press as well.
    ViewAction::setLongPressActionWithBlock(view.get(), [&] { presses += 10; });
    EXPECT_EQ(view->gestureRecognizers().size(), 1u);

    pf::ui::longPress(*view, 2.0);  // began, then ended on lift: the callback runs for the first only
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(presses, 10);
    pf::ui::tap(*view);  // too short to begin
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(presses, 10);
}

TEST(ViewCopyTest, CopiedLabelIsSeparateAndAlike) {
    auto parent = make<View>();
    auto label = make<Label>(Rect(1, 2, 100, 20));
    label->setText("课程");
    label->setFont(pf::ui::Font::boldSystemFont(15));
    label->textColor = pf::ui::Color::red();
    label->setBackgroundColor(pf::ui::Color::blue());
    label->textAlignment = pf::ui::TextAlignment::Center;
    // The original needs a parent here, or the copy's missing superview would prove nothing.
    parent->addSubview(label);

    // The copy comes back with the label's own type, so no cast is needed to reach its text.
    std::shared_ptr<Label> copy = ViewCopying::copyOf(label.get());
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), label.get());
    EXPECT_EQ(copy->superview(), nullptr);
    EXPECT_EQ(copy->frame(), label->frame());
    EXPECT_EQ(copy->text(), "课程");
    EXPECT_EQ(copy->font(), label->font());
    EXPECT_EQ(copy->textColor, pf::ui::Color::red());
    EXPECT_EQ(copy->backgroundColor(), pf::ui::Color::blue());
    EXPECT_EQ(copy->textAlignment, pf::ui::TextAlignment::Center);

    // Changing the copy must not reach the original, which rules out shared state behind the two.
    copy->setText("changed");
    EXPECT_EQ(label->text(), "课程");
    // Copying an absent view gives null.
    EXPECT_EQ(ViewCopying::copyWithZone(nullptr), nullptr);
}

TEST(ViewVisibilityAndCaptureTest, OneLayerShotRestoresOnlyWhatItHid) {
    // The view is wider than the 320-point screen on purpose, so that the limit on the width of a
    // shot shows.
    auto view = make<View>(Rect(0, 0, 500, 100));
    auto shown = make<View>(Rect(0, 0, 10, 10));
    auto hidden = make<View>(Rect(0, 0, 10, 10));
    view->addSubview(shown);
    view->addSubview(hidden);
    // One subview is hidden before the shot. The shot hides subviews while it draws and must
    // afterwards show only those it hid itself, so this one has to stay hidden.
    ViewVisibility::setVisible(hidden.get(), false);
    EXPECT_FALSE(ViewVisibility::visible(hidden.get()));
    EXPECT_TRUE(ViewVisibility::visible(shown.get()));

    std::shared_ptr<pf::ui::Image> shot = ViewScreenshot::screenshotOneLayer(view.get());
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->size(), (pf::ui::Size{320, 100}));  // no wider than the screen
    // The one-layer shot is drawn at scale 1, whatever the screen's scale.
    EXPECT_EQ(shot->scale(), 1);
    EXPECT_FALSE(shown->hidden());
    EXPECT_TRUE(hidden->hidden());

    std::shared_ptr<pf::ui::Image> part = ViewScreenshot::capture(view.get(), Rect(10, 10, 40, 30));
    ASSERT_TRUE(part);
    // The captured part takes its size from the rectangle, not from the view.
    EXPECT_EQ(part->size(), (pf::ui::Size{40, 30}));
    // A rectangle without width gives no image, not an empty one.
    EXPECT_FALSE(ViewScreenshot::capture(view.get(), Rect(0, 0, 0, 30)));
    EXPECT_EQ(ViewScreenshot::screenshot(view.get())->size(), (pf::ui::Size{320, 100}));
}

// System 17: a CJK character is 17 points wide.
class LabelSizing : public ::testing::Test {
protected:
    // The font is set explicitly because the expected widths depend on it; at this size, four CJK
    // characters need 4 * 17 = 68 points.
    std::shared_ptr<Label> label(const std::string& text, Rect frame) {
        auto l = make<Label>(frame);
        l->setFont(pf::ui::Font::systemFont(17));
        l->setText(text);
        return l;
    }
    // One line's own height, unrounded: a box of two lines rounds up once.
    double lineHeight() const { return pf::ui::TextMetrics::layout("测", pf::ui::Font::systemFont(17), {}).lines.front().height; }
};

TEST_F(LabelSizing, AutoWidthNeverWidensAutoSizeWidthDoes) {
    // The text needs 68 points but the frame has 40, and this call may only shrink, so the frame
    // stays.
    auto narrow = label("测试文字", Rect(0, 0, 40, 30));
    LabelAutoHeightAndWidth::autoWidth(narrow.get());
    EXPECT_EQ(narrow->frame().width(), 40);

    // With 100 points available, the same call cuts the frame down to the text's 68.
    auto wide = label("测试文字", Rect(0, 0, 100, 30));
    LabelAutoHeightAndWidth::autoWidth(wide.get());
    EXPECT_EQ(wide->frame().width(), 68);

    auto grows = label("测试文字", Rect(0, 0, 40, 30));
    // The other call fits the width in both directions, so it grows from 40 to 68.
    LabelAutoHeightAndWidth::autoSizeWidth(grows.get());
    EXPECT_EQ(grows->frame().width(), 68);

    // A count in a label lower than its font's line (11 pt in 12) still gets the line's width.
    auto low = label("12", Rect(0, 0, 200, 12));
    // Replaces the 17-point font from the helper, so the expected width is measured with the same
    // 11-point font.
    low->setFont(pf::ui::Font::systemFont(11));
    LabelAutoHeightAndWidth::autoSizeWidth(low.get());
    EXPECT_EQ(low->frame().width(), pf::ui::TextMetrics::widthOf("12", pf::ui::Font::systemFont(11)));
    EXPECT_GT(low->frame().width(), 0);

    auto empty = label("", Rect(0, 0, 40, 30));
    LabelAutoHeightAndWidth::autoWidth(empty.get());
    LabelAutoHeightAndWidth::autoSizeWidth(empty.get());
    EXPECT_EQ(empty->frame().width(), 40);  // without text nothing changes

    // The same for a width that may only shrink: a low frame keeps its line's width, not none.
    auto lowNarrowing = label("测试文字", Rect(0, 0, 100, lineHeight() / 2));
    LabelAutoHeightAndWidth::autoWidth(lowNarrowing.get());
    EXPECT_EQ(lowNarrowing->frame().width(), 68);
}

TEST_F(LabelSizing, HeightsByTheirBoxes) {
    // A width of 34 holds exactly two characters of 17 points, so four characters make two lines.
    auto twoLines = label("测试文字", Rect(0, 0, 34, 10));
    // Rounding happens once for the whole box: if a line were 20.3 points high, the result would
    // be ceil(40.6) = 41, not 2 * 21 = 42.
    EXPECT_EQ(LabelAutoHeightAndWidth::getAutoSizeHeight(twoLines.get()), std::ceil(2 * lineHeight()));
    EXPECT_EQ(twoLines->frame().height(), 10);  // measuring changes nothing
    LabelAutoHeightAndWidth::autoHeight(twoLines.get());
    EXPECT_EQ(twoLines->frame().height(), std::ceil(2 * lineHeight()));
    // Zero lifts the limit on the number of lines; with a limit of one, the added height would
    // show no second line.
    EXPECT_EQ(twoLines->numberOfLines, 0);

    // The box has room for one line and 5 points more, so the second line does not fit and must
    // not push the height past the box.
    auto oneLineBox = label("测试文字", Rect(0, 0, 34, lineHeight() + 5));
    LabelAutoHeightAndWidth::getAutoHeight(oneLineBox.get());
    EXPECT_LE(oneLineBox->frame().height(), lineHeight() + 5);  // only whole lines that fit
    EXPECT_GT(oneLineBox->frame().height(), 0);

    // The frame is narrower than a single character, yet each line still takes one, so two
    // characters give two lines.
    auto sized = label("测试", Rect(0, 0, 10, 10));
    LabelAutoHeightAndWidth::autoSizeHeight(sized.get());
    EXPECT_EQ(sized->frame().height(), std::ceil(2 * lineHeight()));
    // Empty text measures 0. The temporary label lives until the end of the full expression, so
    // the raw pointer stays valid during the call.
    EXPECT_EQ(LabelAutoHeightAndWidth::getAutoSizeHeight(label("", Rect(0, 0, 10, 10)).get()), 0);
}

TEST_F(LabelSizing, AutoHeightAndWidthStopsAt2000Points) {
    std::string tall;
    // Two hundred lines at this font size are far taller than 2000 points, so the limit has to
    // take effect.
    for (int i = 0; i < 200; ++i) tall += "测\n";
    auto l = label(tall, Rect(5, 6, 10, 10));
    LabelAutoHeightAndWidth::autoHeightAndWidth(l.get());
    EXPECT_LE(l->frame().height(), 2000);
    // Only whole lines are kept under the limit, so the height ends somewhat short of 2000; the
    // lower bound shows that it still fills most of it.
    EXPECT_GT(l->frame().height(), 1900);
    EXPECT_EQ(l->frame().origin, (pf::ui::Point{5, 6}));

    auto empty = label("", Rect(5, 6, 10, 10));
    LabelAutoHeightAndWidth::autoHeightAndWidth(empty.get());
    // Empty text shrinks the size to zero here, whereas the width-only calls leave the frame
    // alone. The origin is kept either way.
    EXPECT_EQ(empty->frame(), Rect(5, 6, 0, 0));
}

TEST(ButtonExtensionsTest, FactoriesWireTouchUpInside) {
    int pressed = 0;
    // The counter is captured by reference and shared by the buttons below, so the expected totals
    // build up through the test.
    auto action = [&](pf::ui::Control&, pf::ui::ControlEvent) { ++pressed; };

    auto flat = ButtonExtension::buttonForFlat("确定", pf::ui::Color::red(), &pressed, action);
    EXPECT_EQ(flat->titleForState(pf::ui::ControlStateNormal), "确定");
    EXPECT_EQ(flat->titleColorForState(pf::ui::ControlStateNormal), pf::ui::Color::red());
    EXPECT_TRUE(flat->backgroundColor().isClear());
    EXPECT_GE(flat->frame().width(), 34);  // sized to its title
    flat->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    EXPECT_EQ(pressed, 1);

    auto done = ButtonExtension::backBarButtonItem(&pressed, action, pf::ui::Color::blue(), Rect(0, 0, 10, 10));
    EXPECT_EQ(done->titleForState(pf::ui::ControlStateNormal), "Done");
    // This overload does not keep the size it is given; the 10 by 10 passed in is not what the
    // button ends up with.
    EXPECT_NE(done->frame().size, (pf::ui::Size{10, 10}));

    auto image = pf::ui::Image::solid(pf::ui::Color::red(), {20, 20});
    auto lit = pf::ui::Image::solid(pf::ui::Color::blue(), {20, 20});
    auto pictured = ButtonExtension::backBarButtonItem(&pressed, action, Rect(0, 0, 44, 30), image, lit);
    // With images the given frame is kept, unlike in the overload above.
    EXPECT_EQ(pictured->frame(), Rect(0, 0, 44, 30));
    EXPECT_EQ(pictured->backgroundImageForState(pf::ui::ControlStateNormal), image);
    EXPECT_EQ(pictured->backgroundImageForState(pf::ui::ControlStateHighlighted), lit);
    pictured->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    // The first press came from the flat button, so 2 means that this button added exactly one.
    EXPECT_EQ(pressed, 2);

    // Without images the same overload falls back to a black "Done" title, so the button is never
    // blank.
    auto plain = ButtonExtension::backBarButtonItem(&pressed, action, Rect(0, 0, 44, 30), nullptr, nullptr);
    EXPECT_EQ(plain->titleForState(pf::ui::ControlStateNormal), "Done");
    EXPECT_EQ(plain->titleColorForState(pf::ui::ControlStateNormal), pf::ui::Color::black());

    ButtonExtension::setTitleAlignmentLeft(plain.get());
    EXPECT_EQ(plain->contentHorizontalAlignment, pf::ui::ContentHorizontalAlignment::Left);
    // The insets run top, left, bottom, right, so the title is moved 5 points in from the left
    // edge.
    EXPECT_EQ(plain->contentEdgeInsets, (pf::ui::EdgeInsets{0, 5, 0, 0}));
}

TEST(ButtonExtensionsTest, BorderedButtonStretchesFromTheMiddle) {
    tc::test::TempDir dir;
    // Both sides are odd, so the insets checked below show rounding down: 21 / 2 gives 10 and 13 /
    // 2 gives 6.
    pf::Bytes png = pf::ui::Image::solid(pf::ui::Color::red(), {21, 13})->pngData();
    std::ofstream(dir.path() / "border.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // The resolver knows only the bare name "border" and refers to the local folder, so it has to
    // be removed before the test returns.
    pf::ui::Image::setResolver([&](const std::string& name) -> std::optional<std::filesystem::path> {
        if (name != "border") return std::nullopt;
        return dir.path() / "border.png";
    });
    // A result kept for the same name from earlier would bypass the new resolver.
    pf::ui::Image::clearNamedCache();

    auto parent = make<View>();
    int pressed = 0;
    // The event is chosen by the caller, here touch down, so the test has to send that same event
    // for the action to run.
    auto button = ButtonZTButton::getButtonWithTitle(
        "报名", parent.get(), Rect(1, 2, 80, 30), 14, "border", &pressed,
        [&](pf::ui::Control&, pf::ui::ControlEvent) { ++pressed; }, pf::ui::ControlEventTouchDown);
    EXPECT_EQ(button->superview(), parent.get());
    EXPECT_EQ(button->frame(), Rect(1, 2, 80, 30));
    EXPECT_EQ(button->titleForState(pf::ui::ControlStateNormal), "报名");
    EXPECT_EQ(button->titleLabel().font().pointSize(), 14);
    auto border = button->backgroundImageForState(pf::ui::ControlStateNormal);
    ASSERT_TRUE(border);
    EXPECT_EQ(border->capInsets().left, 10);
    EXPECT_EQ(border->capInsets().top, 6);
    button->sendActionsForControlEvents(pf::ui::ControlEventTouchDown);
    EXPECT_EQ(pressed, 1);

    // Parent, action, event and image may all be missing: the button is still made, but has no
    // superview and no background.
    auto loose = ButtonZTButton::getButtonWithTitle("x", nullptr, Rect(), 12, "missing", nullptr, nullptr, 0);
    EXPECT_EQ(loose->superview(), nullptr);
    EXPECT_FALSE(loose->backgroundImageForState(pf::ui::ControlStateNormal));

    // Drops the resolver while the folder it refers to still exists, then clears the names it has
    // answered, so that later tests see neither.
    pf::ui::Image::setResolver(nullptr);
    pf::ui::Image::clearNamedCache();
}

}  // namespace
