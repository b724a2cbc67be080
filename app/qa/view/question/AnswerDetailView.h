#pragma once
// One answer read on its own page, pushed by a host with the texts below: the author's head image,
// name and "(老师)" for a teacher's answer, the time, and the answer as a web page that takes the
// height of its content once loaded. It asks nothing of the server.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"

class AnswerDetailView : public BaseViewController, public pf::ui::WebViewDelegate {
public:
    std::string className() const override { return "AnswerDetailView"; }

    std::optional<std::string> courseLabelText;
    std::optional<std::string> myLabelNameText;
    std::optional<std::string> myTimeLabelText;
    std::optional<std::string> myLogo;
    std::optional<std::int64_t> ReplyType;
    std::optional<std::string> myTextViewText;

    std::shared_ptr<pf::fw::CachingImageView> LogoImage;
    std::shared_ptr<pf::ui::Label> myLabelName;
    std::shared_ptr<pf::ui::Label> teacherLabel;
    std::shared_ptr<pf::ui::Label> myTimeLabel;
    std::shared_ptr<pf::ui::TextView> myTextView;
    std::shared_ptr<pf::ui::WebView> myWebView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;
    void webViewDidFinishLoad(pf::ui::WebView* webView) override;

private:
    void createViews();
    std::shared_ptr<pf::ui::Label> greyLabel(pf::ui::Rect frame, double size, double grey);
};
