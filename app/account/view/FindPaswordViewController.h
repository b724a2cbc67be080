#pragma once
// The account service's password recovery page in a web view. Its address is the configured
// template with the solution code in place of "{}"; a page that cannot load shows the load-failed
// view, and a tap on it loads the page again.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/WebView.h"

class FindPaswordViewController : public BaseViewController, public pf::ui::WebViewDelegate {
public:
    static constexpr const char* kLayout = "FindPaswordViewController";

    static std::shared_ptr<FindPaswordViewController> create();
    std::string className() const override { return "FindPaswordViewController"; }

    pf::ui::Outlet<pf::ui::WebView> findPasswordWebView;

    // The page address: the template's text before "{}", the solution code and the text after it.
    // A template without "{}" is the address itself; none for an absent or empty template, or for
    // an address that is not http or https.
    static std::optional<std::string> getPasswordUrlRequest();

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void emptyViewTap();
    void cancleTap();

    // WebViewDelegate
    void webViewDidStartLoad(pf::ui::WebView*) override;
    void webViewDidFinishLoad(pf::ui::WebView*) override;
    void webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) override;

private:
    void setUpViews();
    void load();
};
