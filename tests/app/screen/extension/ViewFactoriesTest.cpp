// Ready-made labels, buttons, image views and text fields, and the label that draws a line over,
// through or under its text.
#include <gtest/gtest.h>

#include <memory>

#include "app/screen/widget/CommonUI.h"
#include "app/screen/extension/LabelZtLabel.h"
#include "app/screen/widget/QLUIViewSRV.h"
#include "app/screen/extension/TextFieldZTTextField.h"
#include "app/screen/widget/ZTLabel.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Window.h"

namespace {

using pf::ui::Color;
using pf::ui::Rect;
using pf::ui::TextAlignment;

// Six CJK characters at 10 points measure 60 points.
const char* const kSixCharacters = "课程介绍内容";

// Builds a 100 by 30 label and draws it once by a direct call to drawTextInRect, so lastDrawnLine
// can be read without a window. The line colour goes in with alpha 0.4 so that the tests can tell
// whether drawing keeps or drops the transparency.
std::shared_ptr<ZTLabel> lined(std::int32_t type, TextAlignment alignment) {
    auto label = std::make_shared<ZTLabel>(Rect{0, 0, 100, 30});
    label->setText(kSixCharacters);
    label->setFont(pf::ui::Font::systemFont(10));
    label->textAlignment = alignment;
    label->setlineType(type, Color::rgba(1, 0, 0, 0.4), 1);
    label->drawTextInRect(label->bounds());
    return label;
}

TEST(ZTLabelTest, LinePlacedByTypeAndAlignment) {
    // The expected rectangles rest on this width. In a 100-point label a 60-point text starts at 0
    // when left aligned, at (100 - 60) / 2 = 20 when centred and at 100 - 60 = 40 when right
    // aligned. If the text metrics change, the test stops here instead of failing row by row with
    // puzzling offsets.
    ASSERT_EQ(pf::ui::TextMetrics::widthOf(kSixCharacters, pf::ui::Font::systemFont(10)), 60);
    struct Case {
        std::int32_t type;
        TextAlignment alignment;
        Rect line;
    } cases[] = {
        {3, TextAlignment::Center, {20, 28, 60, 1}},  // underline
        {2, TextAlignment::Left, {0, 15, 60, 1}},     // strike-through
        {1, TextAlignment::Right, {40, 2, 60, 1}},    // overline
        {7, TextAlignment::Center, {20, 2, 60, 1}},   // any other type: overline
    };
    for (const Case& c : cases) {
        auto label = lined(c.type, c.alignment);
        // The rectangle is read through an optional result, so a missing line has to end the test
        // before it is dereferenced. The type is printed to tell which row failed.
        ASSERT_TRUE(label->lastDrawnLine()) << c.type;
        EXPECT_EQ(label->lastDrawnLine()->rect, c.line) << c.type;
        EXPECT_EQ(label->lastDrawnLine()->fillColor, Color::rgba(1, 0, 0, 1));  // made opaque
    }
    // Type 0 means no line at all, whereas an unknown number such as 7 in the table above still
    // draws one.
    EXPECT_FALSE(lined(0, TextAlignment::Center)->lastDrawnLine());
}

TEST(ZTLabelTest, PatternColourLeavesTheFillAsItWas) {
    auto label = lined(3, TextAlignment::Center);
    // The draw inside lined() used a plain colour and recorded a fill. The label has to be drawn a
    // second time for the pattern to count, and the record must then hold a line without a fill
    // colour.
    label->lineColor = Color::patternImage(pf::ui::Image::solid(Color::red()));
    label->drawTextInRect(label->bounds());
    ASSERT_TRUE(label->lastDrawnLine());
    EXPECT_FALSE(label->lastDrawnLine()->fillColor);
}

TEST(ZTLabelTest, CopiesTheLooksOfAPlainLabel) {
    pf::ui::Label source(Rect{5, 6, 70, 20});
    source.setText("标题");
    source.setFont(pf::ui::Font::boldSystemFont(13));
    source.textColor = Color::hex(0x39A5EC);
    source.textAlignment = TextAlignment::Right;
    source.numberOfLines = 2;
    source.lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    source.shadowColor = Color::black();
    source.enabled = false;
    // Type, colour and height of the line come from the arguments, because a plain label has none;
    // the looks and the frame are taken from the source. A property added to the copying should
    // get its own check below, since nothing here compares the labels as a whole.
    auto copy = ZTLabel::initFromUILabel(source, 3, Color::blue(), 2);
    EXPECT_EQ(copy->text(), "标题");
    EXPECT_EQ(copy->font(), source.font());
    EXPECT_EQ(copy->textColor, source.textColor);
    EXPECT_EQ(copy->textAlignment, TextAlignment::Right);
    EXPECT_EQ(copy->numberOfLines, 2);
    EXPECT_EQ(copy->lineBreakMode, pf::ui::LineBreakMode::WordWrap);
    EXPECT_EQ(copy->shadowColor, source.shadowColor);
    EXPECT_FALSE(copy->enabled);
    EXPECT_EQ(copy->frame(), source.frame());
    EXPECT_EQ(copy->lineType, 3);
    EXPECT_EQ(copy->lineHeight, 2);
}

TEST(LabelZtLabelTest, SpacingGoesOverTheWholeTextAndSizesTheLabel) {
    pf::ui::Label label(Rect{0, 0, 200, 10});
    // Zero lifts the limit on lines, so both paragraphs take part in the measuring.
    label.numberOfLines = 0;
    label.setText("第一段\n第二段");
    LabelZtLabel::setLabelSpeceWithLine(&label, 6, 9);
    ASSERT_TRUE(label.attributedText());
    const pf::ui::ParagraphStyle style = label.attributedText()->paragraphStyle();
    EXPECT_EQ(style.lineSpacing, 6);
    EXPECT_EQ(style.paragraphSpacing, 9);
    // The label began 10 points high. The call resizes it to what its spaced text needs at the old
    // width of 200, so a caller that lays out by the old height has to read the frame again.
    EXPECT_EQ(label.frame().size, label.sizeThatFits({200, 0}));

    // The same text without spacing gives the height to compare with. A taller first label shows
    // that the spacing takes part in measuring and isn't merely stored as an attribute.
    pf::ui::Label plain(Rect{0, 0, 200, 10});
    plain.numberOfLines = 0;
    plain.setText("第一段\n第二段");
    EXPECT_GT(label.frame().size.height, plain.sizeThatFits({200, 0}).height);
}

// Without text there is nothing to space, so neither an attributed text nor a new size may appear.
// Resizing here would shrink a label whose text arrives later.
TEST(LabelZtLabelTest, EmptyTextChangesNothing) {
    pf::ui::Label label(Rect{1, 2, 30, 40});
    LabelZtLabel::setLabelSpeceWithLine(&label, 6, 9);
    EXPECT_FALSE(label.attributedText());
    EXPECT_EQ(label.frame(), (Rect{1, 2, 30, 40}));
    // A null label has to be tolerated. There is nothing to assert afterwards; the check is that
    // the call returns.
    LabelZtLabel::setLabelSpeceWithLine(nullptr, 6, 9);
}

// The line break in the text decides the layout: "两\n行" gives unlimited lines with word wrapping,
// while a text without a break keeps the single line. A null parent is allowed too, and the label
// is then returned without a superview.
TEST(LabelZtLabelTest, FactoryWrapsOnlyTextsWithLineBreaks) {
    pf::ui::View parent;
    auto one = LabelZtLabel::getLabelWithText("一行", &parent, Rect{0, 0, 50, 20}, 14, Color::red(), TextAlignment::Center);
    auto two = LabelZtLabel::getLabelWithText("两\n行", nullptr, Rect{0, 0, 50, 20}, 14, Color::red(), TextAlignment::Left);
    EXPECT_EQ(one->numberOfLines, 1);
    EXPECT_EQ(one->superview(), &parent);
    EXPECT_EQ(one->font(), pf::ui::Font::systemFont(14));
    EXPECT_EQ(one->backgroundColor(), Color::clear());
    EXPECT_EQ(two->numberOfLines, 0);
    EXPECT_EQ(two->lineBreakMode, pf::ui::LineBreakMode::WordWrap);
    EXPECT_EQ(two->superview(), nullptr);
}

TEST(QLUIViewSRVTest, LabelsAndButtonsComeReady) {
    EXPECT_EQ(&QLUIViewSRV::shareInstance(), &QLUIViewSRV::shareInstance());
    pf::ui::View parent;
    auto label = QLUIViewSRV::GetLabelByText("标题", &parent, Rect{1, 2, 3, 4}, Color::blue(), TextAlignment::Right, 12);
    EXPECT_EQ(label->frame(), (Rect{1, 2, 3, 4}));
    EXPECT_EQ(label->textAlignment, TextAlignment::Right);
    EXPECT_EQ(label->superview(), &parent);

    int taps = 0;
    // The tap counter's address serves as the action's target, and the handler raises the same
    // counter. The image name must leave the normal background empty, so the button shows its
    // title alone.
    auto button = QLUIViewSRV::GetButton_title(
        "确定", &parent, "unused.png", Rect{0, 0, 40, 20}, &taps,
        [&taps](pf::ui::Control&, pf::ui::ControlEvent) { ++taps; }, pf::ui::ControlEventTouchUpInside);
    EXPECT_EQ(button->titleForState(pf::ui::ControlStateNormal), "确定");
    EXPECT_EQ(button->backgroundImageForState(pf::ui::ControlStateNormal), nullptr);
    // Sends the event the button was registered for, without a real touch. One event has to run
    // the handler once.
    button->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    EXPECT_EQ(taps, 1);
}

// The numbers fit an image 30 points high. Its caps are half of that, 30 / 2 = 15, and the divider
// is centred on the given y of 100, so it starts at 100 - 15 = 85 and is 30 high. The y passed for
// a divider is thus its middle, whereas a border takes its frame as given.
TEST(CommonUITest, StretchableBordersAndDividersFromTheImageMiddle) {
    pf::ui::View parent;
    CommonUI::newImageBorder("sr.png", &parent, Rect{0, 0, 200, 44});
    CommonUI::newImageDivider("sr.png", &parent, 10, 100, 300);
    // Guards the two index reads below, which count on the subviews being in the order they were
    // added.
    ASSERT_EQ(parent.subviews().size(), 2u);
    auto border = std::dynamic_pointer_cast<pf::ui::ImageView>(parent.subviews()[0]);
    auto divider = std::dynamic_pointer_cast<pf::ui::ImageView>(parent.subviews()[1]);
    ASSERT_TRUE(border && border->image());
    EXPECT_EQ(border->frame(), (Rect{0, 0, 200, 44}));
    EXPECT_EQ(border->image()->capInsets().left, 15);
    EXPECT_EQ(border->image()->capInsets().top, 15);
    EXPECT_EQ(divider->frame(), (Rect{10, 85, 300, 30}));
}

// Overrides nothing, because the test needs an object of the delegate type just to see that the
// field hands the same one back.
class FieldOwner : public pf::ui::TextFieldDelegate {};

TEST(TextFieldZTTextFieldTest, ActionRunsAtEveryChangeOfTheText) {
    // The main run loop is shared by the tests in the process, so work left in it by an earlier
    // one is cleared before this one starts.
    pf::RunLoop::main().resetForTests();
    auto window = pf::ui::make<pf::ui::Window>();
    window->makeKeyAndVisible();
    auto owner = std::make_shared<FieldOwner>();
    int changes = 0;
    // The owner goes in twice: as the shared delegate and as the raw target of the action. It is a
    // local of the test, so it outlives the calls made below.
    auto field = TextFieldZTTextField::newWithPlaceHolder(
        "请输入", window.get(), Rect{0, 0, 200, 40}, 15, owner, owner.get(),
        [&changes](pf::ui::Control&, pf::ui::ControlEvent) { ++changes; });
    EXPECT_EQ(field->placeholder, "请输入");
    EXPECT_EQ(field->delegate(), owner);
    EXPECT_EQ(field->font, pf::ui::Font::systemFont(15));
    // Editing has to begin before text is typed, and the field can take the focus because its
    // window was made key above.
    ASSERT_TRUE(field->becomeFirstResponder());
    pf::ui::typeText(*field, "abc");
    // One call for each typed character: "a", "ab" and "abc" make three.
    EXPECT_EQ(changes, 3);
    field->resignFirstResponder();
    // Ending the editing doesn't change the text, so the count has to stay at 3.
    EXPECT_EQ(changes, 3);
}

}  // namespace
