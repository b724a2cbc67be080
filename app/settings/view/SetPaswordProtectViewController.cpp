/*
 * Registers a layout that holds one web view, then drives that web view through the load, failure
 * and retry of a single page. The CreateViews signal starts it: the views are made, the address is
 * stored in passwordProtectUrl and the first load begins. From there the web view's callbacks take
 * over, switching between the loading view and the empty view, while the stored address serves
 * both as the page to retry and as the measure for which navigations may go ahead.
 */
#include "app/settings/view/SetPaswordProtectViewController.h"

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/Url.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;

namespace {

void buildLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    auto web = load.make<pf::ui::WebView>(root->bounds());
    root->addSubview(web);
    // The outlet is filled only when a screen of this type owns the load; createViews tests it
    // before use.
    if (auto* owner = load.owner<SetPaswordProtectViewController>()) owner->setPasswordWebView = web;
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(SetPaswordProtectViewController::kLayout, buildLayout);

// Scheme, host and port, as compared between two addresses.
std::optional<std::string> originOf(std::string_view address) {
    auto parts = pf::parseUrl(address);
    if (!parts || parts->host.empty()) return std::nullopt;
    return pf::toLower(parts->scheme) + "://" + pf::toLower(parts->authority());
}

}  // namespace

std::shared_ptr<SetPaswordProtectViewController> SetPaswordProtectViewController::create() {
    auto screen = pf::fw::makeBoard<SetPaswordProtectViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

std::string SetPaswordProtectViewController::accountWebBase() {
    auto& config = AppConfig::shareInstance();
    // Only the exact text "Int" picks the test key; an unset project type falls to the other one.
    const char* key = config.projectType.value_or("") == "Int" ? "AccountWebBaseTest" : "AccountWebBase";
    const auto settings = pf::Bundle::main().propertyList("YOAConfig.plist");
    const pf::Value* base = settings ? settings->get(key) : nullptr;
    // A missing list, a missing key or a value that is not text all become an empty base here.
    return config.followChosenServer(base && base->text() ? *base->text() : std::string());
}

std::string SetPaswordProtectViewController::pageAddress(const std::optional<std::string>& token) {
    // Encoding keeps a character such as & inside the token from ending the parameter; a null
    // token leaves the parameter empty.
    return accountWebBase() + "/v1/m/security?accessToken=" + pf::percentEncode(token.value_or(""));
}

void SetPaswordProtectViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

void SetPaswordProtectViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setTitle(std::string("设置密保"), std::nullopt);
    const auto screen = pf::ui::mainScreenBounds().size;
    auto empty = pf::ui::make<EmptyView>(Rect(0, navigationBarHeight(), screen.width, screen.height));
    empty->setBackgroundColor(pf::ui::Color::whiteColor());
    empty->setEmptyImg(std::string("common_load_failed"), std::string("信息加载失败"), std::string("点击屏幕，重新加载"));
    empty->userInteractionEnabled = true;
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    // The lambda holds a bare this, so the weak reference is tested first and a tap after the
    // screen is gone does nothing.
    empty->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(this, [this, weak](pf::ui::GestureRecognizer&) {
        if (weak.lock()) emptyViewTap();
    }));
    view()->addSubview(empty);
    setEmptyView(empty);
    empty->setHidden(true);
    // Must be set before the load starts, because the navigation check compares each request with
    // this address.
    passwordProtectUrl = pageAddress(ZAVIRO::accessToken());
    if (!setPasswordWebView) return;
    setPasswordWebView->setFrame(Rect(0, 44, screen.width, screen.height - 44));
    setPasswordWebView->userInteractionEnabled = true;
    setPasswordWebView->setDelegate(std::dynamic_pointer_cast<pf::ui::WebViewDelegate>(shared_from_this()));
    setPasswordWebView->loadRequest({passwordProtectUrl});
}

void SetPaswordProtectViewController::showEmptyView(bool shown) {
    if (const auto& empty = emptyView()) empty->setHidden(!shown);
}

// Loads the stored address again, so the token is the one read when the views were made.
void SetPaswordProtectViewController::emptyViewTap() {
    showEmptyView(false);
    loadingView()->setHidden(false);
    if (setPasswordWebView) setPasswordWebView->loadRequest({passwordProtectUrl});
}

bool SetPaswordProtectViewController::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                                        const pf::ui::WebRequest& request,
                                                                                        pf::ui::WebViewNavigationType) {
    // The page carries the learner's token: it stays on the account service's own host.
    const auto allowed = originOf(passwordProtectUrl);
    // Scheme and port count as well as host, so a plain http link to an https host is refused. If
    // the stored address has no host, nothing is allowed.
    return allowed && originOf(request.url) == allowed;
}

void SetPaswordProtectViewController::webViewDidStartLoad(pf::ui::WebView*) { loadingView()->setHidden(false); }

void SetPaswordProtectViewController::webViewDidFinishLoad(pf::ui::WebView*) { loadingView()->setHidden(true); }

void SetPaswordProtectViewController::webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) {
    loadingView()->setHidden(true);
    showEmptyView(true);
}
