/*
 * Builds a grey strip with two labels and a bottom hairline, all in the constructor and from the
 * width of the frame passed in. Nothing is laid out again later, so that width must already be the
 * final one.
 */
#include "app/plan/view/task/MyStudyHeadView.h"

#include "app/screen/extension/ViewCopying.h"

using pf::ui::Color;
using pf::ui::Rect;

MyStudyHeadView::MyStudyHeadView(Rect frame) : View(frame) {
    const double W = frame.width();
    setBackgroundColor(Color::rgb255(237, 237, 237));
    leftLabel = pf::ui::make<pf::ui::Label>(Rect(15, 0, 100, 32));
    leftLabel->setBackgroundColor(Color::clear());
    leftLabel->setFont(pf::ui::Font::systemFont(12));
    leftLabel->textColor = Color::rgb255(119, 119, 119);
    addSubview(leftLabel);
    // Only the frame and alignment are set after the copy, so style changes meant for both labels
    // belong above this line.
    rightLabel = ViewCopying::copyOf(leftLabel.get());
    // Leaves the same 15-point margin as the left label: at a width of 320 the label runs from 255
    // to 305.
    rightLabel->setFrame(Rect(W - 65, 0, 50, 32));
    rightLabel->textAlignment = pf::ui::TextAlignment::Right;
    addSubview(rightLabel);
    auto line = pf::ui::make<pf::ui::View>(Rect(0, 31, W, 0.5));
    line->setBackgroundColor(Color::black().withAlpha(0.14));
    addSubview(line);
}
