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

// A form that holds only the field being edited lets go of it when its editing ends; the field
// still sends its end of editing as a live field, and only then goes.
TEST(KeyboardFocus, AFieldWhoseDelegateLetsGoOfItEndsEditingAlive) {
    struct Form : TextFieldDelegate {
        std::shared_ptr<TextField> active;
        void textFieldDidEndEditing(TextField*) override { active.reset(); }
    };
    auto window = make<Window>(Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto form = std::make_shared<Form>();
    form->active = make<TextField>(Rect(10, 100, 300, 40));
    form->active->setDelegate(form);
    std::weak_ptr<TextField> field = form->active;
    bool aliveAtEnd = false;
    form->active->addTarget(form.get(), [&](Control&, ControlEvent) { aliveAtEnd = !field.expired(); },
                            ControlEventEditingDidEnd);
    ASSERT_TRUE(form->active->becomeFirstResponder());
    EXPECT_TRUE(form->active->resignFirstResponder());
    EXPECT_TRUE(aliveAtEnd);
    EXPECT_TRUE(field.expired());
    EXPECT_EQ(Keyboard::shared().focusedInput(), nullptr);
    Keyboard::shared().resetForTests();
}
