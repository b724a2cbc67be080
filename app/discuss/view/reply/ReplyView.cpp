/*
 * Builds the plain comment bar: place in the header sizes it with barFrame, and setUp then colours
 * it and adds the hairline and the rounded field, while roundButton gives derived bars a button in
 * the same style.
 */
#include "app/discuss/view/reply/ReplyView.h"

#include "platform/ui/Font.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {
const Color kBorderGrey = Color::rgb255(199, 199, 199);
}

std::shared_ptr<ReplyView> ReplyView::createSelf(pf::ui::View& parent) { return place<ReplyView>(parent); }

// The parent needs its final bounds by now, since the frame is computed once: a height of 667 puts
// the bar at y 621.5.
Rect ReplyView::barFrame(const pf::ui::View& parent) {
    const auto size = parent.bounds().size;
    return {0, size.height - kHeight, size.width, kHeight};
}

// Called by place after construction, so the virtual addsubViews reaches a derived bar's override,
// which it would not from the base constructor.
void ReplyView::setUp() {
    setBackgroundColor(Color::rgb255(247, 247, 247));
    addsubViews();
}

void ReplyView::addsubViews() {
    const double width = bounds().size.width;
    line = pf::ui::make<pf::ui::View>(Rect{0, 0, width, 0.5});
    line->setBackgroundColor(kBorderGrey);
    addSubview(line);
    replyTextField = pf::ui::make<pf::ui::TextField>(Rect{15, 7, width - 30, 31});
    replyTextField->layer().cornerRadius = 10;
    replyTextField->layer().borderWidth = 0.5;
    replyTextField->layer().borderColor = kBorderGrey;
    replyTextField->font = pf::ui::Font::systemFont(15);
    replyTextField->placeholder = kPlaceholder;
    replyTextField->setBackgroundColor(Color::whiteColor());
    addSubview(replyTextField);
}

std::shared_ptr<pf::ui::Button> ReplyView::roundButton(Rect frame) {
    auto button = pf::ui::make<pf::ui::Button>(frame, pf::ui::ButtonType::Custom);
    button->layer().cornerRadius = 10;
    button->layer().borderWidth = 0.5;
    button->layer().borderColor = kBorderGrey;
    button->setTitleColor(kBorderGrey);
    button->titleLabel().setFont(pf::ui::Font::systemFont(14));
    button->setBackgroundColor(Color::whiteColor());
    return button;
}
