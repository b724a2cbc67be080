#pragma once
// One notice: its title, its body as a page in a web view and, when it has attachments, a bar
// listing their file names. Made from its layout with the notice's id by the notices list and by
// push routing; it asks for the notice every time it is about to appear. A tapped http, https or
// mailto link goes to the system; any other load stays in the web view, which runs no script.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "app/shell/notice/NoticeDetailModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/WebView.h"

class PrjApiRoutine;

class NoticeDetailViewController : public BaseViewController, public pf::ui::WebViewDelegate {
public:
    static constexpr const char* kLayout = "NoticeDetailViewController";
    static constexpr const char* kFailureToast = "网络不给力，请稍后重试";

    // From its layout, for the notice.
    static std::shared_ptr<NoticeDetailViewController> create(std::optional<std::int64_t> noticeId);
    NoticeDetailViewController();
    std::string className() const override { return "NoticeDetailViewController"; }

    std::optional<std::int64_t> noticeId;
    void setNoticeId(std::optional<std::int64_t> id) { noticeId = id; }

    pf::ui::Outlet<pf::ui::Label> titleLabel;
    pf::ui::Outlet<pf::ui::WebView> webView;
    pf::ui::Outlet<pf::ui::View> attachView;
    pf::ui::Outlet<pf::ui::Label> attachLabel;
    std::shared_ptr<NoticeDetailModel> noticeDetailModel;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void emptyViewTap();
    void refreshUI();
    bool webView_shouldStartLoadWithRequest_navigationType(pf::ui::WebView*, const pf::ui::WebRequest& request,
                                                           pf::ui::WebViewNavigationType type) override;

private:
    void createViews();
    void requestNotice();
};
