#include "app/signin/view/points/PointRuleViewController.h"

#include <algorithm>
#include <cctype>

#include "app/screen/controller/QLBackgroundView.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/Url.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;

namespace {

// Pages of the web only: a link to any other scheme is refused.
bool isWebPage(const std::string& address) {
    const auto parts = pf::parseUrl(address);
    if (!parts) return false;
    std::string scheme = parts->scheme;
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "http" || scheme == "https";
}

}  // namespace

std::shared_ptr<PointRuleViewController> PointRuleViewController::initWithNibName(const std::string& layout) {
    auto screen = pf::fw::makeBoard<PointRuleViewController>();
    screen->layoutName = layout;
    return screen;
}

std::optional<std::string> PointRuleViewController::pageAddress() {
    const auto& config = AppConfig::shareInstance();
    if (!config.PointRuleUrl || config.PointRuleUrl->empty()) return std::nullopt;
    return *config.PointRuleUrl + config.projectId.value_or("");
}

void PointRuleViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

void PointRuleViewController::createViews() {
    const double top = navigationBarHeight();
    const Rect bounds = view()->bounds();
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setLeftBtnTitle(std::string(""), std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setTitle(std::string("积分规则"), std::nullopt);

    auto failed = pf::ui::make<EmptyView>(Rect(0, top, bounds.size.width, bounds.size.height));
    failed->setBackgroundColor(pf::ui::Color::whiteColor());
    failed->setEmptyImg(std::string("common_loadingfailed"), std::string("信息加载失败"), std::string("点击屏幕，重新加载"));
    view()->addSubview(failed);
    setEmptyView(failed);
    failed->setHidden(true);
    failed->userInteractionEnabled = true;
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    failed->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(failed.get(), [weak](pf::ui::GestureRecognizer&) {
        if (auto screen = std::dynamic_pointer_cast<PointRuleViewController>(weak.lock())) screen->emptyViewTap();
    }));

    // The view's height less the bar on every screen, so the page's end can be seen.
    pointRuleWebViewNoXib = pf::ui::make<pf::ui::WebView>(Rect(0, top, bounds.size.width, bounds.size.height - top));
    pointRuleWebViewNoXib->setDelegate(std::dynamic_pointer_cast<pf::ui::WebViewDelegate>(shared_from_this()));
    pointRuleWebViewNoXib->userInteractionEnabled = true;
    view()->addSubview(pointRuleWebViewNoXib);
    load();
}

void PointRuleViewController::load() {
    const auto address = pageAddress();
    if (!address) {
        emptyView()->setHidden(false);
        return;
    }
    pointRuleWebViewNoXib->loadRequest({*address});
}

void PointRuleViewController::emptyViewTap() {
    emptyView()->setHidden(true);
    loadingView()->setHidden(false);
    load();
}

void PointRuleViewController::defaultMsgCenter(int command) {
    if (command == 1) popViewCtrl();
}

void PointRuleViewController::popViewCtrl() {
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

bool PointRuleViewController::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                              const pf::ui::WebRequest& request,
                                                                              pf::ui::WebViewNavigationType) {
    return isWebPage(request.url);
}

void PointRuleViewController::webViewDidStartLoad(pf::ui::WebView*) { loadingView()->setHidden(false); }

void PointRuleViewController::webViewDidFinishLoad(pf::ui::WebView*) { loadingView()->setHidden(true); }

void PointRuleViewController::webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) {
    emptyView()->setHidden(false);
}
