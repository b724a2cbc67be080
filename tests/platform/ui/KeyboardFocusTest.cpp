#include <gtest/gtest.h>

#include "platform/foundation/NotificationCenter.h"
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

// A screen closed while one of its fields is being edited takes the keyboard down with it.
TEST(KeyboardFocus, AFieldLeavingItsWindowGivesUpTheFocusAndTheKeyboard) {
    struct Refuses : TextFieldDelegate {
        bool textFieldShouldEndEditing(TextField*) override { return false; }
    };
    for (bool refuses : {false, true}) {
        auto window = make<Window>(Rect(0, 0, 320, 568));
        window->makeKeyAndVisible();
        auto screen = make<View>(window->bounds());
        auto field = make<TextField>(Rect(10, 100, 300, 40));
        auto delegate = std::make_shared<Refuses>();
        if (refuses) field->setDelegate(delegate);
        screen->addSubview(field);
        window->addSubview(screen);
        ASSERT_TRUE(field->becomeFirstResponder());
        int hides = 0;
        auto& center = pf::NotificationCenter::defaultCenter();
        auto token = center.addObserver(&hides, Keyboard::willHideNotification, nullptr,
                                        [&](const pf::Notification&) { ++hides; });
        screen->removeFromSuperview();
        EXPECT_EQ(Keyboard::shared().focusedInput(), nullptr) << refuses;
        EXPECT_FALSE(Keyboard::shared().isVisible()) << refuses;
        EXPECT_EQ(hides, 1) << refuses;
        center.removeToken(token);
        Keyboard::shared().resetForTests();
    }
}

// An editor makes its text field first responder while it builds its views, before its screen is
// on a window and before it listens for the keyboard: the keyboard comes up (and says so) when the
// screen reaches the window, so the editor can place what sits above it.
TEST(KeyboardFocus, AFieldFocusedOffTheWindowBringsTheKeyboardUpWhenItGetsThere) {
    auto window = make<Window>(Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto screen = make<View>(window->bounds());
    auto field = make<TextField>(Rect(10, 100, 300, 40));
    screen->addSubview(field);
    ASSERT_TRUE(field->becomeFirstResponder());
    EXPECT_FALSE(Keyboard::shared().isVisible());

    int shown = 0;
    Rect end;
    int listener = 0;
    pf::NotificationCenter::defaultCenter().addObserver(&listener, Keyboard::didShowNotification, nullptr,
                                                        [&](const pf::Notification& n) {
                                                            ++shown;
                                                            end = Keyboard::endFrame(n);
                                                        });
    window->addSubview(screen);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(end, Keyboard::shared().frame());
    EXPECT_TRUE(Keyboard::shared().isVisible());
    // Once up, moving the screen about brings no second show.
    screen->removeFromSuperview();
    window->addSubview(screen);
    EXPECT_EQ(shown, 1);
    pf::NotificationCenter::defaultCenter().removeObserver(&listener);
    Keyboard::shared().resetForTests();
}
