#pragma once
// The rules of a rank as a web page ("排行规则"): the configured rules address, the project id
// (percent-encoded) and "&rankRuleType=" with the rule type of the rank kind it was opened for
// (none: 0). While a page loads the loading view shows; a failed load shows "信息加载失败" with
// "点击屏幕，重新加载", and a tap there loads the address again. A link on the page opens inside
// it only when it is http or https on the rules address's own host; any other is not loaded.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/WebView.h"

class RuleIntroductionViewController : public BaseViewController, public pf::ui::WebViewDelegate {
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
    std::shared_ptr<pf::ui::WebView> rankRuleWebView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void emptyViewTap();

    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType) override;
    void webViewDidStartLoad(pf::ui::WebView*) override;
    void webViewDidFinishLoad(pf::ui::WebView*) override;
    void webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) override;

private:
    void createViews();
    void load();
};
