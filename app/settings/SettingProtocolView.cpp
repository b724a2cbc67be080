/*
 * Covers the screen with a view holding a panel of title bar, web page and button. create makes
 * the object first and then calls build, because build needs shared_from_this and so an existing
 * shared owner. Nothing is visible until show adds the view to the key window; the button's
 * handler ends in dismiss, which removes it. The web view reports back to this object, which
 * passes the outcome to the tip centre.
 */
#include "app/settings/SettingProtocolView.h"

#include "platform/foundation/Text.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/Window.h"

using pf::ui::Rect;

namespace {

const pf::ui::Color kBarRed = pf::ui::Color::rgb255(226, 62, 43);

// The title's centre in build depends on the same version test, so the two must be changed
// together.
double barHeight() { return pf::ui::systemVersionAtLeast("7.0") ? 64 : 44; }

}  // namespace

std::shared_ptr<SettingProtocolView> SettingProtocolView::create(Rect frame, const std::string& title,
                                                                 const std::optional<std::string>& content) {
    auto view = pf::ui::make<SettingProtocolView>();
    view->build(frame, title, content);
    return view;
}

bool SettingProtocolView::isWebAddress(const std::optional<std::string>& address) {
    if (!address) return false;
    const std::string lower = pf::toLower(*address);
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

void SettingProtocolView::build(Rect frame, const std::string& title, const std::optional<std::string>& content) {
    const Rect screen = pf::ui::mainScreenBounds();
    const double bar = barHeight(), w = screen.size.width, h = screen.size.height;
    setFrame(Rect(0, 0, w, h));
    auto panel = pf::ui::make<pf::ui::View>(frame);
    panel->setBackgroundColor(pf::ui::Color::whiteColor());
    panel->layer().cornerRadius = 0;
    // The bar and the page are made as wide as the screen, so clipping trims them to the panel.
    // The title uses the panel's own width and stays centred: in a 280-point panel its centre is
    // at x 140.
    panel->setClipsToBounds(true);
    addSubview(panel);
    auto titleBar = pf::ui::make<pf::ui::View>(Rect(0, 0, w, bar));
    titleBar->setBackgroundColor(kBarRed);
    panel->addSubview(titleBar);
    titleLabel = pf::ui::make<pf::ui::Label>(Rect(0, 0, frame.size.width, bar));
    titleLabel->textAlignment = pf::ui::TextAlignment::Center;
    titleLabel->textColor = pf::ui::Color::whiteColor();
    titleLabel->setFont(pf::ui::Font::systemFont(18));
    titleLabel->setText(title);
    titleLabel->setCenter({titleLabel->center().x, pf::ui::systemVersionAtLeast("7.0") ? 42.0 : 32.0});
    panel->addSubview(titleLabel);
    // The page starts under the bar and leaves a second bar's height free at the bottom: 568 - 2 *
    // 64 = 440 points.
    pointRuleWebView = pf::ui::make<pf::ui::WebView>(Rect(0, bar, w, h - 2 * bar));
    pointRuleWebView->userInteractionEnabled = true;
    pointRuleWebView->setDelegate(std::dynamic_pointer_cast<pf::ui::WebViewDelegate>(shared_from_this()));
    pointRuleWebView->scalesPageToFit = true;
    panel->addSubview(pointRuleWebView);
    // The bottom margin equals the side margins: 59 - 44 = 15.
    commitBtn = pf::ui::make<pf::ui::Button>(Rect(15, frame.size.height - 59, frame.size.width - 30, 44));
    commitBtn->setTitle(std::string("确定"));
    commitBtn->setTitleColor(pf::ui::Color::whiteColor());
    commitBtn->setTitleColor(pf::ui::Color::whiteColor(), pf::ui::ControlStateHighlighted);
    commitBtn->titleLabel().setFont(pf::ui::Font::systemFont(17));
    commitBtn->setBackgroundColor(kBarRed);
    commitBtn->layer().cornerRadius = 5;
    // This view owns the button and the button owns the handler, so a strong pointer here would
    // keep all three alive for good.
    std::weak_ptr<pf::ui::View> weak = weak_from_this();
    commitBtn->addTarget(commitBtn.get(), [weak](pf::ui::Control&, pf::ui::ControlEvent) {
        if (auto self = std::dynamic_pointer_cast<SettingProtocolView>(weak.lock())) self->onCommitButtonPress();
    }, pf::ui::ControlEventTouchUpInside);
    panel->addSubview(commitBtn);
    // Loading comes last, once the delegate is set. An absent address fails the test, so it is not
    // dereferenced.
    if (isWebAddress(content)) pointRuleWebView->loadRequest({*content});
}

void SettingProtocolView::show() {
    if (auto* window = pf::ui::Window::keyWindow()) window->addSubview(shared_from_this());
}

void SettingProtocolView::dismiss() { removeFromSuperview(); }

void SettingProtocolView::webViewDidFinishLoad(pf::ui::WebView*) { pf::fw::TipCenter::shared().dismissTips(this); }

void SettingProtocolView::webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) {
    pf::fw::TipCenter::shared().presentFailureTips("Failure", this);
}
