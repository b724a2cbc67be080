#pragma once
// A row of an unfinished download: title, status text, sizes, a progress bar whose width is the
// progress, and the start / pause / retry button. It asks the manager for its task once a second
// (in the common modes, so it also runs while the list scrolls) until it is given a task that is
// finished, paused or failed; the poll stops while the application is inactive and comes back 2 s
// after it is active again. The poll holds the cell weakly: a cell that leaves its table goes.
#include <memory>
#include <string>

#include "app/download/model/QLDownloadInfo.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TableViewCell.h"

class DownloadingCell;

class DownloadCellDelegate {
public:
    virtual ~DownloadCellDelegate() = default;
    virtual void downloadCell_btnPress(DownloadingCell& cell, pf::ui::Button& button) = 0;
};

class DownloadingCell : public pf::ui::TableViewCell {
public:
    static constexpr const char* kLayout = "DownloadingCell";
    static constexpr double kPollInterval = 1.0;
    static constexpr double kRestartDelay = 2.0;

    DownloadingCell() : TableViewCell(pf::ui::TableViewCellStyle::Default, kLayout) {}
    ~DownloadingCell() override;
    std::string className() const override { return "DownloadingCell"; }

    static double heightOfCell() { return 64; }
    // The last top-level object of the layout named by the identifier.
    static std::shared_ptr<DownloadingCell> cellWithReuseIdentifier(const std::string& identifier);

    bool isSelectMode = false;
    pf::ui::Outlet<pf::ui::ImageView> selectImageView;
    pf::ui::Outlet<pf::ui::View> containerView;
    pf::ui::Outlet<pf::ui::Label> titleLab;
    pf::ui::Outlet<pf::ui::Label> subTitleLab;
    pf::ui::Outlet<pf::ui::Button> downloadBtn;
    pf::ui::Outlet<pf::ui::Label> downloadSizeLab;
    pf::ui::Outlet<pf::ui::ImageView> progressView;
    pf::ui::Outlet<pf::ui::ImageView> separatorImageView;
    pf::ui::Outlet<pf::ui::ImageView> resourceTypeImageView;
    std::weak_ptr<DownloadCellDelegate> delegate;
    std::string downloadKey;
    std::shared_ptr<pf::Timer> idleTimer;

    void awakeFromNib() override;
    void setDownloadInfo(const QLDownloadInfo& info);
    void updateDownloadData();
    void setDownloadStatus(std::int64_t status);
    void setDownloadProgess(double fraction);
    void setSelectMode(bool selectMode);
    void setSelectStatus(int selectStatus);
    void downloadBtnPress(pf::ui::Control& button);

    void resetIdleTimer();
    void idleTimerExceeded() { updateDownloadData(); }
    void stopIdleTimer();
    void setTimerRun(bool run);
    void applicationWillResignActive() { stopIdleTimer(); }
    void applicationDidBecomeActive();

private:
    int resourceType_ = 0;
};
