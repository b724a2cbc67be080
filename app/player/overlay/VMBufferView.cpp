/*
 * Builds the loading overlay in code and updates it as buffering goes on. The spinner's height
 * decides the whole layout, so initWithFrame creates the view empty and build sizes it. After that
 * showBuffer_percent_hasTip drives everything: it turns the spinner, writes the percent, picks a
 * tip on first appearance and lets showTip fit the strip to one or two lines.
 */
#include "app/player/overlay/VMBufferView.h"

#include "app/player/view/PlayerImage.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Text.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

std::shared_ptr<pf::ui::Label> stripLabel(Rect frame, const std::string& text, double size) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setText(text);
    label->textColor = Color::hex(0xE9E9E9);
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->setFont(pf::ui::Font::systemFont(size));
    label->setBackgroundColor(Color::clear());
    return label;
}

// Moves and resizes a view but keeps its vertical position, which build has set.
void placeAcross(pf::ui::View& view, double x, double width, double height) {
    Rect frame = view.frame();
    view.setFrame(Rect(x, frame.origin.y, width, height));
}

}  // namespace

VMBufferView::VMBufferView(Rect frame) : View(frame) {}

// The frame passed in is ignored, as the size follows from the spinner. An overlay made without
// build has no subviews, and the show methods use them unchecked.
std::shared_ptr<VMBufferView> VMBufferView::initWithFrame(Rect) {
    auto overlay = std::make_shared<VMBufferView>(Rect());
    overlay->build();
    return overlay;
}

void VMBufferView::build() {
    setBackgroundColor(Color::clear());
    activityView = CMActivityIndicatorView::initWithActivityIndicatorStyle(player::image("video_loading"));
    const double spinner = activityView->frame().size.height;
    // The 60 points are a gap of 20 and two text lines of 20. With a spinner 40 high the strip
    // starts at 60 and, with a tip, ends at 100, the overlay's height.
    setFrame(Rect(0, 0, kWidth, spinner + 60));
    activityView->setCenter({kWidth / 2, spinner / 2});
    addSubview(activityView);

    labelBgView = pf::ui::make<pf::ui::View>(Rect(0, spinner + 20, kWidth, 20));
    labelBgView->setBackgroundColor(Color::hex(0x111111, 0.3));
    addSubview(labelBgView);
    loadingLable = stripLabel(Rect(0, 0, kWidth, 20), "加载中...", 14);
    labelBgView->addSubview(loadingLable);
    tipLabel = stripLabel(Rect(0, 20, kWidth, 20), tipArr.front(), 13);
    labelBgView->addSubview(tipLabel);
}

void VMBufferView::showBuffer_percent_hasTip(bool show, double percent, bool hasTip) {
    if (!show) {
        isShowing = false;
        setHidden(true);
        activityView->stopAnimating();
        return;
    }
    setHidden(false);
    activityView->startAnimating();
    // The cast cuts the fraction off: 0.456 shows 45%. At 0 or below the text carries no number.
    loadingLable->setText(percent > 0 ? pf::format("加载中...%d%%", static_cast<int>(percent * 100)) : "加载中...");
    // The flag still holds the state before this call, so later progress updates keep the tip the
    // learner is reading.
    if (!isShowing) changeTip();
    showTip(hasTip);
    isShowing = true;
}

void VMBufferView::showTip(bool show) {
    tipLabel->setHidden(!show);
    // Without a tip the strip shrinks to 100 points, and (200 - 100) / 2 = 50 keeps it centred.
    // The loading label takes the same width so that its text stays in the middle.
    placeAcross(*labelBgView, show ? 0 : 50, show ? kWidth : 100, show ? 40 : 20);
    placeAcross(*loadingLable, 0, show ? kWidth : 100, 20);
}

void VMBufferView::changeTip() {
    tipLabel->setText(tipArr[pf::RandomSource::shared().uniform(static_cast<std::uint32_t>(tipArr.size()))]);
}
