#pragma once
// The user agreement as a web page over the whole window: a red title bar with the title, the
// page, and "确定", which takes the panel away. Only http and https addresses are loaded; any other
// address (or none) leaves the page empty.
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "platform/ui/WebView.h"

class SettingProtocolView : public pf::ui::View, public pf::ui::WebViewDelegate {
public:
    // The panel's frame, its title and the page address; the delegate is not kept.
    static std::shared_ptr<SettingProtocolView> create(pf::ui::Rect frame, const std::string& title,
                                                       const std::optional<std::string>& content);
    std::string className() const override { return "SettingProtocolView"; }

    // On the key window, above everything.
    void show();
    void dismiss();
    // The same as dismiss; nothing in the client starts a count-down that calls it.
    void reloadTimerEvent() { dismiss(); }
    void onCommitButtonPress() { dismiss(); }

    std::shared_ptr<pf::ui::WebView> pointRuleWebView;
    std::shared_ptr<pf::ui::Button> commitBtn;
    std::shared_ptr<pf::ui::Label> titleLabel;

    // WebViewDelegate
    void webViewDidFinishLoad(pf::ui::WebView*) override;
    void webView_didFailLoadWithError(pf::ui::WebView*, const std::string&) override;

    // An address of the web: http or https, in any case.
    static bool isWebAddress(const std::optional<std::string>& address);

private:
    void build(pf::ui::Rect frame, const std::string& title, const std::optional<std::string>& content);
};
