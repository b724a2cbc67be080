#pragma once
// "积分规则": the server's rules page of the project, in a web view under the bar; with no rules
// address configured the failure view shows at once.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/WebPageViewController.h"

class PointRuleViewController : public WebPageViewController {
public:
    static constexpr const char* kLayout = "PointRuleViewController";

    // The screen as the points screen makes it, named with its layout. No layout is registered
    // under the name, so the view is the default one and the screen builds every view itself.
    static std::shared_ptr<PointRuleViewController> initWithNibName(const std::string& layout);
    std::string className() const override { return "PointRuleViewController"; }

    std::string layoutName;
    // The page's web view, as the points screens name it.
    std::shared_ptr<pf::ui::WebView> pointRuleWebViewNoXib;

    // The configured rules address followed by the project id; none without an address.
    static std::optional<std::string> rulesPageAddress();

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void popViewCtrl() { defaultMsgCenter(1); }

protected:
    std::string pageTitle() const override { return "积分规则"; }
    std::optional<std::string> pageAddress() const override { return rulesPageAddress(); }
};
