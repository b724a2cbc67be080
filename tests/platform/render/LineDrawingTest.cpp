// Lines drawn again come out as they were first drawn, and two lines that differ in anything that
// shapes them (text, size, weight, truncation width or mode, the spans over them) never draw alike,
// however often either has been drawn before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"

using namespace pf::ui;
using pf::render::Renderer;

namespace {

using LabelSetup = std::function<void(Label&)>;

// Each call builds a new root and label, so two calls share nothing but what the renderer itself
// keeps. The whole picture is returned, 480 by 80 pixels at scale 2, which lets a comparison catch
// a change anywhere in it.
std::vector<std::uint8_t> drawn(const LabelSetup& setup) {
    auto root = make<View>(Rect(0, 0, 240, 40));
    auto label = make<Label>(Rect(10, 5, 200, 30));
    setup(*label);
    root->addSubview(label);
    return Renderer::renderView(*root, 2)->pixels();
}

LabelSetup plain(std::string text, Font font = Font::systemFont(17), double width = 200,
            LineBreakMode mode = LineBreakMode::TailTruncation) {
    // The arguments are captured by copy because the setup runs later, and more than once, after
    // this function has returned.
    return [=](Label& l) {
        l.setFont(font);
        l.setText(text);
        l.lineBreakMode = mode;
        // The width is replaced and the origin and height from drawn() stay, so a width of 150
        // gives a label of 150 by 30 at the same place.
        Rect frame = l.frame();
        frame.size.width = width;
        l.setFrame(frame);
    };
}

LabelSetup coloured(const std::string& text, Color color, std::size_t location, std::size_t length) {
    return [=](Label& l) {
        AttributedString a(text);
        a.setColor(color, location, length);
        l.setAttributedText(a);
    };
}

}  // namespace

TEST(LineDrawing, ALineDrawnAgainIsTheSameAndLinesThatDifferDrawApart) {
    const std::string longLine = "安全生产培训第一课：危险化学品的储存与运输规范";
    struct Case {
        const char* name;
        LabelSetup first, second;
    } cases[] = {
        {"text", plain("安全生产"), plain("安全生活")},
        {"size", plain("培训 Ag"), plain("培训 Ag", Font::systemFont(18))},
        {"weight", plain("培训 Ag"), plain("培训 Ag", Font::boldSystemFont(17))},
        {"truncation width", plain(longLine, Font::systemFont(17), 150), plain(longLine, Font::systemFont(17), 170)},
        {"truncation mode", plain(longLine), plain(longLine, Font::systemFont(17), 200, LineBreakMode::HeadTruncation)},
        {"span colour", coloured("课程 进度", Color::red(), 0, 2), coloured("课程 进度", Color::blue(), 0, 2)},
        {"span range", coloured("课程 进度", Color::red(), 0, 2), coloured("课程 进度", Color::red(), 3, 2)},
        {"plain and spanned", plain("课程 进度"), coloured("课程 进度", Color::red(), 0, 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto first = drawn(c.first);
        const auto second = drawn(c.second);
        // Both are drawn for the first time in this case before they are compared, so a second
        // line served with the first one's pixels fails here.
        EXPECT_NE(first, second);
        // The first line is drawn again after the second, so a kept drawing overwritten by its
        // near twin shows up.
        EXPECT_EQ(drawn(c.first), first);
        EXPECT_EQ(drawn(c.second), second);
    }
}

TEST(LineDrawing, ALineDrawnLongAgoDrawsAsBeforeAfterManyOthers) {
    const auto first = drawn(plain("第 0 课"));
    // The pictures are thrown away: these 700 different texts only stand between the two drawings
    // of the first line.
    for (int i = 1; i <= 700; ++i) drawn(plain("第 " + std::to_string(i) + " 课"));
    EXPECT_EQ(drawn(plain("第 0 课")), first);
}
