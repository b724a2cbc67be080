/*
 * Turns a rank kind into a rule type once, at construction, and builds the web address from that
 * type whenever it is needed. The base class shows the page; the overrides here supply its
 * address, height, back button and the test for links.
 */
#include "app/rank/view/rules/RuleIntroductionViewController.h"

#include "app/service/config/AppConfig.h"
#include "platform/foundation/Format.h"
#include "platform/ui/MainScreen.h"

namespace {

// Changes only ASCII letters and leaves other bytes alone, whatever the locale.
std::string lower(std::string text) {
    for (auto& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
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
    // The project id is appended directly, so the configured address must already end where a
    // value can follow. Encoding keeps characters such as & in the id from starting another
    // parameter. A missing address or id counts as empty text.
    const auto& config = AppConfig::shareInstance();
    return config.RankRuleUrl.value_or("") + pf::percentEncode(config.projectId.value_or("")) +
           pf::format("&rankRuleType=%d", static_cast<int>(ruleType));
}

void RuleIntroductionViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    WebPageViewController::handleScreenSignal(signal);
    // Read after the base class has handled the signal, so that its web view is the one taken.
    if (signal == pf::fw::ScreenSignal::CreateViews) rankRuleWebView = webPage;
}

void RuleIntroductionViewController::setBackButton() {
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
}

double RuleIntroductionViewController::pageHeight(double top) {
    // The 3.5-inch screen keeps the page's fixed height.
    if (pf::ui::mainScreenBounds().size.height == 480) return pf::ui::systemVersionAtLeast("7.0") ? 504 : 524;
    return WebPageViewController::pageHeight(top);
}

bool RuleIntroductionViewController::allowsLink(const pf::UrlParts& link) const {
    // The address is built anew for each link, so it follows the current configuration. Host names
    // ignore case, hence lower on both sides; a subdomain counts as a different host. If the
    // address can't be parsed, no link is allowed.
    const auto rules = pf::parseUrl(rulesAddress(type));
    return rules && lower(link.host) == lower(rules->host);
}
