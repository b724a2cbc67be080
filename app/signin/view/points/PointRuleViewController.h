#pragma once
// "积分规则": the server's rules page of the project, in a web view under the bar. The loading
// view shows while a page loads; a failed load shows the failure view, whose tap loads the same
// address again. Only http and https pages load, and with no rules address configured the
// failure view shows at once.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/WebView.h"

class PointRuleViewController : public BaseViewController, public pf::ui::WebViewDelegate {
public:
    static constexpr const char* kLayout = "PointRuleViewController";

    // The screen as the points screen makes it, named with its layout. No layout is registered
    // under the name, so the view is the default one and the screen builds every view itself.
    static std::shared_ptr<PointRuleViewController> initWithNibName(const std::string& layout);
    std::string className() const override { return "PointRuleViewController"; }

    std::string layoutName;

    std::shared_ptr<pf::ui::WebView> pointRuleWebViewNoXib;

    // The configured rules address followed by the project id; none without an address.
    static std::optional<std::string> pageAddress();

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // 1 pops the screen; other tags do nothing.
    void defaultMsgCenter(int command) override;
    void popViewCtrl();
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
