/*
 * Checks how a button picks its title, colour and images for its current state, and how it places
 * picture and title inside its bounds. Setters store values per control state, and the current
 * values and the two built-in subviews must agree after a state change. Frames are read only after
 * layoutIfNeeded or sizeToFit, since insets and images take effect there. The last test clones a
 * button and checks that the copy carries its state on its own.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/TextMetrics.h"

using namespace pf::ui;

TEST(Button, StateTitlesAndImagesFallBackToNormal) {
    auto button = make<Button>(Rect(0, 0, 200, 44));
    auto normal = Image::solid(Color::red(), {20, 20});
    auto pressed = Image::solid(Color::blue(), {20, 20});
    button->setTitle("登录");
    button->setTitle("已选", ControlStateSelected);
    button->setTitleColor(Color::black());
    button->setTitleColor(Color::red(), ControlStateHighlighted);
    button->setImage(normal);
    button->setImage(pressed, ControlStateHighlighted);
    // Set for the disabled state alone, with no normal image to fall back to, so the other states
    // must report no background at all.
    button->setBackgroundImage(Image::solid(Color::gray(), {10, 10}), ControlStateDisabled);

    struct Case {
        bool highlighted, selected, enabled;
        const char* title;
        Color colour;
        // Images are compared by address: the button must hand back the very object it was given.
        const Image* image;
        bool background;
    } cases[] = {
        {false, false, true, "登录", Color::black(), normal.get(), false},
        {true, false, true, "登录", Color::red(), pressed.get(), false},
        {false, true, true, "已选", Color::black(), normal.get(), false},
        {true, true, true, "登录", Color::black(), normal.get(), false},  // selected + highlighted: its own or normal
        {false, false, false, "登录", Color::black(), normal.get(), true},
    };
    // All three flags are set on each round, so nothing carries over from the case before.
    for (const auto& c : cases) {
        button->setEnabled(c.enabled);
        button->setSelected(c.selected);
        button->setHighlighted(c.highlighted);
        SCOPED_TRACE(button->state());
        EXPECT_EQ(button->currentTitle(), c.title);
        EXPECT_EQ(button->titleLabel().text(), c.title);
        EXPECT_EQ(button->currentTitleColor(), c.colour);
        EXPECT_EQ(button->titleLabel().textColor, c.colour);
        EXPECT_EQ(button->currentImage().get(), c.image);
        EXPECT_EQ(button->imageView().image().get(), c.image);
        EXPECT_EQ(button->currentBackgroundImage() != nullptr, c.background);
    }
}

TEST(Button, LaysOutImageLeftOfTitleCentredAndShiftedByInsets) {
    auto button = make<Button>(Rect(0, 0, 200, 44));
    button->titleLabel().setFont(Font::systemFont(17));
    button->setTitle("请输入");  // 51 pt wide
    button->setImage(Image::solid(Color::red(), {20, 20}));
    button->layoutIfNeeded();
    double titleHeight = TextMetrics::sizeOf("请输入", Font::systemFont(17), {}).height;
    // Picture and title are centred as one block of 20 + 51 = 71 points, which starts at (200 -
    // 71) / 2 = 64.5. Vertically each is centred alone: (44 - 20) / 2 = 12 for the picture.
    EXPECT_EQ(button->imageView().frame(), Rect((200 - 71) / 2.0, 12, 20, 20));
    EXPECT_EQ(button->titleLabel().frame(), Rect((200 - 71) / 2.0 + 20, (44 - titleHeight) / 2, 51, titleHeight));

    // Insets run top, left, bottom, right. In a centred layout the shift is half of left minus
    // right: (-20 - 20) / 2 = -20 for the title, and (10 - 0) / 2 = 5 for the picture.
    button->setTitleEdgeInsets({0, -20, 0, 20});
    button->setImageEdgeInsets({0, 10, 0, 0});
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->titleLabel().frame().x(), (200 - 71) / 2.0 + 20 - 20);
    EXPECT_DOUBLE_EQ(button->imageView().frame().x(), (200 - 71) / 2.0 + 5);

    // With left alignment the block starts at the left content inset, 8. The picture's own inset
    // is cleared first, because it would add to that.
    button->contentHorizontalAlignment = ContentHorizontalAlignment::Left;
    button->setContentEdgeInsets({0, 8, 0, 0});
    button->setImageEdgeInsets({});
    button->layoutIfNeeded();
    EXPECT_DOUBLE_EQ(button->imageView().frame().x(), 8);

    auto fitted = make<Button>();
    fitted->titleLabel().setFont(Font::systemFont(17));
    fitted->setTitle("请输入");
    fitted->setImage(Image::solid(Color::red(), {20, 20}));
    fitted->setContentEdgeInsets({2, 4, 2, 4});
    fitted->sizeToFit();
    // The width is 71 plus 4 on each side, 79. The height is the taller of picture and title plus
    // 2 above and below, rounded up to a whole point.
    EXPECT_EQ(fitted->frame().size, (Size{71 + 8, std::ceil(std::max(20.0, titleHeight) + 4)}));
}

// Each axis is limited on its own and the proportions are not kept: 50 x 40 becomes 40 x 40, and
// 30 x 60 becomes 30 x 40.
TEST(Button, AnImageLargerThanTheButtonIsShrunkIntoItsContent) {
    struct Case {
        Size image;
        Rect expected;
    } cases[] = {
        {{50, 40}, Rect(0, 0, 40, 40)},   // a 50-point picture in a 40-point button
        {{30, 60}, Rect(5, 0, 30, 40)},   // too high only
        {{20, 20}, Rect(10, 10, 20, 20)}, // smaller: its own size, centred
    };
    for (const auto& c : cases) {
        // The button sits away from the origin, while the expected frames start from its own
        // corner: subview frames are in the button's coordinates.
        auto button = make<Button>(Rect(280, 5, 40, 40));
        button->setImage(Image::solid(Color::red(), c.image));
        button->layoutIfNeeded();
        EXPECT_EQ(button->imageView().frame(), c.expected) << c.image.width << "x" << c.image.height;
    }
}

TEST(Button, ATitleWhoseNegativeInsetSetsItUnderItsImageKeepsItsWholeWidth) {
    // An 80-point button: a 38-point picture and a 52-point title do not fit side by side.
    auto button = make<Button>(Rect(0, 0, 80, 80));
    button->titleLabel().setFont(Font::systemFont(13));
    button->setTitle("其他系统");
    button->setImage(Image::solid(Color::red(), {38, 38}));
    // The left inset of -38 gives the title back the width the picture takes, so it has 80 points
    // to use and its 52 fit. The top inset lowers it below the picture.
    button->setTitleEdgeInsets({50, -38, 0, 0});
    button->setImageEdgeInsets({-8, 0, 0, -52});
    button->layoutIfNeeded();
    EXPECT_EQ(button->titleLabel().frame().width(), 52) << "the title is not cut";
    EXPECT_DOUBLE_EQ(button->titleLabel().frame().midX(), 40);
    EXPECT_DOUBLE_EQ(button->imageView().frame().midX(), 40);
    EXPECT_LT(button->imageView().frame().maxY(), button->titleLabel().frame().minY());
    // A positive inset leaves the title the room it had.
    button->setTitleEdgeInsets({0, 10, 0, 0});
    button->layoutIfNeeded();
    // Side by side with the picture only 80 - 38 = 42 points are left, so the 52-point title is
    // narrowed. The inset of 10 takes nothing more off.
    EXPECT_EQ(button->titleLabel().frame().width(), 80 - 38);
}

TEST(Button, CloneKeepsStateTitlesAndExtraSubviews) {
    auto button = make<Button>(Rect(5, 6, 100, 40));
    button->setTitle("确定");
    button->setTitle("取消", ControlStateSelected);
    button->tag = 7;
    auto badge = make<View>(Rect(90, 0, 10, 10));
    button->addSubview(badge);
    auto copy = std::dynamic_pointer_cast<Button>(button->clone());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->superview(), nullptr);
    EXPECT_EQ(copy->frame(), button->frame());
    EXPECT_EQ(copy->tag, 7);
    EXPECT_EQ(copy->currentTitle(), "确定");
    // Selecting the copy must not touch the original: the per-state titles came along, but each
    // button has its own label.
    copy->setSelected(true);
    EXPECT_EQ(copy->titleLabel().text(), "取消");
    EXPECT_EQ(button->titleLabel().text(), "确定");
    // Three and not five: the copy's built-in image view and label must not be cloned a second
    // time as extra subviews. The badge keeps its place after them.
    ASSERT_EQ(copy->subviews().size(), 3u);
    EXPECT_EQ(copy->subviews()[0].get(), copy->imageViewView().get());
    EXPECT_EQ(copy->subviews()[1].get(), copy->titleLabelView().get());
    EXPECT_EQ(copy->subviews()[2]->frame(), badge->frame());
}
