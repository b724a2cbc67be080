/*
 * Builds an alert card from texts stored beforehand and reports which button was pressed.
 * `initWithTitle` only stores the values; `show` measures the message, settles the card's height
 * and then creates the title, message and buttons inside it. The height has to come first because
 * the buttons are placed from the card's bottom edge. A press goes through `pressed` to the
 * delegate and removes the alert, while a tap beside the card only hides it and calls
 * `closedOutside`.
 */
#include "app/player/VMAlertView.h"

#include <algorithm>

#include "app/screen/extension/ImageExtensions.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Regex.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/Touch.h"

namespace {

// Names pass through `chgResourceName` before the lookup, the caller's title icon included, so
// callers hand in the unconverted name.
std::shared_ptr<pf::ui::Image> named(const std::string& name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }

}  // namespace

std::shared_ptr<VMAlertView> VMAlertView::initWithTitle(std::optional<std::string> title,
                                                        std::optional<std::string> titleImgName,
                                                        std::optional<std::string> message,
                                                        std::weak_ptr<VMAlertViewDelegate> delegate,
                                                        std::string cancelButtonTitle, std::vector<std::string> otherBthTitles) {
    return make<VMAlertView>(std::move(title), std::move(titleImgName), std::move(message), std::move(delegate),
                             std::move(cancelButtonTitle), std::move(otherBthTitles));
}

// Tags are cut out first so that markup takes no room: "a<b>x</b>" is measured as "ax". Text
// taller than the 1000-point limit is not measured beyond it.
double VMAlertView::messageHeight(const std::string& markup) {
    static const pf::Regex tags("<[^>]*>");
    return pf::ui::TextMetrics::sizeOf(tags.replaceAll(markup, ""), pf::ui::Font::systemFont(16), {kMessageWidth, 1000}).height;
}

// Each call builds a new card, so call it once per alert. The alert must already have its size,
// since only its origin is reset here, and it must be owned by a shared_ptr for the buttons to
// reach it.
void VMAlertView::show(const std::function<void()>& completion) {
    setBackgroundColor(pf::ui::Color::black().withAlpha(0.3));
    setFrame({0, 0, frame().width(), frame().height()});
    autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    auto card = ImageZTImage::stretchAtCenter(named("video_answer_bg.png"));
    // The background picture's own height is the least the card may have; without a picture there
    // is no such floor.
    minHeight = card ? card->size().height : 0;
    const double titleArea = title ? kTitleHeight : 0;
    const double m = messageHeight(message.value_or(""));
    double messageArea = m + 20;
    const std::size_t others = std::min<std::size_t>(otherBthTitles.size(), 3);
    // With no or one other button a single row is enough. From two on they are stacked above the
    // cancel button, each adding 40 points: two give 136, three give 176.
    const double buttons = others < 2 ? 56 : 56 + kButtonHeight * static_cast<double>(others);
    double height = titleArea + messageArea + buttons + 20;
    // A card that would be too low gives the spare height to the message. With a title, a message
    // 40 high and one other button, the sum is 50 + 60 + 56 + 20 = 186; a picture 200 high raises
    // the message area from 60 to 74.
    if (minHeight > height) {
        messageArea += minHeight - height;
        height = minHeight;
    }
    bgView = std::make_shared<pf::ui::ImageView>(pf::ui::Rect{0, 0, kCardWidth, height});
    bgView->setImage(card);
    bgView->userInteractionEnabled = true;
    addSubview(bgView);
    contentView = std::make_shared<pf::ui::View>(pf::ui::Rect{0, 0, kCardWidth, height});
    bgView->addSubview(contentView);
    if (title) buildTitle();
    // The top edge centres the measured text in its area: in the 200-point example it is 50 + (74
    // - 40) / 2 = 67.
    infoLab = std::make_shared<pf::ui::RichTextLabel>(pf::ui::Rect{32, titleArea + (messageArea - m) / 2, 208, messageArea});
    infoLab->setFont(pf::ui::Font::systemFont(16));
    infoLab->setLineSpacing(10);
    infoLab->setTextColor(pf::ui::Color::hex(0x989898));
    infoLab->setTextAlignment(pf::ui::TextAlignment::Center);
    infoLab->setText(message.value_or(""));
    contentView->addSubview(infoLab);
    buildButtons(height);
    // Drags on the alert stay on it.
    addGestureRecognizer(std::make_shared<pf::ui::PanGestureRecognizer>(this, [](pf::ui::GestureRecognizer&) {}));
    // Called directly so that the card is centred before `completion` runs.
    layoutSubviews();
    if (completion) completion();
}

void VMAlertView::buildTitle() {
    titleView = std::make_shared<pf::ui::View>(pf::ui::Rect{0, 0, kCardWidth, kTitleHeight});
    contentView->addSubview(titleView);
    // The label starts 5 points after the icon. An icon 24 wide covers 16 to 40, so the label
    // starts at 45 and is 272 - 45 - 12 = 215 wide; without an icon it starts at 21.
    double x = 21;
    if (titleImgName) {
        iconView = std::make_shared<pf::ui::ImageView>(named(*titleImgName));
        const auto size = iconView->bounds().size;
        iconView->setCenter({16 + size.width / 2, 25});
        titleView->addSubview(iconView);
        x = size.width + 21;
    }
    titleLab = std::make_shared<pf::ui::Label>(pf::ui::Rect{x, 0, kCardWidth - x - 12, kTitleHeight});
    titleLab->setText(*title);
    titleLab->textColor = pf::ui::Color::hex(kOrange);
    titleLab->setFont(pf::ui::Font::systemFont(20));
    titleLab->textAlignment = pf::ui::TextAlignment::Center;
    titleLab->setBackgroundColor(pf::ui::Color::clear());
    titleView->addSubview(titleLab);
    auto rule = std::make_shared<pf::ui::View>(pf::ui::Rect{0, 48, kCardWidth, 2});
    rule->setBackgroundColor(pf::ui::Color::hex(kOrange));
    titleView->addSubview(rule);
}

void VMAlertView::hairline(pf::ui::Rect frame) {
    auto line = std::make_shared<pf::ui::View>(frame);
    line->setBackgroundColor(pf::ui::Color::white(1, 0.14));
    contentView->addSubview(line);
}

// `height` must be the final card height that `show` settled. Index 0 is the cancel button and
// index i stands for `otherBthTitles[i - 1]`; titles after the third get no button, matching the
// count used for the height.
void VMAlertView::buildButtons(double height) {
    const double y = height - kButtonHeight;
    hairline({0, y - 1, kCardWidth, 0.5});
    const std::size_t others = std::min<std::size_t>(otherBthTitles.size(), 3);
    if (others == 0) {
        button(0, cancelButtonTitle, {0, y, kCardWidth, kButtonHeight});
    } else if (others == 1) {
        hairline({136, y, 0.5, kButtonHeight});
        button(0, cancelButtonTitle, {0, y, 135, kButtonHeight});
        button(1, otherBthTitles[0], {135, y, 135, kButtonHeight});
    } else {
        button(0, cancelButtonTitle, {0, y, kCardWidth, kButtonHeight});
        for (std::size_t i = 1; i <= others; ++i) {
            // The stack grows upwards from the cancel button. In a card 266 high that button is at
            // 226, the first other at 186 and the second at 146, so the first one sits lowest.
            const double top = y - kButtonHeight * static_cast<double>(i);
            button(static_cast<std::int64_t>(i), otherBthTitles[i - 1], {0, top, kCardWidth, kButtonHeight});
            hairline({0, top, kCardWidth, 0.5});
        }
    }
}

std::shared_ptr<pf::ui::Button> VMAlertView::button(std::int64_t index, const std::string& text, pf::ui::Rect frame) {
    auto made = std::make_shared<pf::ui::Button>(frame);
    made->setTitle(text);
    made->setBackgroundImage(ImageZTImage::createImageWithColor(pf::ui::Color::white(1, 0.08)), pf::ui::ControlStateHighlighted);
    made->setTitleColor(pf::ui::Color::hex(kOrange));
    made->setTitleColor(pf::ui::Color::white(1), pf::ui::ControlStateHighlighted);
    made->titleLabel().setFont(pf::ui::Font::systemFont(16));
    made->tag = static_cast<int>(index);
    // The alert owns its buttons through its view tree, so a strong reference in the handler would
    // form a cycle and keep the alert from being freed.
    std::weak_ptr<View> weak = weak_from_this();
    made->addTarget(this, [weak, index](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = std::static_pointer_cast<VMAlertView>(weak.lock())) self->pressed(index);
    }, pf::ui::ControlEventTouchUpInside);
    contentView->addSubview(made);
    return made;
}

void VMAlertView::pressed(std::int64_t index) {
    // The delegate or the removal below may drop the last outside reference; this one keeps the
    // alert alive until the method returns.
    auto keep = std::static_pointer_cast<VMAlertView>(shared_from_this());
    // Only the cancel button hides the alert before the delegate is told; for the others it is
    // still visible during the call. It is removed even when the delegate is gone.
    if (index == 0) setHidden(true);
    if (auto d = delegate.lock()) d->VMAlertView_clickedButtonAtIndex(*this, index);
    removeFromSuperview();
}

void VMAlertView::layoutSubviews() {
    // Runs again when the alert is laid out in a new size, and does nothing until `show` has made
    // the card.
    if (bgView) bgView->setCenter({bounds().width() / 2, bounds().height() / 2});
}

void VMAlertView::touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event&) {
    // With `isOnlyBtnCancel` set, or before the card exists, touches have no effect here.
    if (isOnlyBtnCancel || touches.empty() || !bgView) return;
    // The first touch alone decides, in the alert's own coordinates, which are also those of the
    // card's frame.
    if (bgView->frame().contains(touches.front()->locationInView(this))) return;
    // The alert is hidden but stays in its superview, and the delegate hears nothing;
    // `closedOutside` is where the owner can remove it.
    setHidden(true);
    if (closedOutside) closedOutside(*this);
}

// The removal is immediate whatever the flag says, and `completion` runs before this method
// returns.
void VMAlertView::dismissAnimated(bool, const std::function<void()>& completion) {
    removeFromSuperview();
    if (completion) completion();
}


// Before `show` the text is only stored, and `show` then measures and displays it.
void VMAlertView::setMessageText(const std::string& text) {
    message = text;
    if (!infoLab) return;
    infoLab->setText(text);
    const auto frame = infoLab->frame();
    // Only the label's height follows the new text; the card and its buttons keep the places
    // `show` gave them.
    infoLab->setFrame({frame.x(), frame.y(), frame.width(), messageHeight(text) + 30});
}

void VMAlertView::setMessageAlignment(pf::ui::TextAlignment alignment) {
    // Takes effect only after `show`, which creates the label centred; an earlier call is not
    // remembered.
    if (infoLab) infoLab->setTextAlignment(alignment);
}
