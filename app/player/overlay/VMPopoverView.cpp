/*
 * Lays out a bubble once from its title and images, then sets its frame so that the bottom edge
 * rests on the given point. The factory fills the fields before build() reads them, and changing a
 * field afterwards does not lay the bubble out again. A press on the button is handed to the
 * delegate; the idle timer and a direct call to dismissTips() end in the same fade.
 */
#include "app/player/overlay/VMPopoverView.h"

#include <algorithm>

#include "app/player/view/DismissTimer.h"
#include "app/player/view/FadeOut.h"
#include "app/player/view/PlayerImage.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Rect;

VMPopoverView::VMPopoverView(Rect frame) : View(frame) {}

std::shared_ptr<VMPopoverView> VMPopoverView::initWithPoint_title_btnImage(pf::ui::Point point, const std::string& title,
                                                                           std::shared_ptr<pf::ui::Image> btnImage) {
    // build() takes a weak pointer to the view through shared(), so the object must be held by a
    // shared_ptr first; the constructor would be too early.
    auto bubble = std::make_shared<VMPopoverView>(Rect());
    bubble->point = point;
    bubble->title = title;
    bubble->btnImage = std::move(btnImage);
    bubble->build();
    return bubble;
}

void VMPopoverView::build() {
    userInteractionEnabled = true;
    const auto image = player::image("video_study_tip.png");
    const double imageWidth = image ? image->size().width : 0;
    const pf::ui::Font font = pf::ui::Font::systemFont(14);
    // The background image's width is the lower bound, so a short title cannot make the bubble
    // narrower than the picture it stretches.
    const double textWidth = std::max(
        pf::ui::TextMetrics::sizeOf(title, font, {320, 20}, pf::ui::LineBreakMode::CharWrap).width, imageWidth);
    const double buttonImageWidth = btnImage ? btnImage->size().width : 0;

    tipLbael = pf::ui::make<pf::ui::Label>(Rect(10, 10, textWidth, 14));
    tipLbael->textColor = pf::ui::Color::whiteColor();
    tipLbael->setFont(font);
    tipLbael->setBackgroundColor(pf::ui::Color::clear());
    tipLbael->setText(title);
    tipLbael->setHidden(true);

    const double width = textWidth + 20 + buttonImageWidth;
    const double half = imageWidth / 2;
    // With a 30-point image, a 100-point title and a 20-point button image the width is 140. A
    // point at x 200 gives 200 - 140 + 15 = 75, so the right edge stands 15 points past the point.
    // A point at x 100 gives -25, and the other branch starts the bubble at 85 instead. An x of
    // exactly 0 takes that branch too.
    double x = point.x - width + half;
    std::shared_ptr<pf::ui::Image> stretched;
    if (x > 0) {
        stretched = image ? image->stretchable(5, 5) : nullptr;
    } else {
        x = point.x - half;
        stretched = image ? image->stretchable(static_cast<int>(imageWidth) - 5, 5) : nullptr;
    }
    bubbleView = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, width, kHeight));
    bubbleView->setImage(stretched);
    bubbleView->userInteractionEnabled = true;
    addSubview(bubbleView);
    addSubview(tipLbael);

    tipButton = pf::ui::make<pf::ui::Button>(Rect(2, 2, textWidth + buttonImageWidth + 20, 30));
    tipButton->setTitle(title);
    tipButton->titleLabel().setFont(font);
    tipButton->setImage(btnImage);
    tipButton->setImage(btnImage, pf::ui::ControlStateHighlighted);
    tipButton->setBackgroundColor(pf::ui::Color::clear());
    // Equal and opposite insets shift the title by 10 points, away from the image, without
    // narrowing it.
    if (btnImage) tipButton->setTitleEdgeInsets({0, 10, 0, -10});
    // The button is owned by this view and keeps the callback, so a strong pointer here would form
    // a cycle and the bubble would not be freed.
    std::weak_ptr<VMPopoverView> weak = std::static_pointer_cast<VMPopoverView>(shared());
    tipButton->addTarget(this, [weak](pf::ui::Control& sender, pf::ui::ControlEvent) {
        auto self = weak.lock();
        auto to = self ? self->delegate.lock() : nullptr;
        // The locked `self` keeps the bubble alive until the delegate returns, even if the
        // delegate drops its own reference.
        if (to && to->answersBtnPress()) to->VMPopoverView_btnPress(*self, static_cast<pf::ui::Button&>(sender));
    }, pf::ui::ControlEventTouchUpInside);
    addSubview(tipButton);
    setFrame(Rect(x, point.y - kHeight, width, kHeight));
}

void VMPopoverView::startDismissTimer(double seconds) {
    std::weak_ptr<VMPopoverView> weak = std::static_pointer_cast<VMPopoverView>(shared());
    player::startDismissTimer(idleTimer, seconds, [weak] {
        auto self = weak.lock();
        if (!self) return;
        // The timer is cleared before the fade, so `idleTimer` is empty again once it has fired.
        if (self->idleTimer) self->idleTimer->invalidate();
        self->idleTimer.reset();
        self->dismissTips();
    });
}

// The false leaves out the growth that VMTipsView asks for with true.
void VMPopoverView::dismissTips() { player::fadeOut(*this, false); }
