/*
 * Builds a panel over a dimmed screen and answers its buttons. The constructor measures the
 * message, works out the panel's height from its rows, then fills one content view, with the
 * buttons counted up from the bottom. A press goes by the button's tag to the delegate, after
 * which the dialog leaves its parent and forgets the delegate. The progress setters act only where
 * the progress row was built.
 */
#include "app/screen/widget/DialogBoxView.h"

#include "app/screen/util/QLImgServer.h"
#include "app/screen/util/StyledImage.h"
#include "platform/foundation/Format.h"
#include "platform/ui/Animation.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Label;
using pf::ui::Rect;

namespace {

constexpr double kContentWidth = 260;
constexpr double kTitleRowHeight = 50;
constexpr double kProgressRowHeight = 50;
constexpr double kButtonHeight = 40;
constexpr double kButtonRowStep = 45;
// Further titles stay in otherBthTitles_ but get no button.
constexpr std::size_t kMostStackedButtons = 3;

std::shared_ptr<pf::ui::Image> stretchedHalf(const std::shared_ptr<pf::ui::Image>& image) {
    if (!image) return nullptr;
    return image->stretchable(static_cast<int>(image->size().width / 2), static_cast<int>(image->size().height / 2));
}

std::shared_ptr<Label> plainLabel(Rect frame, const std::string& text, double fontSize,
                                  pf::ui::TextAlignment alignment) {
    auto label = pf::ui::make<Label>(frame);
    label->setText(text);
    label->setFont(pf::ui::Font::systemFont(fontSize));
    label->textAlignment = alignment;
    label->setBackgroundColor(Color::clear());
    return label;
}

std::shared_ptr<pf::ui::View> line(double y, const Color& color) {
    auto view = pf::ui::make<pf::ui::View>(Rect(0, y, kContentWidth, 1));
    view->setBackgroundColor(color);
    return view;
}

}  // namespace

DialogBoxView::DialogBoxView(const std::optional<std::string>& title, const std::optional<std::string>& titleImgName,
                             const std::optional<std::string>& message,
                             const std::weak_ptr<DialogBoxViewDelegate>& delegate,
                             const std::optional<std::string>& cancelButtonTitle,
                             const std::vector<std::string>& otherButtonTitles, int style) {
    loadUIWithTitle(title, titleImgName, message, cancelButtonTitle, otherButtonTitles, style);
    delegate_ = delegate;
}

// Cuts from each '<' to the next '>': "a<b>c" gives "a", then "c". What stands between them is not
// checked, so "1 < 2 > 0" loses its middle too.
std::string DialogBoxView::stripMarkup(const std::string& message) {
    std::string plain;
    std::size_t at = 0;
    while (at < message.size()) {
        const std::size_t open = message.find('<', at);
        const std::size_t close = open == std::string::npos ? open : message.find('>', open);
        // No complete tag is left, so the rest is kept as it stands: "x<y" comes back whole.
        if (close == std::string::npos) {
            plain += message.substr(at);
            break;
        }
        plain += message.substr(at, open - at);
        at = close + 1;
    }
    return plain;
}

// Font size and width must stay those of infoLab_, or the panel is sized for a text that wraps
// differently.
double DialogBoxView::messageHeight(const std::string& message) {
    return pf::ui::TextMetrics::sizeOf(stripMarkup(message), pf::ui::Font::systemFont(16), {kTextWidth, 1000},
                                       pf::ui::LineBreakMode::WordWrap)
        .height;
}

void DialogBoxView::loadUIWithTitle(const std::optional<std::string>& title,
                                    const std::optional<std::string>& titleImgName,
                                    const std::optional<std::string>& message,
                                    const std::optional<std::string>& cancelButtonTitle,
                                    const std::vector<std::string>& otherButtonTitles, int style) {
    const Rect screen = pf::ui::mainScreenBounds();
    // The base version is called because the panel that the class's own setFrame re-centres does
    // not exist yet.
    View::setFrame(Rect(0, 0, screen.width(), screen.height()));
    setBackgroundColor(Color::black().withAlpha(0.7));
    otherBthTitles_ = otherButtonTitles;
    style_ = style;

    auto background = styledBundleImage("alter_bg.png");
    // The background's own height is the least height of the panel; without the image there is no
    // minimum.
    minHeight_ = background ? background->size().height : 0;
    const std::size_t others = otherButtonTitles.size();
    // A single other button shares the cancel button's row, 40 high with 16 below it. From two on,
    // each adds a row of 45: two give 146, three or more give 191.
    const double buttons = others < 2 ? 56 : 56 + kButtonRowStep * static_cast<double>(std::min(others, kMostStackedButtons));
    const double textHeight = messageHeight(message.value_or(""));
    const double titleRow = title ? kTitleRowHeight : 0;
    const double progressRow = style == kProgressStyle ? kProgressRowHeight : 0;
    double messageArea = textHeight + 30;
    // The last 20 are the 10 above and the 10 below contentView_. A plain dialog with no title,
    // one other button and a text 20 high needs 56 + 50 + 20 = 126.
    double panelHeight = progressRow + titleRow + buttons + messageArea + 20;
    if (minHeight_ > panelHeight) {
        // The spare height goes to the message: with an image 160 high, the dialog of 126 gets a
        // message area of 84 instead of 50.
        messageArea = minHeight_ - titleRow - buttons - progressRow - 20;
        panelHeight = minHeight_;
    }

    bgView_ = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, kPanelWidth, panelHeight));
    bgView_->setCenter({screen.width() / 2, screen.height() / 2});
    bgView_->setImage(stretchedHalf(background));
    // The buttons lie inside this image view, so it has to let touches through.
    bgView_->userInteractionEnabled = true;
    addSubview(bgView_);
    contentView_ = pf::ui::make<pf::ui::View>(Rect(6, 10, kContentWidth, panelHeight - 20));
    bgView_->addSubview(contentView_);

    if (title) buildTitleRow(*title, titleImgName);
    infoLab_ = pf::ui::make<pf::ui::RichTextLabel>(
        Rect(16, (messageArea - textHeight) / 2 + titleRow, kTextWidth, messageArea));
    infoLab_->setText(message.value_or(""));
    infoLab_->setFont(pf::ui::Font::systemFont(16));
    infoLab_->setTextAlignment(pf::ui::TextAlignment::Center);
    infoLab_->setBackgroundColor(Color::clear());
    contentView_->addSubview(infoLab_);
    if (style == kProgressStyle) buildProgressRow(messageArea + titleRow);
    buildButtons(cancelButtonTitle, panelHeight);
    addGestureRecognizer(std::make_shared<pf::ui::PanGestureRecognizer>(
        this, [this](pf::ui::GestureRecognizer& gesture) { dragView(gesture); }));
}

void DialogBoxView::buildTitleRow(const std::string& title, const std::optional<std::string>& titleImgName) {
    titleView_ = pf::ui::make<pf::ui::View>(Rect(0, 0, kContentWidth, kTitleRowHeight));
    double textX = 21;
    if (titleImgName) {
        auto icon = styledBundleImage(*titleImgName);
        const pf::ui::Size size = icon ? icon->size() : pf::ui::Size{};
        iconView_ = pf::ui::make<pf::ui::ImageView>(Rect(0, 0, size.width, size.height));
        iconView_->setImage(icon);
        iconView_->setCenter({size.width / 2 + 16, kTitleRowHeight / 2});
        titleView_->addSubview(iconView_);
        // An icon 32 wide spans x 16 to 48; the text then starts at 53 and ends at 248. A name
        // that finds no image takes no width, so the text starts at 21.
        textX = size.width + 21;
    }
    titleLab_ = plainLabel(Rect(textX, 0, kContentWidth - 12 - textX, kTitleRowHeight), title, 22,
                           pf::ui::TextAlignment::Left);
    titleLab_->textColor = Color::rgb255(51, 51, 51);
    titleView_->addSubview(titleLab_);
    titleView_->addSubview(line(48, Color::rgb255(193, 193, 193)));
    titleView_->addSubview(line(49, Color::rgb255(253, 253, 253)));
    contentView_->addSubview(titleView_);
}

void DialogBoxView::buildProgressRow(double top) {
    // Keeps a touch outside the panel from hiding the dialog while progress is shown.
    isOnlyBtnCancel = true;
    progressSlider_ = pf::ui::make<pf::ui::Slider>(Rect(16, top, kTextWidth, 10));
    progressSlider_->setValue(0);
    progressSlider_->continuous = false;
    progressSlider_->autoresizingMask = pf::ui::FlexibleWidth;
    auto minimum = styledBundleImage("theme_progress.png");
    auto maximum = styledBundleImage("train_progress_gray.png");
    progressSlider_->minimumTrackImage = minimum ? minimum->stretchable(2, 0) : nullptr;
    progressSlider_->maximumTrackImage = maximum ? maximum->stretchable(2, 0) : nullptr;
    // One clear image serves both thumb states, so no handle shows on the bar.
    auto thumb = QLImgServer::shareInstance().createImageWithColor(Color::clear());
    progressSlider_->setThumbImage(thumb, pf::ui::ControlStateNormal);
    progressSlider_->setThumbImage(thumb, pf::ui::ControlStateHighlighted);
    progressSlider_->setBackgroundColor(Color::clear());
    // The bar only shows progress: it takes no touches.
    progressSlider_->userInteractionEnabled = false;
    contentView_->addSubview(progressSlider_);

    // The two labels share the text width, 114 each: the status from x 16 to 130, the sizes from
    // 130 to 244.
    statusLabel_ = plainLabel(Rect(16, top + 18, 114, 16), "等待中", 12, pf::ui::TextAlignment::Left);
    sizeLabel_ = plainLabel(Rect(130, top + 18, 114, 16), pf::format("%0.2fK/%0.0fK", 0.0, 0.0), 12,
                            pf::ui::TextAlignment::Right);
    contentView_->addSubview(statusLabel_);
    contentView_->addSubview(sizeLabel_);
}

void DialogBoxView::buildButtons(const std::optional<std::string>& cancelButtonTitle, double panelHeight) {
    // contentView_ is 20 shorter than the panel, so this leaves 56 at its foot: the button's 40
    // and a margin of 16.
    const double y0 = panelHeight - 76;
    if (otherBthTitles_.size() == 1) {
        // Two buttons of 106 and three gaps of 16 fill the content width of 260.
        createBottonWithFrame(Rect(16, y0, 106, kButtonHeight), cancelButtonTitle, 0);
        createBottonWithFrame(Rect(138, y0, 106, kButtonHeight), otherBthTitles_.front(), 1);
        return;
    }
    createBottonWithFrame(Rect(16, y0, kTextWidth, kButtonHeight), cancelButtonTitle, 0);
    const std::size_t stacked = std::min(otherBthTitles_.size(), kMostStackedButtons);
    // Button 1 sits right above the cancel button and higher indexes go further up: with y0 at 200
    // the tops are 155, 110 and 65. With no other titles the cancel button stands alone.
    for (std::size_t i = 0; i < stacked; ++i) {
        const double y = y0 - kButtonRowStep * static_cast<double>(i + 1);
        createBottonWithFrame(Rect(16, y, kTextWidth, kButtonHeight), otherBthTitles_[i], static_cast<int>(i + 1));
    }
}

void DialogBoxView::createBottonWithFrame(Rect frame, const std::optional<std::string>& title, int index) {
    const bool cancel = index == 0;
    auto button = pf::ui::make<pf::ui::Button>(frame);
    button->setBackgroundImage(stretchedHalf(styledBundleImage(cancel ? "alter_btn1.png" : "alter_btn2.png")),
                               pf::ui::ControlStateNormal);
    button->setBackgroundImage(
        stretchedHalf(styledBundleImage(cancel ? "alter_btn1_hover.png" : "alter_btn2_hover.png")),
        pf::ui::ControlStateHighlighted);
    button->setTitle(title, pf::ui::ControlStateNormal);
    button->setTitleColor(cancel ? Color::whiteColor() : Color::rgb255(44, 44, 44), pf::ui::ControlStateNormal);
    button->setTitleColor(Color::whiteColor(), pf::ui::ControlStateHighlighted);
    button->titleLabel().setFont(pf::ui::Font::systemFont(16));
    // btnPress reads the index back from the tag, so the tag must keep this value.
    button->tag = index;
    button->addTarget(
        this, [this](pf::ui::Control& sender, pf::ui::ControlEvent) { btnPress(static_cast<pf::ui::Button&>(sender)); },
        pf::ui::ControlEventTouchUpInside);
    contentView_->addSubview(button);
}

void DialogBoxView::btnPress(pf::ui::Button& button) {
    // Leaving the superview may drop the last outside reference; this one keeps the dialog alive
    // to the end of the function. The dialog must therefore be owned by a shared_ptr.
    auto keep = shared_from_this();
    const int index = button.tag;
    if (index == 0) setHidden(true, true);
    auto delegate = delegate_.lock();
    // The delegate is told while the dialog is still in its parent. If the delegate is gone or
    // does not respond, the dialog is removed all the same.
    if (delegate && delegate->respondsToClickedButtonAtIndex()) delegate->dialogBoxView_clickedButtonAtIndex(*this, index);
    removeFromSuperview();
    // Cleared last, so a delegate set during the callback is dropped as well.
    delegate_.reset();
}

void DialogBoxView::setHidden(bool hidden, bool animated) {
    if (animated) {
        pf::ui::beginAnimations("hidden");
        pf::ui::setAnimationDuration(0.3);
        setAlpha(hidden ? 0 : 1);
        pf::ui::commitAnimations();
    }
    setHidden(hidden);
}

void DialogBoxView::setHidden(bool hidden) {
    setAlpha(hidden ? 0 : 1);
    View::setHidden(hidden);
}

void DialogBoxView::setFrame(const Rect& frame) {
    // The panel's centre is in this view's own coordinates, so the frame's origin plays no part:
    // 320 by 480 puts it at 160, 240.
    if (bgView_) bgView_->setCenter({frame.width() / 2, frame.height() / 2});
    View::setFrame(frame);
}

void DialogBoxView::setProgressStatus(int) {
    if (statusLabel_) statusLabel_->setText("");
}

void DialogBoxView::setProgressSliderValue(double value) {
    // Without a progress row there is no slider, and the value is dropped.
    if (progressSlider_) progressSlider_->setValue(static_cast<float>(value));
}

void DialogBoxView::setprogressText(const std::string& text) {
    if (sizeLabel_) sizeLabel_->setText(text);
}

void DialogBoxView::setMessageText(const std::string& text) {
    const double height = messageHeight(text);
    infoLab_->setText(text);
    Rect frame = infoLab_->frame();
    // The 30 is the allowance loadUIWithTitle adds too. Only the label's height follows the text;
    // its origin, the panel and the buttons stay where they were laid out.
    frame.size.height = height + 30;
    infoLab_->setFrame(frame);
}

void DialogBoxView::setMessageAlignment(pf::ui::TextAlignment alignment) { infoLab_->setTextAlignment(alignment); }

void DialogBoxView::touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event&) {
    if (isOnlyBtnCancel || touches.empty()) return;
    const pf::ui::Point point = touches.front()->locationInView(this);
    // The point and the panel's frame are both in this view's coordinates. The dialog is only
    // hidden: it stays in its parent and keeps its delegate, so it can be shown again.
    if (!bgView_->frame().contains(point)) setHidden(true, true);
}
