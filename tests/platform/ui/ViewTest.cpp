#include <gtest/gtest.h>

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
