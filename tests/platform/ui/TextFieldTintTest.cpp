// The text-field appearance tint: fields made after the setting take it, earlier ones and a field's
// own setting keep theirs, the reset clears it, and the caret is drawn in the field's tint.
#include <gtest/gtest.h>

#include "platform/render/Renderer.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"

using namespace pf;
using namespace pf::ui;

TEST(TextFieldTint, NewFieldsTakeTheAppearanceTintAndTheCaretShowsIt) {
    Keyboard::shared().resetForTests();
    auto window = make<Window>(Rect(0, 0, 320, 568));
    window->makeKeyAndVisible();
    auto before = make<TextField>(Rect(0, 0, 100, 30));
    Color red = Color::rgb255(204, 46, 28, 0.8);
    TextField::appearance().tintColor = red;
    auto after = make<TextField>(Rect(10, 100, 300, 40));
    auto own = make<TextField>(Rect(0, 0, 100, 30));
    own->tintColor = Color::black();
    EXPECT_TRUE(before->tintColor.isClear());
    EXPECT_EQ(after->tintColor, red);
    EXPECT_EQ(own->tintColor, Color::black());
    TextField::resetAppearanceForTests();
    EXPECT_TRUE(make<TextField>()->tintColor.isClear());

    after->setBackgroundColor(Color::whiteColor());
    window->addSubview(after);
    ASSERT_TRUE(after->becomeFirstResponder());
    auto image = render::Renderer::renderView(*after, 2);
    // The empty field's caret stands at its left edge, in the tint over white.
    auto caret = image->pixelAt(Point{1, 20});
    ASSERT_TRUE(caret);
    EXPECT_NEAR(caret->r, 204 * 0.8 + 255 * 0.2, 3);
    EXPECT_NEAR(caret->g, 46 * 0.8 + 255 * 0.2, 3);
    EXPECT_NEAR(caret->b, 28 * 0.8 + 255 * 0.2, 3);
    Keyboard::shared().resetForTests();
}
