/*
 * Slides a filter panel out from under the navigation bar and back, over a dimming layer. No flag
 * records the state: isOpen compares the panel's y with top, showChooseView moves the panel to the
 * other place, and resizeHeight keeps a hidden panel at its closed place. Code that moves the
 * panel's frame therefore also changes what counts as open.
 */
#include "app/article/view/party/DropDownPanel.h"

#include <cmath>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Animation.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Rect;

namespace {
constexpr double kDimAlpha = 0.15;
// The position is a computed double, so it is compared within a tolerance rather than for
// equality.
constexpr double kOpenTolerance = 0.000001;
constexpr double kMostTitleWidth = 100;
}  // namespace

void fitChoiceButton(QLBackgroundView& bar, const std::string& title, double fontSize, double rightMargin) {
    bar.setRightBtnTitle(title, std::nullopt, 2);
    auto& button = *bar.m_rightBtn();
    const auto font = pf::ui::Font::systemFont(fontSize);
    button.titleLabel().setFont(font);
    button.titleLabel().lineBreakMode = pf::ui::LineBreakMode::TailTruncation;
    // Measured with the same font and truncation the button uses, so the frame fits the text as
    // drawn.
    const double width = pf::ui::TextMetrics::sizeOf(title, font, {kMostTitleWidth, QLBackgroundView::kButtonHeight},
                                                     pf::ui::LineBreakMode::TailTruncation).width;
    Rect frame = button.frame();
    frame.size.width = width;
    // Keeps the right edge fixed while the width follows the title: on a screen 320 wide with a
    // margin of 15, a title 60 wide starts at x 245 and ends at 305.
    frame.origin.x = pf::ui::mainScreenBounds().size.width - rightMargin - width;
    button.setFrame(frame);
    button.contentHorizontalAlignment = pf::ui::ContentHorizontalAlignment::Right;
    button.titleLabel().textAlignment = pf::ui::TextAlignment::Right;
}

DropDownPanel::DropDownPanel(BaseViewController& owner, double barBottom,
                             const std::weak_ptr<RurIviduChooseViewDelegate>& delegate, std::function<void()> dimTapped)
    : screen(owner), top(barBottom) {
    const auto size = screen.view()->bounds().size;
    forbiddenView = pf::ui::make<pf::ui::View>(Rect(0, top, size.width, size.height - top));
    forbiddenView->setBackgroundColor(pf::ui::Color::black().withAlpha(kDimAlpha));
    forbiddenView->setHidden(true);
    forbiddenView->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(
        forbiddenView.get(), [tapped = std::move(dimTapped)](pf::ui::GestureRecognizer&) { tapped(); }));
    screen.view()->addSubview(forbiddenView);

    chooseView = RurIviduChooseView::initWithFrame(Rect(0, top, size.width, kInitialHeight));
    chooseView->setDelegate(delegate);
    chooseView->isFitWidth = true;
    chooseView->allTitle = "全部";
    chooseView->layoutUIByData({});
    chooseView->setBackgroundColor(pf::ui::Color::whiteColor());
    screen.view()->addSubview(chooseView);
    chooseView->setHidden(true);
}

bool DropDownPanel::isOpen() const { return std::abs(chooseView->frame().origin.y - top) < kOpenTolerance; }

void DropDownPanel::showChooseView() {
    // Read before the animation, because the block below moves the very frame that isOpen looks
    // at.
    const bool open = !isOpen();
    pf::ui::animate(
        kDuration, 0, pf::ui::CurveEaseInOut,
        [this, open] {
            forbiddenView->setHidden(!open);
            Rect frame = chooseView->frame();
            // With top at 64 and a height of 50, the panel rests at y 64 when open and at y 14
            // when closed, its lower edge just at the bar's.
            frame.origin.y = open ? top : top - frame.size.height;
            chooseView->setFrame(frame);
            chooseView->setHidden(false);
        },
        {}, chooseView.get());
    bringToFront();
}

void DropDownPanel::resizeHeight(double height) {
    Rect frame = chooseView->frame();
    // The constructor leaves the panel hidden at the open line; this lifts it to the closed one,
    // so that the next toggle opens it. With top at 64 and a height of 200 it goes to y -136. A
    // panel already shown keeps its y and only changes height.
    if (chooseView->hidden()) frame.origin.y = top - height;
    frame.size.height = height;
    chooseView->setFrame(frame);
}

void DropDownPanel::bringToFront() {
    screen.view()->bringSubviewToFront(forbiddenView.get());
    screen.view()->bringSubviewToFront(chooseView.get());
    // The bar comes last so that it covers the panel during the slide. It is reordered within its
    // own parent, and skipped while it has none.
    if (auto* bar = screen.navigationView().get(); bar && bar->superview()) bar->superview()->bringSubviewToFront(bar);
}
