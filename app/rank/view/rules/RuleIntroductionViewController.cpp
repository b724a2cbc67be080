#include "app/rank/view/rules/RuleIntroductionViewController.h"

#include "app/rank/view/pager/RankPagerParts.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Url.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TapGestureRecognizer.h"

using pf::ui::Rect;

namespace {

std::string lower(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

bool isWeb(const pf::UrlParts& parts) {
    const std::string scheme = lower(parts.scheme);
    return scheme == "http" || scheme == "https";
}

}  // namespace

std::shared_ptr<RuleIntroductionViewController> RuleIntroductionViewController::initWithRankType(std::int64_t rankKind) {
    return pf::fw::makeBoard<RuleIntroductionViewController>(rankKind);
}

std::int64_t RuleIntroductionViewController::ruleTypeOf(std::int64_t rankKind) {
    switch (rankKind) {
    case 101: return 1;
    case 102: return 2;
    case 100: return 3;
    case 1: return 4;
    case 2: return 5;
    case 0: return 6;
    default: return 0;
    }
}

std::string RuleIntroductionViewController::rulesAddress(std::int64_t ruleType) {
    const auto& config = AppConfig::shareInstance();
    return config.RankRuleUrl.value_or("") + pf::percentEncode(config.projectId.value_or("")) +
           pf::format("&rankRuleType=%d", static_cast<int>(ruleType));
}

void RuleIntroductionViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    if (signal == pf::fw::ScreenSignal::CreateViews) createViews();
}

void RuleIntroductionViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::whiteColor());
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    navigationView()->setTitle(std::string("排行规则"), std::nullopt);
    const bool modern = pf::ui::systemVersionAtLeast("7.0");
    const double top = modern ? 64 : 44;
    const auto size = view()->frame().size;

    auto failed = pf::ui::make<EmptyView>(Rect(0, top, size.width, size.height));
    failed->setBackgroundColor(pf::ui::Color::whiteColor());
    failed->setEmptyImg(std::string("common_loadingfailed"), std::string("信息加载失败"), std::string("点击屏幕，重新加载"));
    view()->addSubview(failed);
    setEmptyView(failed);
    failed->setHidden(true);
    failed->userInteractionEnabled = true;
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    failed->addGestureRecognizer(std::make_shared<pf::ui::TapGestureRecognizer>(failed.get(), [weak](pf::ui::GestureRecognizer&) {
        if (auto screen = std::dynamic_pointer_cast<RuleIntroductionViewController>(weak.lock())) screen->emptyViewTap();
    }));

    const bool shortScreen = pf::ui::mainScreenBounds().size.height == 480;
    const double height = shortScreen ? (modern ? 504 : 524) : size.height - top;
    rankRuleWebView = pf::ui::make<pf::ui::WebView>(Rect(0, top, size.width, height));
    rankRuleWebView->setDelegate(rank_pager::as<pf::ui::WebViewDelegate>(this));
    rankRuleWebView->userInteractionEnabled = true;
    view()->addSubview(rankRuleWebView);
    load();
}

void RuleIntroductionViewController::load() {
    const std::string address = rulesAddress(type);
    const auto parts = pf::parseUrl(address);
    // Without a configured web address there is nothing to load: the failure view says so.
    if (!parts || !isWeb(*parts)) {
        emptyView()->setHidden(false);
        return;
    }
    rankRuleWebView->loadRequest({address});
}

void RuleIntroductionViewController::emptyViewTap() {
    emptyView()->setHidden(true);
    loadingView()->setHidden(false);
    load();
}

void RuleIntroductionViewController::defaultMsgCenter(int command) {
    if (command != 1) return;
    auto keep = shared_from_this();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

bool RuleIntroductionViewController::webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*,
                                                                                    const pf::ui::WebRequest& request,
                                                                                    pf::ui::WebViewNavigationType) {
    const auto rules = pf::parseUrl(rulesAddress(type));
    const auto asked = pf::parseUrl(request.url);
    if (!rules || !asked || !isWeb(*asked)) return false;
    return lower(asked->host) == lower(rules->host);
}

void RuleIntroductionViewController::webViewDidStartLoad(pf::ui::WebView*) { loadingView()->setHidden(false); }

void RuleIntroductionViewController::webViewDidFinishLoad(pf::ui::WebView*) { loadingView()->setHidden(true); }

void RuleIntroductionViewController::webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) {
    emptyView()->setHidden(false);
}
