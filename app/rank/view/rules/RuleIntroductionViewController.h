#pragma once
// The rules of a rank as a web page ("排行规则"): the configured rules address, the project id
// (percent-encoded) and "&rankRuleType=" with the rule type of the rank kind it was opened for
// (none: 0). A link on the page opens inside it only when it is on the rules address's own host.
#include <cstdint>
#include <memory>
#include <string>

#include "app/screen/controller/WebPageViewController.h"

class RuleIntroductionViewController : public WebPageViewController {
public:
    RuleIntroductionViewController() = default;
    explicit RuleIntroductionViewController(std::int64_t rankKind) : type(ruleTypeOf(rankKind)) {}
    static std::shared_ptr<RuleIntroductionViewController> initWithRankType(std::int64_t rankKind);
    std::string className() const override { return "RuleIntroductionViewController"; }

    // 101 -> 1, 102 -> 2, 100 -> 3, 1 -> 4, 2 -> 5, 0 -> 6; any other kind 0.
    static std::int64_t ruleTypeOf(std::int64_t rankKind);
    // The page of the rule type on the current configuration.
    static std::string rulesAddress(std::int64_t ruleType);

    std::int64_t type = 0;
    // The page's web view, as the rank screens name it.
    std::shared_ptr<pf::ui::WebView> rankRuleWebView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

protected:
    std::string pageTitle() const override { return "排行规则"; }
    std::optional<std::string> pageAddress() const override { return rulesAddress(type); }
    bool allowsLink(const pf::UrlParts& link) const override;
    double pageHeight(double top) override;
    void setBackButton() override;
};
