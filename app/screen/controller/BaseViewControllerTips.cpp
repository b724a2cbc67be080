// The screens' own tips: the loading tip, the toast and the short tip, all in one look.
#include "app/screen/controller/BaseViewController.h"

#include "platform/foundation/RunLoop.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Animation.h"
#include "platform/ui/Label.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"

using pf::ui::Color;
using pf::ui::Rect;
using pf::ui::View;

namespace {

constexpr double kBoxWidth = 252;
constexpr double kLoadingBoxHeight = 160;
constexpr double kToastBoxHeight = 103;
// The label leaves 20 points free on each side of the box: 252 - 40 = 212.
constexpr double kLabelWidth = kBoxWidth - 40;
// The hold and its delay add up to 2.5 s, and with the fade a toast is gone after 4.5 s.
constexpr double kToastHold = 2.0;
constexpr double kToastHoldDelay = 0.5;
constexpr double kToastFade = 2.0;
constexpr double kShortTipTime = 1.0;

Rect screenRect() {
    const auto screen = pf::ui::mainScreenBounds();
    return Rect(0, 0, screen.width(), screen.height());
}

// Full screen, dark: it darkens what lies below and takes every touch while shown.
std::shared_ptr<View> makeBacking() {
    auto backing = pf::ui::make<View>(screenRect());
    backing->setBackgroundColor(Color::black());
    backing->setAlpha(0.4);
    return backing;
}

// The centre is given in screen coordinates, for example 187.5, 333.5 on a 375 x 667 screen. The
// box therefore sits in the middle only on a host that starts at the screen's origin.
std::shared_ptr<View> makeBox(double height) {
    auto box = pf::ui::make<View>(Rect(0, 0, kBoxWidth, height));
    box->setBackgroundColor(Color::hex(0xF5F5F5));
    box->layer().cornerRadius = 10;
    box->layer().masksToBounds = true;
    box->setClipsToBounds(true);
    box->layer().borderWidth = 1;
    box->layer().borderColor = Color::clear();
    const Rect screen = screenRect();
    box->setCenter({screen.midX(), screen.midY()});
    return box;
}

std::shared_ptr<pf::ui::Label> makeTipLabel(double height, const std::string& text) {
    auto label = pf::ui::make<pf::ui::Label>(Rect(0, 0, kLabelWidth, height));
    label->setText(text);
    label->textColor = Color::black();
    label->setFont(pf::ui::Font::systemFont(18));
    label->textAlignment = pf::ui::TextAlignment::Center;
    label->lineBreakMode = pf::ui::LineBreakMode::WordWrap;
    // 0 means no limit on lines, so the label's height alone decides how much of a wrapped text
    // shows.
    label->numberOfLines = 0;
    return label;
}

// Box and backing are siblings on the host, so removing one does not take the other away; a
// backing left behind would go on blocking touches.
void removeBoth(const std::shared_ptr<View>& box, const std::shared_ptr<View>& backing) {
    box->removeFromSuperview();
    backing->removeFromSuperview();
}

}  // namespace

View* BaseViewController::tipHost() {
    // The walk starts at the screen's own view. If that view is not yet in a window or a parent,
    // it is the host itself.
    View* host = view().get();
    while (host->superview()) host = host->superview();
    return host;
}

void BaseViewController::removeLoadingTip() {
    if (!loadingTipsView_) return;
    loadingTipsView_->removeFromSuperview();
    // Clearing the pointer makes a second call do nothing, which matters because unload and the
    // destructor both call this.
    loadingTipsView_.reset();
}

void BaseViewController::presentLoadingTips(const std::string& text) {
    // Without this the former tip would stay on the host while the field already points to the new
    // one, and nothing could remove it.
    removeLoadingTip();
    loadingTipsView_ = pf::ui::make<View>(screenRect());
    loadingTipsView_->setBackgroundColor(Color::clear());

    auto spinner = pf::ui::make<pf::ui::ActivityIndicator>(pf::ui::ActivityIndicatorStyle::Gray);
    spinner->setFrame(Rect(0, 0, 60, 60));
    spinner->startAnimating();
    auto box = makeBox(kLoadingBoxHeight);
    box->setAlpha(1);
    // The label keeps its one-line height: a longer text shows only what fits.
    auto label = makeTipLabel(20, text);
    spinner->setCenter({kBoxWidth / 2, kLoadingBoxHeight / 2 - 10});
    // The spinner's centre is at 160 / 2 - 10 = 70 and the label's at 60 + 40 = 100. The second
    // figure uses the spinner's height, so its frame has to be set before.
    label->setCenter({kBoxWidth / 2, spinner->bounds().height() + 40});

    // The backing goes in first so that the box lies above it. They are siblings because a box
    // inside the backing would be drawn at its 0.4 alpha too.
    loadingTipsView_->addSubview(makeBacking());
    loadingTipsView_->addSubview(box);
    box->addSubview(label);
    box->addSubview(spinner);
    tipHost()->addSubview(loadingTipsView_);
}

void BaseViewController::dismissTips() {
    // handleMessage calls this for messages in any state but Sending, so it has to accept a
    // missing tip and one that is already hidden.
    if (loadingTipsView_) loadingTipsView_->setHidden(true);
}

void BaseViewController::presentSuccessTips(const std::string& text) { showTotast(text); }

void BaseViewController::presentFailureTips(const std::string& text) { showTotast(text); }

BaseViewController::ToastParts BaseViewController::placeToast(const std::string& text) {
    ToastParts parts{makeBox(kToastBoxHeight), makeBacking()};
    auto label = makeTipLabel(40, text);
    // The height measured at a width of 212 replaces the 40 points so that wrapped lines show; an
    // empty text keeps the 40. Text taller than the 103 point box is clipped by it.
    if (!text.empty()) {
        const auto fitted = pf::ui::TextMetrics::sizeOf(text, label->font(), {kLabelWidth, 0});
        label->setFrame(Rect(0, 0, kLabelWidth, fitted.height));
    }
    label->setCenter({kBoxWidth / 2, kToastBoxHeight / 2});
    View* host = tipHost();
    host->addSubview(parts.backing);
    host->addSubview(parts.box);
    parts.box->addSubview(label);
    return parts;
}

void BaseViewController::showTotast(const std::string& text) {
    auto parts = placeToast(text);
    totastAnimate(parts.box, parts.backing);
}

void BaseViewController::totastAnimate(const std::shared_ptr<View>& box, const std::shared_ptr<View>& backGroundView) {
    // The hold step changes nothing: it only times the fade. Each step follows the previous one
    // however it ended, so a toast always goes away.
    pf::ui::animate(
        kToastHold, kToastHoldDelay, pf::ui::CurveEaseIn, [] {},
        [box, backGroundView](bool) {
            // The closures hold the two views and not the screen, so the fade runs to its end even
            // if the screen is destroyed meanwhile.
            pf::ui::animate(
                kToastFade, 0, pf::ui::CurveEaseIn,
                [box, backGroundView] {
                    box->setAlpha(0);
                    backGroundView->setAlpha(0);
                },
                [box, backGroundView](bool) { removeBoth(box, backGroundView); }, box.get());
        },
        box.get());
}

void BaseViewController::shortPresentSuccessTips(const std::string& text) {
    auto parts = placeToast(text);
    // The copied parts keep both views alive until the timer fires, whatever happens to the
    // screen.
    pf::dispatchAfter(kShortTipTime, [parts] { removeBoth(parts.box, parts.backing); });
}

void BaseViewController::handleMessage(pf::fw::Message& message) {
    if (message.state() != pf::fw::MessageState::Sending) dismissTips();
}
