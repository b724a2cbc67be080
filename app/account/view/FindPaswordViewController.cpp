/*
 * Shows a web page for recovering a password, with a loading view while it is fetched and a
 * failure view when it cannot be. The layout builder makes the web view and hands it to the
 * controller; the CreateViews signal then styles it, prepares the failure view and starts the
 * load. After that the web view's delegate callbacks switch the loading and failure views. A tap
 * on the failure view goes through the same load() as the first attempt, so the address is worked
 * out afresh each time.
 */
#include "app/account/view/FindPaswordViewController.h"

#include "app/service/config/AppConfig.h"
#include "app/settings/SettingProtocolView.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;

namespace {

void buildFindPasswordLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    auto web = load.make<pf::ui::WebView>(root->bounds());
    root->addSubview(web);
    // Without an owner of this type the web view member stays unset, and setUpViews() then stops
    // before the load.
    if (auto* owner = load.owner<FindPaswordViewController>()) owner->findPasswordWebView = web;
    load.addTopLevel(root);
}

PF_REGISTER_LAYOUT(FindPaswordViewController::kLayout, buildFindPasswordLayout);

}  // namespace

std::shared_ptr<FindPaswordViewController> FindPaswordViewController::create() {
    auto screen = pf::fw::makeBoard<FindPaswordViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

std::optional<std::string> FindPaswordViewController::getPasswordUrlRequest() {
    const auto& config = AppConfig::shareInstance();
    const std::string pattern = config.PassWordUrl.value_or("");
    if (pattern.empty()) return std::nullopt;
    std::string address = pattern;
    // With the template "a/{}/b" and the solution "x" the result is "a/x/b"; the 2 skips the
    // braces. Just the first "{}" is replaced, and an absent solution puts nothing in its place.
    if (const auto mark = pattern.find("{}"); mark != std::string::npos)
        address = pattern.substr(0, mark) + config.yoaSolution.value_or("") + pattern.substr(mark + 2);
    if (!SettingProtocolView::isWebAddress(address)) return std::nullopt;
    return address;
}

void FindPaswordViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) setUpViews();
}

void FindPaswordViewController::setUpViews() {
    const Rect screen = pf::ui::mainScreenBounds();
    const double top = pf::ui::systemVersionAtLeast("7.0") ? 64 : 44;
    const double w = screen.size.width, h = screen.size.height;
    const auto background = pf::ui::Color::rgb255(237, 236, 241);
    view()->setBackgroundColor(background);
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setTitle(std::string("找回密码"), std::nullopt);

    auto failed = pf::ui::make<EmptyView>(Rect(0, top, w, h));
    failed->setBackgroundColor(pf::ui::Color::whiteColor());
    failed->setEmptyImg(std::string("common_load_failed"), std::string("信息加载失败"), std::string("点击屏幕，重新加载"));
    // The handler belongs to a view that this screen holds, so it takes a weak reference; a strong
    // one would keep the screen alive.
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    failed->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(failed.get(), [weak](pf::ui::GestureRecognizer&) {
        if (auto screen = std::dynamic_pointer_cast<FindPaswordViewController>(weak.lock())) screen->emptyViewTap();
    }));
    view()->addSubview(failed);
    failed->setHidden(true);
    // Has to come before load(), which shows emptyView() at once when there is no usable address.
    setEmptyView(failed);

    if (!findPasswordWebView) return;
    // With top at 64, a height of 480 gives 480 - 64 - 40 = 376, and 568 gives 568 - 64 - 60 =
    // 444.
    findPasswordWebView->setFrame(h == 480 ? Rect(0, top, w, h - top - 40) : Rect(0, top, 320, h - top - 60));
    findPasswordWebView->setBackgroundColor(background);
    findPasswordWebView->userInteractionEnabled = true;
    // Set before load() so that the callbacks for the first page already arrive here.
    findPasswordWebView->setDelegate(std::dynamic_pointer_cast<pf::ui::WebViewDelegate>(shared_from_this()));
    load();
}

void FindPaswordViewController::load() {
    const auto address = getPasswordUrlRequest();
    if (!address) {
        emptyView()->setHidden(false);
        return;
    }
    findPasswordWebView->loadRequest({*address});
}

void FindPaswordViewController::emptyViewTap() {
    emptyView()->setHidden(true);
    loadingView()->setHidden(false);
    load();
}

void FindPaswordViewController::defaultMsgCenter(int command) {
    // Commands other than 1 stop here and do not reach the base class.
    if (command != 1) return;
    BaseViewController::defaultMsgCenter(command);
    cancleTap();
}

void FindPaswordViewController::cancleTap() {
    if (presentingViewController()) dismissViewControllerAnimated(true);
}

void FindPaswordViewController::webViewDidStartLoad(pf::ui::WebView*) { loadingView()->setHidden(false); }

void FindPaswordViewController::webViewDidFinishLoad(pf::ui::WebView*) { loadingView()->setHidden(true); }

void FindPaswordViewController::webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) {
    loadingView()->setHidden(true);
    emptyView()->setHidden(false);
}
