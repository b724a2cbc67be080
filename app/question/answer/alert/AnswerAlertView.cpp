/*
 * Builds the alert's view tree from measured text and then routes its taps. loadUIWithTitle adds
 * the heights of title, message, progress and buttons into one box height, and the build helpers
 * place their pieces from those sums. A press on a button or on the close button takes one path:
 * keep the alert alive, tell the delegate, then finish. The constructor loads the Plain style, so
 * a Progress alert is made empty, loaded with that style and given its delegate separately. Until
 * loading has run, the view members are null.
 */
#include "app/question/answer/alert/AnswerAlertView.h"

#include <algorithm>

#include "app/screen/extension/LabelAutoHeightAndWidth.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr double kTitleHeight = 60;
constexpr double kButtonArea = 56;
// One 44-point button plus the 5-point gap to the next one in the stack.
constexpr double kButtonStep = 49;
constexpr double kProgressArea = 50;
constexpr double kContentInset = 20;
constexpr double kSide = 16;
// The content starts 6 points inside the 290-point box, so 278 leaves 6 on the right as well. Two
// margins of kSide then leave 246, which is kMessageWidth; change these widths together.
constexpr double kContentWidth = 278;

// Drops the text from a '<' to the next '>', so "<b>Hi</b>" gives "Hi". A '>' outside a tag is
// kept, while a '<' that is never closed drops the rest of the text. This serves measuring only:
// the label on screen gets the message with its tags.
std::string withoutTags(const std::string& text) {
    std::string plain;
    bool inTag = false;
    for (char c : text) {
        if (c == '<') inTag = true;
        else if (c == '>' && inTag) inTag = false;
        else if (!inTag) plain += c;
    }
    return plain;
}

std::shared_ptr<pf::ui::Image> stretched(const std::string& name) {
    auto image = pf::ui::Image::named(CommonData::chgResourceName(name));
    // A missing picture gives null, which callers must allow for; loadUIWithTitle then uses 250 as
    // the least height.
    if (!image) return nullptr;
    return image->stretchable(static_cast<int>(image->size().width / 2), static_cast<int>(image->size().height / 2));
}

std::shared_ptr<pf::ui::Label> smallLabel(const Rect& frame, pf::ui::TextAlignment alignment) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->setFont(pf::ui::Font::systemFont(12));
    label->textAlignment = alignment;
    label->setBackgroundColor(Color::clear());
    return label;
}

pf::ui::Rect screenFrame() {
    auto screen = pf::ui::mainScreenBounds().size;
    // In landscape the two sides change places before they become the layer's frame: 320 by 568
    // gives 568 by 320.
    if (AnswerAlertView::deviceOrientationIsLandscape()) std::swap(screen.width, screen.height);
    return Rect(0, 0, screen.width, screen.height);
}

}  // namespace

AnswerAlertView::AnswerAlertView(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
                                 const std::optional<std::string>& message, std::weak_ptr<AnswerAlertViewDelegate> delegate,
                                 const std::optional<std::string>& cancelButtonTitle, const Titles& otherButtonTitles)
    : delegate(std::move(delegate)) {
    // This runs inside the constructor, before a shared_ptr owns the alert, so loading must not
    // call shared_from_this.
    loadUIWithTitle(title, titleImgName, message, cancelButtonTitle, otherButtonTitles, Plain);
}

bool AnswerAlertView::deviceOrientationIsLandscape() {
    return pf::ui::isLandscape(pf::ui::Application::shared().statusBar().orientation);
}

double AnswerAlertView::messageHeight(const std::string& message) {
    pf::ui::Label measure(Rect(0, 0, kMessageWidth, 0));
    measure.setFont(pf::ui::Font::systemFont(16));
    // Zero lines means no limit, so the text wraps at the fixed width and the height follows from
    // it.
    measure.numberOfLines = 0;
    measure.setText(withoutTags(message));
    // The cap of 1000 keeps a very long message from growing the box without bound.
    return std::min(1000.0, LabelAutoHeightAndWidth::getAutoSizeHeight(&measure));
}

// Needs to run once per alert, before the message setters or the tap handlers: it creates the
// views they use, and it adds to the tree and to buttons without clearing either.
void AnswerAlertView::loadUIWithTitle(const std::optional<std::string>& title,
                                      const std::optional<std::string>& titleImgName,
                                      const std::optional<std::string>& message,
                                      const std::optional<std::string>& cancelButtonTitle,
                                      const Titles& otherButtonTitles, Style chosenStyle) {
    style = chosenStyle;
    // Each load sets this, so a caller that wants a tap outside the box to hide the alert must
    // clear it afterwards.
    isOnlyBtnCancel = true;
    otherBthTitles = otherButtonTitles;
    setFrame(screenFrame());
    autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    setBackgroundColor(Color::black().withAlpha(0.7));

    auto picture = stretched("alter_bg.png");
    minHeight = picture ? picture->size().height : 250;
    const bool titled = title && !title->empty();
    const double titleHeight = titled ? kTitleHeight : 0;
    double messageArea = messageHeight(message.value_or("")) + 30;
    const std::size_t others = std::min(otherBthTitles.size(), kMostOtherButtons);
    // A single other title shares the row of the cancel button and needs no extra height. From two
    // on the buttons are stacked, and each other title adds a step: two give 56 + 98 = 154.
    const double buttonArea = others >= 2 ? kButtonArea + kButtonStep * static_cast<double>(others) : kButtonArea;
    const double progressArea = style == Progress ? kProgressArea : 0;
    double boxHeight = titleHeight + messageArea + buttonArea + progressArea + kContentInset;
    // A short box is raised to the picture's height and the message area takes the difference.
    // With a title, a 20-point message, one row of buttons and a least height of 250, the sum is
    // 60 + 50 + 56 + 20 = 186, so the message area grows from 50 to 114.
    if (boxHeight < minHeight) {
        messageArea += minHeight - boxHeight;
        boxHeight = minHeight;
    }

    // Has to come before the other build steps, since it creates bgView and contentView, which
    // they fill.
    buildBox(boxHeight);
    bgView->setImage(picture);
    if (titled) buildTitleBar(*title, titleImgName);
    infoLab = pf::ui::make<pf::ui::RichTextLabel>(Rect(kSide, titleHeight, kMessageWidth, messageArea));
    infoLab->setFont(pf::ui::Font::systemFont(16));
    infoLab->setTextAlignment(pf::ui::TextAlignment::Center);
    infoLab->setBackgroundColor(Color::clear());
    infoLab->setText(message.value_or(""));
    auto centred = infoLab->frame();
    // The rich-text label reports its best height only once font and text are set. That height,
    // limited to the message area, is then centred in it: 20 points in an area of 114 under a
    // title start at 60 + 47 = 107.
    centred.size.height = std::min(messageArea, infoLab->optimumSize().height);
    centred.origin.y = titleHeight + (messageArea - centred.size.height) / 2;
    infoLab->setFrame(centred);
    contentView->addSubview(infoLab);
    if (style == Progress) buildProgress(titleHeight + messageArea);
    buildButtons(cancelButtonTitle, boxHeight - kContentInset);

    auto tap = std::make_shared<pf::ui::TapGestureRecognizer>(this, [this](pf::ui::GestureRecognizer& g) { tappedOutside(g); });
    addGestureRecognizer(tap);
    // A drag on the layer is taken so that nothing under the alert moves.
    addGestureRecognizer(std::make_shared<pf::ui::PanGestureRecognizer>(this, [](pf::ui::GestureRecognizer&) {}));
}

void AnswerAlertView::buildBox(double boxHeight) {
    // Depends on the frame set earlier in loadUIWithTitle, because the box is centred in these
    // bounds.
    const auto area = bounds().size;
    bgView = pf::ui::make<pf::ui::ImageView>(
        Rect((area.width - kBoxWidth) / 2, (area.height - boxHeight) / 2, kBoxWidth, boxHeight));
    // The buttons lie inside this image view, so it has to let touches through to them.
    bgView->userInteractionEnabled = true;
    addSubview(bgView);
    contentView = pf::ui::make<pf::ui::View>(Rect(6, 10, kContentWidth, boxHeight - kContentInset));
    contentView->setBackgroundColor(Color::whiteColor());
    bgView->addSubview(contentView);
}

void AnswerAlertView::buildTitleBar(const std::string& title, const std::optional<std::string>& titleImgName) {
    titleView = pf::ui::make<pf::ui::View>(Rect(0, 0, kContentWidth, kTitleHeight));
    contentView->addSubview(titleView);
    double titleX = 21;
    if (titleImgName && !titleImgName->empty()) {
        iconView = pf::ui::make<pf::ui::ImageView>(pf::ui::Image::named(CommonData::chgResourceName(*titleImgName)));
        auto frame = iconView->frame();
        frame.origin = {kSide, (kTitleHeight - frame.height()) / 2};
        iconView->setFrame(frame);
        titleView->addSubview(iconView);
        // The icon starts at 16, so the title follows 5 points after its right edge; without an
        // icon the title starts at 21.
        titleX = frame.width() + 21;
    }
    titleLab = pf::ui::make<pf::ui::Label>(Rect(titleX, 0, kContentWidth - titleX - 12, kTitleHeight));
    titleLab->setFont(pf::ui::Font::systemFont(22));
    titleLab->textColor = Color::hex(0x333333);
    titleLab->setText(title);
    titleView->addSubview(titleLab);
    auto close = pf::ui::Image::named(CommonData::chgResourceName("pratice_alter_close"));
    const double closeWidth = close ? close->size().width : 0;
    closeButton = pf::ui::make<pf::ui::Button>(Rect(266 - closeWidth, 0, 60, 60));
    closeButton->setImage(close);
    closeButton->addTarget(this, [this](pf::ui::Control&, pf::ui::ControlEvent) { closeBtnPress(); },
                           pf::ui::ControlEventTouchUpInside);
    titleView->addSubview(closeButton);
    // Two one-point lines, grey above near-white, form the divider in the last two points of the
    // title bar, at 58 and 59.
    for (auto [y, colour] : {std::pair{kTitleHeight - 2, 0xC1C1C1u}, std::pair{kTitleHeight - 1, 0xFDFDFDu}}) {
        auto line = pf::ui::make<pf::ui::View>(Rect(0, y, kContentWidth, 1));
        line->setBackgroundColor(Color::hex(colour));
        titleView->addSubview(line);
    }
}

void AnswerAlertView::buildProgress(double top) {
    progressSlider = pf::ui::make<pf::ui::Slider>(Rect(kSide, top, kMessageWidth, 10));
    progressSlider->setValue(0);
    progressSlider->continuous = false;
    // The slider only displays progress: the user cannot drag it, and the clear thumb below hides
    // its handle.
    progressSlider->userInteractionEnabled = false;
    progressSlider->minimumTrackImage = stretched("theme_progress.png");
    progressSlider->maximumTrackImage = stretched("train_progress_gray.png");
    progressSlider->setThumbImage(pf::ui::Image::solid(Color::clear()));
    contentView->addSubview(progressSlider);
    // The bar takes 10 points and the gap 18. The 16-point texts then end 44 points below the top,
    // within the 50 reserved by kProgressArea.
    const double textTop = top + 10 + 18;
    statusLabel = smallLabel(Rect(kSide, textTop, 123, 16), pf::ui::TextAlignment::Left);
    statusLabel->setText("等待中");
    contentView->addSubview(statusLabel);
    sizeLabel = smallLabel(Rect(139, textTop, 123, 16), pf::ui::TextAlignment::Right);
    sizeLabel->setText(pf::format("%0.2fK/%0.0fK", 0.0, 0.0));
    contentView->addSubview(sizeLabel);
}

std::shared_ptr<pf::ui::Button> AnswerAlertView::makeButton(const std::optional<std::string>& title, int tag,
                                                            const Rect& frame) {
    auto button = pf::ui::make<pf::ui::Button>(frame);
    button->setBackgroundImage(stretched("btn_orange"));
    button->setBackgroundImage(stretched("btn_orange_hover.png"), pf::ui::ControlStateHighlighted);
    button->setTitle(title);
    button->setTitleColor(Color::whiteColor());
    button->titleLabel().setFont(pf::ui::Font::systemFont(16));
    button->tag = tag;
    // The tag is captured by value and becomes the index the delegate hears.
    button->addTarget(this, [this, tag](pf::ui::Control&, pf::ui::ControlEvent) { buttonPressed(tag); },
                      pf::ui::ControlEventTouchUpInside);
    contentView->addSubview(button);
    // The cancel button is made first, so after one load the button at position i carries tag i.
    buttons.push_back(button);
    return button;
}

void AnswerAlertView::buildButtons(const std::optional<std::string>& cancelTitle, double contentHeight) {
    constexpr double kHeight = 44;
    const double y = contentHeight - kSide - kHeight;
    const std::size_t others = std::min(otherBthTitles.size(), kMostOtherButtons);
    // Two half-width buttons fill the message width: 16 to 131 and 147 to 262.
    if (others == 1) {
        makeButton(cancelTitle, 0, Rect(kSide, y, 115, kHeight));
        makeButton(otherBthTitles[0], 1, Rect(147, y, 115, kHeight));
        return;
    }
    makeButton(cancelTitle, 0, Rect(kSide, y, kMessageWidth, kHeight));
    // The others stack above the cancel button in title order. With two of them the first stands
    // 98 points above it and the second 49.
    for (std::size_t i = 0; i < others; ++i)
        makeButton(otherBthTitles[i], static_cast<int>(i) + 1,
                   Rect(kSide, y - kButtonStep * static_cast<double>(others - i), kMessageWidth, kHeight));
}

// Resizes only the label. Its top edge, the box and the buttons stay as the load placed them, so a
// much longer text gets no larger box.
void AnswerAlertView::setMessageText(const std::string& text) {
    infoLab->setText(text);
    auto frame = infoLab->frame();
    frame.size.height = messageHeight(text) + 30;
    infoLab->setFrame(frame);
}

void AnswerAlertView::setMessageAlignment(pf::ui::TextAlignment alignment) { infoLab->setTextAlignment(alignment); }

void AnswerAlertView::setHidden(bool hidden, bool animated) {
    const double alpha = hidden ? 0 : 1;
    if (!animated) {
        setAlpha(alpha);
        View::setHidden(hidden);
        return;
    }
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    pf::ui::animate(0.3, [this, alpha] { setAlpha(alpha); },
                    [weak, hidden](bool) {
                        // The hidden flag is set after the fade, so that the view stays visible
                        // while it fades out. The weak pointer covers an alert that is gone by
                        // then, and the qualified call sets the flag without touching the opacity
                        // again.
                        if (auto self = weak.lock()) self->View::setHidden(hidden);
                    },
                    this);
}

void AnswerAlertView::setHidden(bool hidden) {
    setAlpha(hidden ? 0 : 1);
    View::setHidden(hidden);
}

void AnswerAlertView::layoutSubviews() {
    View::layoutSubviews();
    // A default-constructed alert can be laid out before it is loaded, when there is no box yet.
    if (bgView) bgView->setCenter({bounds().width() / 2, bounds().height() / 2});
}

void AnswerAlertView::finish() {
    // Letting the delegate go first means that a later press finds no listener.
    delegate.reset();
    removeFromSuperview();
}

void AnswerAlertView::buttonPressed(int index) {
    // Removal from the superview may drop the last owner, so this reference keeps the alert alive
    // until the method returns. It requires that a shared_ptr owns the alert.
    auto keep = shared_from_this();
    if (index == 0) setHidden(true, true);
    // The delegate must hear of the press before finish, which resets it. An expired delegate is
    // skipped and the alert is still removed.
    if (auto listener = delegate.lock()) listener->answerAlertView_clickedButtonAtIndex(*this, index);
    finish();
}

void AnswerAlertView::closeBtnPress() {
    auto keep = shared_from_this();
    setHidden(true, true);
    if (auto listener = delegate.lock()) listener->answerAlertViewCloseBtnPress(*this);
    finish();
}

void AnswerAlertView::tappedOutside(const pf::ui::GestureRecognizer& tap) {
    // The point is taken in the box's own coordinates, to match its bounds.
    const auto point = tap.locationInView(bgView.get());
    if (bgView->bounds().contains(point) || isOnlyBtnCancel) return;
    // Only hides the alert: the delegate is not told, and the view stays in its superview.
    setHidden(true, true);
}
