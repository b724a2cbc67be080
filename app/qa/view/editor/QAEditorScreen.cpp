/*
 * Gives the modal text editors their shared parts: a bar with cancel and submit, a text field with
 * placeholder and counter, a spinner and keyboard handling. A subclass calls buildBar first, since
 * it creates the spinner that startRotation turns, and buildEditor with its own look. Typing then
 * arrives in textViewDidChange, and bar commands reach the subclass through cancleTap and
 * submitTap. While a text is being sent, the spinner takes the place of the submit button.
 */
#include "app/qa/view/editor/QAEditorScreen.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "app/screen/controller/ZTUIAlertView.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Button.h"
#include "platform/ui/Font.h"
#include "platform/ui/Image.h"
#include "platform/ui/Keyboard.h"

using pf::ui::Color;
using pf::ui::Rect;

namespace {

constexpr double kContentTop = 64;
constexpr double kStepSeconds = 0.005;
// 36 steps of 10 degrees make a full turn, about 0.18 seconds in all.
constexpr double kStepDegrees = 10;

std::shared_ptr<pf::ui::Label> footerLabel(const Rect& frame, double fontSize, std::uint32_t colour) {
    auto label = pf::ui::make<pf::ui::Label>(frame);
    label->textAlignment = pf::ui::TextAlignment::Right;
    label->setFont(pf::ui::Font::systemFont(fontSize));
    label->textColor = Color::hex(colour);
    return label;
}

// A negative x is an offset from the right edge: -80 in a width of 320 becomes 240.
Rect fromContentEnd(Rect frame, double width) {
    if (frame.origin.x < 0) frame.origin.x += width;
    return frame;
}

}  // namespace

// Counts UTF-16 code units, not bytes: a common Chinese character is 1, a character outside the
// basic plane 2. Before buildEditor the result is 0.
std::size_t QAEditorScreen::textLength() const {
    return textViewComment ? pf::utf16Length(textViewComment->text()) : 0;
}

void QAEditorScreen::textViewDidChange(pf::ui::TextView*) {
    const std::size_t length = textLength();
    lableTishi->setHidden(length != 0);
    setSubmitActive(length != 0);
    // With a limit of 100, lengths 1 to 100 are blue, 0 and 101 red. Submit stays active at 101,
    // so submitTap has to test the limit itself.
    labelCount->textColor = Color::hex(length != 0 && length <= look_.limit ? kCounterBlue : kCounterRed);
    labelCount->setText(std::to_string(length));
}

void QAEditorScreen::setSubmitActive(bool active) {
    auto* submit = submitButton();
    if (!submit) return;
    // Taps are blocked by the interaction flag; the enabled flag, which MyQACreateCtrl sets, is
    // not touched here.
    submit->userInteractionEnabled = active;
    submit->setTitleColor(Color::rgba(1, 1, 1, active ? 1 : 0.5));
}

pf::ui::Button* QAEditorScreen::submitButton() const {
    return navigationView() ? navigationView()->m_rightBtn().get() : nullptr;
}

// 1 and 2 are the numbers buildBar gives the cancel and submit buttons, so both places must agree.
void QAEditorScreen::defaultMsgCenter(int command) {
    if (command == 1) return cancleTap();
    if (command == 2) return submitTap();
    BaseViewController::defaultMsgCenter(command);
}

void QAEditorScreen::buildBar(const std::string& title, double width) {
    auto bar = navigationView();
    Rect frame = bar->frame();
    frame.size.width = width;
    bar->setFrame(frame);
    bar->setTitle(title, std::nullopt);
    bar->setBackgroundViewStyle(1);
    bar->setLeftBtnTitle(std::string("取消"), std::nullopt, 1);
    bar->setRightBtnTitle(std::string("提交"), std::nullopt, 2);
    bar->m_rightBtn()->setTitleColor(Color::whiteColor());
    spinnerView = pf::ui::make<pf::ui::ImageView>(Rect{});
    spinnerView->setImage(pf::ui::Image::named(CommonData::chgResourceName("common-top-loadingWhite")));
    // The spinner takes its image's size before it is centred, so it stands in the middle of the
    // button it replaces.
    spinnerView->sizeToFit();
    spinnerView->setCenter(bar->m_rightBtn()->center());
    spinnerView->setBackgroundColor(Color::clear());
    spinnerView->setHidden(true);
    bar->addSubview(spinnerView);
}

void QAEditorScreen::setBarTitle(const std::string& title) { navigationView()->setTitle(title, std::nullopt); }

void QAEditorScreen::buildEditor(double width, double height, const QAEditorLook& look,
                                 const std::optional<std::string>& text) {
    look_ = look;
    contentView = pf::ui::make<pf::ui::View>(Rect{0, kContentTop, width, height - 44});
    contentView->setBackgroundColor(Color::whiteColor());
    view()->addSubview(contentView);

    textViewComment = pf::ui::make<pf::ui::TextView>(Rect{10, 15, width - 20, 250});
    textViewComment->setFont(pf::ui::Font::systemFont(17));
    textViewComment->textColor = Color::hex(0x000000);
    textViewComment->setText(text.value_or(""));
    textViewComment->setClipsToBounds(true);
    textViewComment->setDelegate(textDelegate());
    contentView->addSubview(textViewComment);

    lableTishi = pf::ui::make<pf::ui::Label>(Rect{15, 25, textViewComment->frame().size.width, 17});
    lableTishi->setBackgroundColor(Color::clear());
    lableTishi->setText(look.placeholder);
    lableTishi->textColor = Color::hex(0x999999);
    lableTishi->setFont(pf::ui::Font::named("Helvetica", 17));
    // The placeholder is a label lying over the text field, so a text passed in must hide it here.
    lableTishi->setHidden(!textViewComment->text().empty());
    contentView->addSubview(lableTishi);

    labelCount = footerLabel(fromContentEnd(look.counterFrame, width), look.labelFontSize, kCounterBlue);
    labelCount->setText(std::to_string(textLength()));
    contentView->addSubview(labelCount);
    labelAllowed = footerLabel(fromContentEnd(look.limitFrame, width), look.labelFontSize, 0x999999);
    labelAllowed->setText(look.limitText);
    contentView->addSubview(labelAllowed);
}

void QAEditorScreen::showSending() {
    if (auto* submit = submitButton()) submit->setHidden(true);
    spinnerView->setHidden(false);
    textViewComment->textColor = Color::hex(0x999999);
    setBarTitle(kSendingTitle);
}

// Undoes showSending except for the bar title, which the caller sets to suit the outcome, and
// removes a tip still showing.
void QAEditorScreen::showIdle() {
    textViewComment->textColor = Color::hex(0x000000);
    spinnerView->setHidden(true);
    if (auto* submit = submitButton()) submit->setHidden(false);
    dismissTips();
}

// The field starts at 15, so y 180 with a gap of 25 gives it a height of 155 and an end at 170, 10
// above the labels.
void QAEditorScreen::placeFooter(double y, double textGap) {
    for (auto* label : {labelCount.get(), labelAllowed.get()}) {
        Rect frame = label->frame();
        frame.origin.y = y;
        label->setFrame(frame);
    }
    Rect frame = textViewComment->frame();
    frame.size.height = y - textGap;
    textViewComment->setFrame(frame);
}

// Registered under the Board base address, the key subclasses use to remove the observers in
// DidDisappear. The weak pointer keeps a late notification from reaching a destroyed screen.
void QAEditorScreen::observeKeyboard() {
    auto& centre = pf::NotificationCenter::defaultCenter();
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    const void* self = static_cast<const pf::fw::Board*>(this);
    centre.addObserver(self, pf::ui::Keyboard::didShowNotification, nullptr, [this, weak](const pf::Notification& n) {
        if (weak.lock()) handleKeyboardDidShow(pf::ui::Keyboard::endFrame(n));
    }, weak);
    centre.addObserver(self, pf::ui::Keyboard::didHideNotification, nullptr, [this, weak](const pf::Notification&) {
        if (weak.lock()) handleKeyboardDidHidden();
    }, weak);
}

std::shared_ptr<pf::ui::TextViewDelegate> QAEditorScreen::textDelegate() {
    return {shared_from_this(), static_cast<pf::ui::TextViewDelegate*>(this)};
}

void QAEditorScreen::showAlert(const std::string& title, const std::optional<std::string>& message) {
    auto alert = pf::ui::make<ZTUIAlertView>(title, message, alertDelegate(), std::string("确 定"),
                                             std::vector<std::optional<std::string>>{});
    alert->show();
}

void QAEditorScreen::startRotation() {
    // Set before the first step, because the end of a step goes on only while this is true.
    animating = true;
    rotationStep();
}

// Each finished step starts the next from its completion block, until the screen is gone or
// `animating` is false. The angle may grow past 360, since 370 degrees looks the same as 10.
void QAEditorScreen::rotationStep() {
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    auto spinner = spinnerView;
    const double radians = angle * std::numbers::pi / 180;
    pf::ui::animate(
        kStepSeconds, 0, pf::ui::CurveLinear,
        [spinner, radians] { spinner->setTransform(pf::ui::AffineTransform::rotation(radians)); },
        [weak, this](bool) {
            if (!weak.lock() || !animating) return;
            angle += kStepDegrees;
            rotationStep();
        },
        spinner.get());
}
