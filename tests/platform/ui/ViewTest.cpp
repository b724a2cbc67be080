#include <gtest/gtest.h>

#include <numbers>

#include "platform/ui/View.h"

using namespace pf::ui;

TEST(ViewTree, HitTestSkipsHiddenAndTransparentViews) {
    auto root = make<View>(Rect(0, 0, 320, 568));
    auto below = make<View>(Rect(10, 10, 100, 100));
    auto hidden = make<View>(Rect(10, 10, 100, 100));
    auto clear = make<View>(Rect(10, 10, 100, 100));
    root->addSubview(below);
    root->addSubview(hidden);
    root->addSubview(clear);
    hidden->setHidden(true);
    clear->setAlpha(0);
    EXPECT_EQ(root->hitTest({50, 50}), below.get());
    EXPECT_EQ(root->hitTest({200, 300}), root.get());
}

TEST(ViewTree, ConvertsThroughScrollOffsets) {
    auto root = make<View>(Rect(0, 0, 320, 568));
    auto scroller = make<View>(Rect(0, 64, 320, 504));
    auto row = make<View>(Rect(0, 200, 320, 44));
    root->addSubview(scroller);
    scroller->addSubview(row);
    scroller->setBounds(Rect(0, 150, 320, 504));
    Point p = row->convertPointTo({0, 0}, nullptr);
    EXPECT_DOUBLE_EQ(p.y, 64 + 200 - 150);
    EXPECT_EQ(root->hitTest({10, 64 + 60}), row.get());
}

// A landscape screen turned a quarter onto a portrait window, as a full-screen player is: a point
// keeps its place on the screen both ways, and a finger finds what is drawn under it.
TEST(ViewTree, ConvertsAndHitTestsThroughATurn) {
    auto root = make<View>(Rect(0, 0, 320, 568));
    auto turned = make<View>(Rect(0, 0, 568, 320));
    turned->setCenter({160, 284});
    turned->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
    // In the turned screen's top right corner, as a header's note button sits.
    auto button = make<View>(Rect(518, 10, 40, 40));
    root->addSubview(turned);
    turned->addSubview(button);

    const Point corner = turned->convertPointTo({0, 0}, nullptr);
    EXPECT_NEAR(corner.x, 320, 1e-9);
    EXPECT_NEAR(corner.y, 0, 1e-9);
    // The button's middle (538, 30) of the turned screen lies at the window's bottom right.
    const Point middle = button->convertPointTo({20, 20}, nullptr);
    EXPECT_NEAR(middle.x, 320 - 30, 1e-9);
    EXPECT_NEAR(middle.y, 538, 1e-9);
    const Point back = button->convertPointFrom(middle, nullptr);
    EXPECT_NEAR(back.x, 20, 1e-9);
    EXPECT_NEAR(back.y, 20, 1e-9);
    const Rect inWindow = button->convertRectTo(button->bounds(), root.get());
    EXPECT_NEAR(inWindow.x(), 320 - 50, 1e-9);
    EXPECT_NEAR(inWindow.y(), 518, 1e-9);
    EXPECT_NEAR(inWindow.width(), 40, 1e-9);
    EXPECT_NEAR(inWindow.height(), 40, 1e-9);

    EXPECT_EQ(root->hitTest(middle), button.get());
    // Where the unturned frame would put the button the finger meets the turned screen itself.
    EXPECT_EQ(root->hitTest({538 - 400, 30}), turned.get());
    EXPECT_EQ(root->hitTest({100, 538}), turned.get());
}

// A scaled view (a preview growing into its panel) is hit where it is drawn, not where its
// unscaled frame lies.
TEST(ViewTree, HitTestsAScaledView) {
    auto root = make<View>(Rect(0, 0, 320, 568));
    auto panel = make<View>(Rect(0, 20, 320, 200));
    panel->setTransform(AffineTransform::scale(0.5, 0.5));
    root->addSubview(panel);
    // Drawn at (80, 70) to (240, 170).
    EXPECT_EQ(root->hitTest({85, 75}), panel.get());
    EXPECT_EQ(root->hitTest({20, 30}), root.get());
    const Point p = panel->convertPointFrom({160, 120}, nullptr);
    EXPECT_NEAR(p.x, 160, 1e-9);
    EXPECT_NEAR(p.y, 100, 1e-9);
}

TEST(ViewTree, AutoresizingFollowsTheSuperview) {
    auto root = make<View>(Rect(0, 0, 320, 480));
    auto bar = make<View>(Rect(0, 430, 320, 50));
    bar->autoresizingMask = FlexibleWidth | FlexibleTopMargin;
    root->addSubview(bar);
    root->setFrame(Rect(0, 0, 375, 568));
    EXPECT_EQ(bar->frame(), Rect(0, 518, 375, 50));
}

TEST(ViewTree, ViewWithTagSearchesDepthFirst) {
    auto root = make<View>();
    auto child = make<View>();
    auto grandchild = make<View>();
    grandchild->tag = 7;
    child->addSubview(grandchild);
    root->addSubview(child);
    EXPECT_EQ(root->viewWithTag(7), grandchild);
    EXPECT_EQ(root->viewWithTag(8), nullptr);
}
