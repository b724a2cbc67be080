// A label lower than its font's line still lays out its first line, a tap on a text field gives it
// the focus, and its clear button clears the text on a release over it.
#include <gtest/gtest.h>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/Window.h"

using namespace pf::ui;

// A line of the 30 point font is taller than the 22 point label, so by height alone no line would
// fit. The first is laid out all the same, while with numberOfLines at 0, which sets no limit, the
// second and third are dropped for lack of room. A label without text has no lines at all.
TEST(LowLabel, ShowsItsFirstLineOnly) {
    Label label(Rect(0, 0, 200, 22));
    label.setFont(Font::systemFont(30));
    label.setText("12.5");
    EXPECT_EQ(label.textLayout(label.bounds()).lines.size(), 1u);
    label.numberOfLines = 0;
    label.setText("一行\n两行\n三行");
    EXPECT_EQ(label.textLayout(label.bounds()).lines.size(), 1u) << "further lines still need room";
    Label empty(Rect(0, 0, 200, 22));
    EXPECT_TRUE(empty.textLayout(empty.bounds()).lines.empty());
}

TEST(FieldTap, GivesTheFocusAndTypingFollows) {
    pf::RunLoop::main().resetForTests();
    Keyboard::shared().resetForTests();
    auto window = make<Window>(Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto field = make<TextField>(Rect(20, 100, 280, 44));
    window->addSubview(field);
    // The focus comes from the touch alone, as nothing here calls becomeFirstResponder.
    tap(*field);
    EXPECT_TRUE(field->isEditing());
    typeText(*field, "ab");
    EXPECT_EQ(field->text(), "ab");
    field->resignFirstResponder();
    Keyboard::shared().resetForTests();
}

TEST(FieldClearButton, HoldsItsPressedLookAndClearsOnlyOnARelease) {
    pf::RunLoop::main().resetForTests();
    Keyboard::shared().resetForTests();
    auto window = make<Window>(Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto field = make<TextField>(Rect(20, 100, 280, 44));
    field->clearButtonMode = TextFieldViewMode::Always;
    field->setText("abc");
    window->addSubview(field);
    // The button is 19 points square at the right end of the 280 point field: 280 - 19 = 261, and
    // (44 - 19) / 2 = 12.5 centres it. The text area ends at 261 - 4 = 257.
    const Rect button = field->clearButtonRect();
    EXPECT_EQ(button, Rect(261, 12.5, 19, 19));
    EXPECT_EQ(field->textAreaRect(), Rect(0, 0, 257, 44)) << "the text stops 4 points short of the button";
    // The rectangle is in the field's coordinates and touches are in the window's, so the field's
    // origin is added: 20 + 270.5 = 290.5 and 100 + 22 = 122.
    const Point onButton{20 + button.midX(), 100 + button.midY()};

    TouchSimulator slipped(*window);
    slipped.down(onButton);
    EXPECT_TRUE(field->isClearButtonPressed());
    // Moves to 210.5 in the field, left of the button's edge at 261 but still inside the field.
    slipped.move({onButton.x - 60, onButton.y});
    EXPECT_FALSE(field->isClearButtonPressed()) << "a finger that slides off lets go of the button";
    slipped.up();
    EXPECT_EQ(field->text(), "abc");

    TouchSimulator pressed(*window);
    pressed.down(onButton);
    pressed.up();
    EXPECT_FALSE(field->isClearButtonPressed());
    EXPECT_EQ(field->text(), "");
    // The mode is Always, yet an empty field has nothing to clear and shows no button.
    EXPECT_FALSE(field->isClearButtonShown());
    field->resignFirstResponder();
    Keyboard::shared().resetForTests();
}
