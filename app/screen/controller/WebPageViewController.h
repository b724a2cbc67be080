#pragma once
// A rules or help page of the server in a web view under the bar. The loading view shows while a
// page loads; a failed load, or no web address to load, shows "信息加载失败" with
// "点击屏幕，重新加载", and a tap there loads the address again. Only http and https links load;
// a page may narrow that further. Command 1 (the back button) pops the screen.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/Url.h"
#include "platform/ui/WebView.h"

class WebPageViewController : public BaseViewController, public pf::ui::WebViewDelegate {
public:
    std::shared_ptr<pf::ui::WebView> webPage;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void emptyViewTap();

    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType) override;
    void webViewDidStartLoad(pf::ui::WebView*) override;
    void webViewDidFinishLoad(pf::ui::WebView*) override;
    void webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) override;

    static bool isWebLink(const pf::UrlParts& link);

protected:
    virtual std::string pageTitle() const = 0;
    // The page to show; none leaves the failure view up.
    virtual std::optional<std::string> pageAddress() const = 0;
    // Which links may open inside the page; they are http or https already.
    virtual bool allowsLink(const pf::UrlParts&) const { return true; }
    // Under the bar to the view's foot, unless a page wants another height.
    virtual double pageHeight(double top);
    // The bar's back button as the page's screen sets it.
    virtual void setBackButton();

private:
    void createViews();
    void load();
};
