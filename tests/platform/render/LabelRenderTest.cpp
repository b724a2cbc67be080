// Plain labels on rendered images when the bounds are shorter than the text: the first line still
// shows whole, centred over the bounds and standing out of them, truncated as in a label one line high.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/ui/Label.h"
#include "tests/support/Pixels.h"

using namespace pf::ui;
using pf::render::Renderer;
using tc::test::inkBox;

namespace {

constexpr double kScale = 2;

std::shared_ptr<Label> label(Rect frame, const Font& font, const std::string& text, int lines = 1) {
    auto l = make<Label>(frame);
    l->setFont(font);
    l->setText(text);
    l->numberOfLines = lines;
    return l;
}

// The ink of `l` drawn alone on a canvas, within `region` when one is given.
Rect inkOf(const std::shared_ptr<Label>& l, const Rect& region = {}) {
    auto root = make<View>(Rect(0, 0, 240, 120));
    root->addSubview(l);
    return inkBox(*Renderer::renderView(*root, kScale), tc::test::hasInk, region);
}

void expectSameBox(const Rect& a, const Rect& b) {
    EXPECT_NEAR(a.minX(), b.minX(), 0.5);
    EXPECT_NEAR(a.maxX(), b.maxX(), 0.5);
    EXPECT_NEAR(a.minY(), b.minY(), 0.5);
    EXPECT_NEAR(a.maxY(), b.maxY(), 0.5);
}

}  // namespace

TEST(LabelRender, ALabelShorterThanItsLineShowsTheWholeLineCentred) {
    struct Case {
        const char* name;
        Font font;
        double height;
    } cases[] = {
        {"17 pt system in 14 pt", Font::systemFont(17), 14},
        {"30 pt in 22 pt, a study figure's frame", Font::systemFont(30), 22},
        {"30 pt bold in 26 pt", Font::boldSystemFont(30), 26},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LT(c.height, c.font.lineHeight());
        const Rect shortFrame(10, 45, 200, c.height);
        Rect ink = inkOf(label(shortFrame, c.font, "汉字Ag"));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GE(ink.minX(), shortFrame.minX());
        EXPECT_LE(ink.maxX(), shortFrame.maxX());
        EXPECT_TRUE(ink.minY() < shortFrame.minY() || ink.maxY() > shortFrame.maxY());
        // A label tall enough centres the same line: the short label draws all of its ink.
        const double extra = 20;
        Rect tall = inkOf(label(Rect(10, 45 - extra, 200, c.height + 2 * extra), c.font, "汉字Ag"));
        ASSERT_FALSE(tall.isEmpty());
        expectSameBox(ink, tall);
    }
}

TEST(LabelRender, ATwoLineTextInAOneLineLabelDrawsItsFirstLineWithTheEllipsis) {
    // Ten 17 pt characters wrap to two lines in 120 pt: six of them and the one-em mark fit the first.
    const Font font = Font::systemFont(17);
    const double oneLine = std::ceil(font.lineHeight());
    const std::string text = "一二三四五六七八九十";
    const Rect frame(10, 10, 120, oneLine);
    const Rect lastEm(frame.minX() + 6 * 17, frame.minY(), 17, frame.height());
    for (int lines : {0, 1}) {
        SCOPED_TRACE(lines);
        Rect ink = inkOf(label(frame, font, text, lines));
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_LE(ink.maxX(), frame.maxX());
        EXPECT_LE(ink.maxY(), frame.maxY());
        // The last em holds the mark's dots, a thin band, not a seventh character.
        Rect mark = inkOf(label(frame, font, text, lines), lastEm);
        ASSERT_FALSE(mark.isEmpty());
        EXPECT_LT(mark.height(), 0.3 * 17);
        // Shorter than the line, the label draws that same line, centred.
        const Rect shortFrame(frame.minX(), frame.minY(), frame.width(), 21);
        Rect shortInk = inkOf(label(shortFrame, font, text, lines));
        ASSERT_FALSE(shortInk.isEmpty());
        const double shift = (shortFrame.height() - oneLine) / 2;
        Rect full = inkOf(label(frame, font, text, lines), shortFrame.offsetBy(0, -shift));
        expectSameBox(shortInk, full.offsetBy(0, shift));
    }
}
