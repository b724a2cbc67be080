/*
 * Draws the screens' own navigation bar: a background image view that holds a left button, a title
 * and a right button. The constructor builds the background first because the other parts are
 * added to it. Both buttons stay hidden until setLeftBtnTitle or setRightBtnTitle gives them a
 * title, images and a tag. A tap runs from the button to receiveMsc, which passes the tag to the
 * delegate, and setBackgroundViewStyle recolours the finished bar.
 */
#include "app/screen/controller/QLBackgroundView.h"

#include "app/screen/util/QLImgServer.h"
#include "app/screen/util/StyledImage.h"
#include "platform/ui/MainScreen.h"

using pf::ui::Button;
using pf::ui::Color;
using pf::ui::ControlStateDisabled;
using pf::ui::ControlStateHighlighted;
using pf::ui::ControlStateNormal;
using pf::ui::Rect;

namespace {

const Color kLightTitle = Color::hex(0xFFFFFF);
const Color kDarkButtonTitle = Color::hex(0x007AFF);

// A missing text and an empty one are treated alike when the setters below decide on a button's
// position.
bool isEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

// The line between a bar button and the title: on the left button's right edge, or just past
// the right button's left edge.
std::shared_ptr<pf::ui::ImageView> divider(bool onRightEdge) {
    auto image = styledBundleImage("title_div_right.png");
    // A missing image gives a view of zero width, so the caller can add the divider without a
    // check.
    const double width = image ? image->size().width : 0;
    const double x = onRightEdge ? QLBackgroundView::kButtonWidth - width : -2;
    auto view = pf::ui::make<pf::ui::ImageView>(Rect(x, 0, width, QLBackgroundView::kButtonHeight));
    view->setImage(image);
    return view;
}

}  // namespace

// From 7.0 on the bar also lies under the status bar: 20 points for that plus 44 for the content
// make 64. navigationContentTop returns the same 20, so the two functions have to change together.
double navigationBarHeight() { return pf::ui::systemVersionAtLeast("7.0") ? 64 : 44; }

double navigationContentTop() { return pf::ui::systemVersionAtLeast("7.0") ? 20 : 0; }

// The stored frame starts at 0, 0 because the parts are placed in the bar's own coordinates,
// wherever the bar itself sits.
QLBackgroundView::QLBackgroundView(Rect frame) : View(frame), creationFrame_(0, 0, frame.width(), frame.height()) {
    const double y = navigationContentTop();
    buildBackground();
    buildLeftButton(y);
    buildTitle(y);
    buildRightButton(y);
    loadMainView();
}

void QLBackgroundView::buildBackground() {
    navView_ = pf::ui::make<pf::ui::ImageView>(creationFrame_);
    navView_->setBackgroundColor(Color::patternImage(styledBundleImage("nav_bg_blue")));
    // The background follows both dimensions of the bar when it is resized.
    navView_->autoresizingMask = pf::ui::FlexibleWidth | pf::ui::FlexibleHeight;
    // The buttons inside take touches only when their background does.
    navView_->userInteractionEnabled = true;
    addSubview(navView_);
}

std::shared_ptr<Button> QLBackgroundView::makeBarButton(Rect frame) {
    auto button = pf::ui::make<Button>(frame);
    // Hidden from the start, so a screen that never sets up a button shows none and gets no taps
    // from it.
    button->setHidden(true);
    button->addTarget(this, [this](pf::ui::Control& sender, pf::ui::ControlEvent) { receiveMsc(sender); },
                      pf::ui::ControlEventTouchUpInside);
    button->setTitleColor(kLightTitle, ControlStateNormal);
    // Pressed and disabled buttons share the same look, the title colour at 0.3 alpha.
    button->setTitleColor(kLightTitle.withAlpha(0.3), ControlStateHighlighted);
    button->setTitleColor(kLightTitle.withAlpha(0.3), ControlStateDisabled);
    button->titleLabel().setFont(pf::ui::Font::boldSystemFont(17));
    button->titleLabel().textAlignment = pf::ui::TextAlignment::Center;
    // A finger on one bar button keeps the other from being pressed at the same time, so two
    // commands cannot start together.
    button->exclusiveTouch = true;
    button->autoresizingMask = pf::ui::FlexibleRightMargin;
    return button;
}

void QLBackgroundView::buildLeftButton(double y) {
    leftBtn_ = makeBarButton(Rect(0, y, kButtonWidth, kButtonHeight));
    auto& images = QLImgServer::shareInstance();
    auto background = images.getImageByName("title_left1", std::nullopt);
    leftBtn_->setBackgroundImage(background, ControlStateNormal);
    leftBtn_->setBackgroundImage(images.getImageByName("title_left_hover1", "png"), ControlStateHighlighted);
    leftBtn_->setImage(styledBundleImage("nav_back"), ControlStateNormal);
    leftBtn_->setImage(styledBundleImage("nav_back_hover"), ControlStateHighlighted);
    // The divider is added only when there is no background image to set the button off from the
    // title.
    if (!background) leftBtn_->addSubview(divider(true));
    navView_->addSubview(leftBtn_);
}

void QLBackgroundView::buildTitle(double y) {
    const double width = creationFrame_.width();
    // Two button widths are taken off although a button may be hidden, so the title stays centred
    // and never runs under either of them.
    titleLabel_ = pf::ui::make<pf::ui::Label>(Rect(kButtonWidth, y, width - 2 * kButtonWidth, kButtonHeight));
    titleLabel_->setCenter({width / 2, y + kButtonHeight / 2});
    titleLabel_->textColor = kLightTitle;
    titleLabel_->setBackgroundColor(Color::clear());
    titleLabel_->setFont(pf::ui::Font::boldSystemFont(18));
    titleLabel_->textAlignment = pf::ui::TextAlignment::Center;
    titleLabel_->autoresizingMask = pf::ui::FlexibleWidth;
    navView_->addSubview(titleLabel_);
}

void QLBackgroundView::buildRightButton(double y) {
    rightBtn_ = makeBarButton(Rect(bounds().width() - kButtonWidth, y, kButtonWidth, kButtonHeight));
    if (!QLImgServer::shareInstance().getImageByName("title_right", "png")) rightBtn_->addSubview(divider(false));
    navView_->addSubview(rightBtn_);
}

void QLBackgroundView::setTitle(const std::optional<std::string>& title, const std::optional<std::string>& imgName) {
    // nullopt leaves the present title as it is, while an empty string clears it; the image name
    // likewise changes the background only when given.
    if (title) titleLabel_->setText(*title);
    if (imgName)
        navView_->setBackgroundColor(
            Color::patternImage(QLImgServer::shareInstance().getImageByName(*imgName, "png")));
}

void QLBackgroundView::setButtonImages(Button& button, const std::optional<std::string>& imgName,
                                       const std::optional<std::string>& pressImgName) {
    button.setImage(styledBundleImage(imgName), ControlStateNormal);
    button.setImage(styledBundleImage(pressImgName), ControlStateHighlighted);
}

void QLBackgroundView::setLeftBtnTitle(const std::optional<std::string>& title,
                                       const std::optional<std::string>& imgName,
                                       const std::optional<std::string>& pressImgName, int btnTag) {
    // Setting up the button is also what makes it visible; there is no separate call for that
    // here.
    leftBtn_->setHidden(false);
    leftBtn_->tag = btnTag;
    leftBtn_->setTitle(title, ControlStateNormal);
    Rect frame = leftBtn_->frame();
    // A button with text alone is moved 8 points in from the edge. With an image, or with no text,
    // it starts at 0. The position is set on each call, so an earlier inset does not remain.
    frame.origin.x = !isEmpty(title) && isEmpty(imgName) ? 8 : 0;
    leftBtn_->setFrame(frame);
    setButtonImages(*leftBtn_, imgName, pressImgName);
}

void QLBackgroundView::setLeftBtnTitle(const std::optional<std::string>& title,
                                       const std::optional<std::string>& imgName, int btnTag) {
    // The short form fixes the pressed image to the back arrow's, so a button with another picture
    // needs the longer form.
    setLeftBtnTitle(title, imgName, std::string("nav_back_hover.png"), btnTag);
}

void QLBackgroundView::setRightBtnTitle(const std::optional<std::string>& title,
                                        const std::optional<std::string>& imgName,
                                        const std::optional<std::string>& pressImgName, int btnTag) {
    rightBtn_->setHidden(false);
    rightBtn_->tag = btnTag;
    Rect frame = rightBtn_->frame();
    // The position is worked out from the present bounds, so a call after a resize puts the button
    // back at the right edge. In a bar 320 wide a button 60 wide sits at 260, or at 252 with text
    // alone.
    const double flush = bounds().width() - frame.width();
    frame.origin.x = !isEmpty(title) && isEmpty(imgName) ? flush - 8 : flush;
    rightBtn_->setFrame(frame);
    rightBtn_->setTitle(title, ControlStateNormal);
    setButtonImages(*rightBtn_, imgName, pressImgName);
}

void QLBackgroundView::setRightBtnTitle(const std::optional<std::string>& title,
                                        const std::optional<std::string>& imgName, int btnTag) {
    setRightBtnTitle(title, imgName, std::nullopt, btnTag);
}

void QLBackgroundView::setButtonTitleColors(const Color& color) {
    for (auto* button : {leftBtn_.get(), rightBtn_.get()}) {
        button->setTitleColor(color, ControlStateNormal);
        button->setTitleColor(color.withAlpha(0.3), ControlStateHighlighted);
        button->setTitleColor(color.withAlpha(0.3), ControlStateDisabled);
    }
}

void QLBackgroundView::setBackgroundViewStyle(int style) {
    // Styles other than 1 and 0 leave the bar unchanged.
    if (style == 1) {
        navView_->setBackgroundColor(Color::patternImage(styledBundleImage("nav_bg_blue")));
        // The image has to go because it is drawn over the background colour and would hide the
        // pattern.
        navView_->setImage(nullptr);
        titleLabel_->textColor = kLightTitle;
        setButtonTitleColors(kLightTitle);
    } else if (style == 0) {
        auto image = styledBundleImage("common_bg_e2");
        // The fixed caps are half the image's size, so only its middle stretches: an image of 10 x
        // 44 gets caps of 5 and 22. If the image is missing, the bar is left clear.
        navView_->setImage(image ? image->stretchable(static_cast<int>(image->size().width / 2),
                                                      static_cast<int>(image->size().height / 2))
                                 : nullptr);
        navView_->setBackgroundColor(Color::clear());
        titleLabel_->textColor = Color::black();
        setButtonTitleColors(kDarkButtonTitle);
    }
}

void QLBackgroundView::receiveMsc(pf::ui::Control& sender) {
    // Without a delegate the tap is dropped.
    if (delegate_) delegate_->QLBackgroundViewBtnSelect(sender.tag);
}
