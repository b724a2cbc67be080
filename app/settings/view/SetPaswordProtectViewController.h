#pragma once
// The password-protection page ("设置密保"): the account service's web page for the signed-in
// account, loaded with the access token. The address is built once, when the views are made, on
// the account service's web base (its test base for "Int" projects); the token goes percent-
// encoded and the address never reaches a log line. Only pages of that host load in the web
// view. A failed load shows the empty view; a tap on it loads the page again.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/WebView.h"

class SetPaswordProtectViewController : public BaseViewController, public pf::ui::WebViewDelegate {
public:
    static constexpr const char* kLayout = "SetPaswordProtectViewController";

    // From its layout, which supplies the web view.
    static std::shared_ptr<SetPaswordProtectViewController> create();
    std::string className() const override { return "SetPaswordProtectViewController"; }

    std::string passwordProtectUrl;
    pf::ui::Outlet<pf::ui::WebView> setPasswordWebView;

    // The account service's web base of the project type, on the chosen servers.
    static std::string accountWebBase();
    static std::string pageAddress(const std::optional<std::string>& token);

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void emptyViewTap();

    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType) override;
    void webViewDidStartLoad(pf::ui::WebView*) override;
    void webViewDidFinishLoad(pf::ui::WebView*) override;
    void webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) override;

private:
    void createViews();
    void showEmptyView(bool shown);
};
