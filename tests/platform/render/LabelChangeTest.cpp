// A label drawn, then changed in anything that shapes or colours its text, draws as a label made
// that way from the start, and unlike how it drew before; drawn again unchanged it draws the same.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"

using namespace pf::ui;
using pf::render::Renderer;

namespace {

using Change = std::function<void(Label&)>;

// Longer than two lines of the label: at 17 points eleven characters fit in 200, so two lines hold
// 22 of these 23. The line break mode shows only in text that has to be cut.
const std::string kLong = "安全生产培训第一课：危险化学品的储存与运输规范";

// A label on a white root, built the same way each time, so that two screens differ only by the
// change made to one of them.
struct LabelScreen {
    std::shared_ptr<View> root = make<View>(Rect(0, 0, 240, 80));
    std::shared_ptr<Label> label = make<Label>(Rect(10, 5, 200, 60));
    LabelScreen() {
        root->setBackgroundColor(Color::whiteColor());
        label->setText(kLong);
        label->numberOfLines = 2;
        root->addSubview(label);
    }
    std::vector<std::uint8_t> drawn() { return Renderer::renderView(*root, 2)->pixels(); }
};

// Keeps the origin, so that only the size can alter the drawing.
void resize(Label& l, double width, double height) {
    Rect frame = l.frame();
    frame.size = Size{width, height};
    l.setFrame(frame);
}

}  // namespace

TEST(LabelChange, AChangedLabelDrawsAsOneMadeThatWay) {
    // Some changes go through a setter and others are assigned straight to a member; both kinds
    // must show in the next drawing.
    struct Case {
        const char* name;
        Change change;
    } cases[] = {
        {"text", [](Label& l) { l.setText("第 2 课 安全生产培训"); }},
        {"attributed text",
         [](Label& l) {
             AttributedString a(kLong);
             a.setColor(Color::red(), 0, 4);
             l.setAttributedText(a);
         }},
        {"font size", [](Label& l) { l.setFont(Font::systemFont(15)); }},
        {"font weight", [](Label& l) { l.setFont(Font::boldSystemFont(17)); }},
        {"colour", [](Label& l) { l.textColor = Color::red(); }},
        {"highlighted colour",
         [](Label& l) {
             // The highlighted colour shows only while the label is highlighted, so the two are
             // set together.
             l.highlightedTextColor = Color::blue();
             l.highlighted = true;
         }},
        {"disabled", [](Label& l) { l.enabled = false; }},
        {"narrower", [](Label& l) { resize(l, 150, 60); }},
        {"lower, one line kept", [](Label& l) { resize(l, 200, 30); }},
        {"number of lines", [](Label& l) { l.numberOfLines = 1; }},
        {"line break mode", [](Label& l) { l.lineBreakMode = LineBreakMode::HeadTruncation; }},
        {"alignment",
         [](Label& l) {
             l.setText("第 2 课");
             l.textAlignment = TextAlignment::Right;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LabelScreen changed;
        // The label has to be drawn before the change, or nothing kept from an earlier drawing
        // could show up as stale.
        const auto before = changed.drawn();
        c.change(*changed.label);
        const auto after = changed.drawn();

        LabelScreen fresh;
        c.change(*fresh.label);
        EXPECT_EQ(after, fresh.drawn());
        // Guards the comparison above: a change with no visible effect would pass it without
        // proving anything.
        EXPECT_NE(after, before);
        EXPECT_EQ(changed.drawn(), after);
    }
}

TEST(LabelChange, ACopyDrawsItsOwnText) {
    LabelScreen original;
    // Drawn before it is cloned, so the copy comes from a label that has already laid out its long
    // text.
    original.drawn();
    auto copy = std::static_pointer_cast<Label>(original.label->clone());
    copy->setText("第 2 课");
    LabelScreen fresh;
    fresh.label->setText("第 2 课");
    // The original leaves the root first, so the copy is drawn alone in the same place.
    original.label->removeFromSuperview();
    original.root->addSubview(copy);
    EXPECT_EQ(original.drawn(), fresh.drawn());
}
