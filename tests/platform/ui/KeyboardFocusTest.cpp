#include <gtest/gtest.h>

#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using namespace pf::ui;

// Resigning a field that sits in a window once looped between the keyboard and the window.
TEST(KeyboardFocus, ResigningAFieldInAWindowEndsEditingOnce) {
    auto window = make<Window>(Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto field = make<TextField>(Rect(10, 100, 300, 40));
    window->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_TRUE(field->resignFirstResponder());
    EXPECT_EQ(Keyboard::shared().focusedInput(), nullptr);
    Keyboard::shared().resetForTests();
}
