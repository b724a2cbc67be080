/*
 * Shows an image beside a text in a dark bubble and hides it after a delay. `initWithFrame` makes
 * the view and its parts, `setTipImage_title` fills and sizes them, and `startDismissTimer` sets
 * the countdown whose end leads through `idleTimerExceeded` to the fade. Once filled, the view is
 * as large as its bubble.
 */
#include "app/player/QVTipView.h"

#include <algorithm>

#include "app/player/view/DismissTimer.h"
#include "app/player/view/FadeOut.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Rect;

QVTipView::QVTipView(Rect frame) : View(frame) {}

// The way to make a usable view: the constructor alone adds no parts, and `setTipImage_title` uses
// them without a check.
std::shared_ptr<QVTipView> QVTipView::initWithFrame(Rect frame) {
    auto view = std::make_shared<QVTipView>(frame);
    view->build();
    return view;
}

void QVTipView::build() {
    bubbleView = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, 140, 54));
    bubbleView->setCenter({bounds().size.width / 2, bounds().size.height / 2});
    bubbleView->setBackgroundColor(pf::ui::Color::black().withAlpha(0.6));
    addSubview(bubbleView);

    tipImageView = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, 32, 32));
    tipImageView->setCenter({30, 27});
    bubbleView->addSubview(tipImageView);

    tipLbael = pf::ui::make<pf::ui::Label>(Rect(58, 0, 90, 54));
    tipLbael->textColor = pf::ui::Color::whiteColor();
    tipLbael->setBackgroundColor(pf::ui::Color::clear());
    tipLbael->setFont(pf::ui::Font::systemFont(14));
    tipLbael->numberOfLines = 0;
    bubbleView->addSubview(tipLbael);
}

void QVTipView::setTipImage_title(std::shared_ptr<pf::ui::Image> image, const std::string& title) {
    // Read before the image is moved away on the next line. Without an image the size is empty and
    // the text still shows.
    const pf::ui::Size imageSize = image ? image->size() : pf::ui::Size{};
    tipImageView->setImage(std::move(image));
    tipImageView->setFrame(Rect(0, 0, imageSize.width, imageSize.height));
    tipLbael->setText(title);
    const pf::ui::Size text =
        pf::ui::TextMetrics::sizeOf(title, tipLbael->font(), {1000, 1000}, pf::ui::LineBreakMode::CharWrap);
    // The 26 points are 14 before the image and 12 after it, and 10 follow the text. A 32-point
    // image with text 100 wide gives 32 + 26 + 100 + 10 = 168, leaving the label 110; short texts
    // keep the bubble at 140.
    const double width = std::max(140.0, imageSize.width + 26 + text.width + 10);
    const double height = std::max({54.0, imageSize.height, text.height});
    const pf::ui::Point labelOrigin = tipLbael->frame().origin;
    tipLbael->setFrame(Rect(labelOrigin.x, labelOrigin.y, width - imageSize.width - 26, height));
    tipImageView->setCenter({imageSize.width / 2 + 14, height / 2});
    bubbleView->setFrame(Rect(0, 0, width, height));
    // The view keeps its origin but takes the bubble's size, so the bubble at (0, 0) fills it
    // exactly.
    const pf::ui::Point origin = frame().origin;
    setFrame(Rect(origin.x, origin.y, width, height));
}

void QVTipView::startDismissTimer(double seconds) {
    // The timer's callback holds the view weakly, so a pending timer does not keep a discarded tip
    // alive.
    std::weak_ptr<QVTipView> self = std::static_pointer_cast<QVTipView>(shared());
    player::startDismissTimer(idleTimer, seconds, [self] {
        if (auto view = self.lock()) view->idleTimerExceeded();
    });
}

void QVTipView::idleTimerExceeded() {
    // Stopping the timer here means a direct call made before it is due leaves no second fade to
    // follow.
    if (idleTimer) idleTimer->invalidate();
    idleTimer.reset();
    dismissTips();
}

void QVTipView::dismissTips() { player::fadeOut(*this, true); }
