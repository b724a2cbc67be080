/*
 * Draws a percentage as a bar and a text beside it. The constructor fixes the track's width, and
 * `reset` scales the fill from it, so a newly set `process` shows only after `reset`.
 */
#include "app/plan/cell/MyStudyDetailProgressView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Format.h"
#include "platform/foundation/Value.h"

using pf::ui::Color;
using pf::ui::Rect;

MyStudyDetailProgressView::MyStudyDetailProgressView(Rect frame) : View(frame) {
    setBackgroundColor(Color::clear());
    const double width = frame.width();
    // The track stops 3 points before the label, which takes the last 26: a width of 225 gives a
    // track of 196.
    mybackImageView = pf::ui::make<pf::ui::View>(Rect(0, 5, width - 29, 2));
    mybackImageView->setBackgroundColor(Color::hex(0xF0F0F0));
    addSubview(mybackImageView);
    leftImageView = pf::ui::make<pf::ui::View>(Rect(0, 5, 0, 2));
    leftImageView->setBackgroundColor(Color::rgb255(226, 62, 43));
    addSubview(leftImageView);
    rightLabel = pf::ui::make<pf::ui::Label>(Rect(width - 26, 0, 26, 12));
    rightLabel->setFont(pf::ui::Font::systemFont(12));
    rightLabel->textColor = Color::hex(0x999999);
    rightLabel->setBackgroundColor(Color::clear());
    addSubview(rightLabel);
}

void MyStudyDetailProgressView::reset() {
    const std::int64_t percent = pf::Value(process.value_or("0")).toInt();
    auto fill = leftImageView->frame();
    // On a track of 196, 50 percent fills 98 points and 120 percent 235.2.
    fill.size.width = mybackImageView->frame().width() / 100 * static_cast<double>(percent);
    leftImageView->setFrame(fill);
    rightLabel->setText(pf::format("%ld%%", static_cast<long>(percent)));
    // Widened to its text from its left edge; measured without the 12-point height, which a line
    // of this font just overtops.
    auto frame = rightLabel->frame();
    // The width only grows, from 26 upwards.
    frame.size.width = std::max(frame.width(), std::ceil(rightLabel->sizeThatFits({0, 0}).width));
    rightLabel->setFrame(frame);
}
