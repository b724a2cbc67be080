#pragma once
// The screen between a tap on a PDF document and the PDF reading screen while the document's file
// is still coming: it follows the learner's download task of the document, shows its state, size
// and progress, opens the reading screen from the stored address record once the file is on the
// device, and closes itself when the reader is closed or the download fails. Back and cancel
// pause the task (the course page can resume it) and leave.
#include <cstdint>
#include <memory>
#include <string>

#include "app/download/model/QLDownDelegate.h"
#include "app/download/model/QLDownloadInfo.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"

class DocumentDownloadViewController : public BaseViewController, public QLDownDelegate {
public:
    static constexpr const char* kLayout = "DocumentDownloadViewController";
    // Where the container goes on screens other than the 568-point one the layout is drawn for.
    static constexpr double kShortScreenTop = 89;

    // From its layout; the opener sets `documentId` and pushes it.
    static std::shared_ptr<DocumentDownloadViewController> create();
    ~DocumentDownloadViewController() override;
    std::string className() const override { return "DocumentDownloadViewController"; }

    pf::ui::Outlet<pf::ui::View> containerView;
    pf::ui::Outlet<pf::ui::ImageView> logoImageView, progressBgView, progressView;
    pf::ui::Outlet<pf::ui::Label> titleLabel, subTitleLabel, precentLabel;
    pf::ui::Outlet<pf::ui::Button> cancelButton;

    // The download key without the user part.
    std::string documentId;
    // 1 once the reading screen has been presented from here.
    std::int32_t downloadStatus = 0;
    // The task followed, looked up by `documentId`; nothing while the manager has none.
    const std::shared_ptr<QLDownloadInfo>& downloadInfo() const { return downloadInfo_; }

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    // 1 (back) leaves; other tags do nothing.
    void defaultMsgCenter(int command) override;
    void cancelBtnPress();

    void updateDownloadStatus(std::int64_t status);
    void updateDownloadProgress(const QLDownloadInfo& info);
    void getDocumentCacheData(const QLDownloadInfo& info);
    // The opener's map of the reading screen: "fileTitle", "path", "courseId", "catalogId", "documentId".
    void playDocument(const pf::Value& info);

    bool loadCheckSuccess(QLDownloadInfo&) override { return true; }
    bool loadCheckFailed(QLDownloadInfo&) override { return true; }
    bool loadDownStart(QLDownloadInfo& info) override;
    bool loadDownDowning(QLDownloadInfo& info) override;
    bool loadDownFinish(QLDownloadInfo& info) override;
    bool loadDownFailed(QLDownloadInfo& info) override;

private:
    void createViews();
    void loadData();
    void didAppear();
    void leave();
    void openLater(const std::shared_ptr<QLDownloadInfo>& info);
    void stopFollowing(QLDownloadInfo& info);
    bool downloadEnded() const;
    std::shared_ptr<QLDownDelegate> selfAsDownDelegate();

    std::shared_ptr<QLDownloadInfo> downloadInfo_;
};
