#pragma once
// A resource row of the catalogue: the study state on the timeline, the name, the type with its
// length, the download button with its progress, failure mark and finished size, and for visitors
// a preview button. While its download task moves, the row asks the download manager once a
// second; the asking stops when the task settles, when the row is filled anew and when it leaves
// the window, so a row never ticks for a table that is gone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/course/model/CourseRecords.h"
#include "app/download/model/QLDownloadInfo.h"
#include "app/download/view/CircleProcessView.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TableViewCell.h"

class CourseMainResourseCell;

class CourseMainResourseCellDelegate {
public:
    virtual ~CourseMainResourseCellDelegate() = default;
    virtual void resourseCellDownloadClick(CourseMainResourseCell& cell, std::int64_t resourceId, std::int64_t type) = 0;
    virtual void visitPreviewBtnPress(CourseMainResourseCell& cell, std::int64_t resourceId, std::int64_t type) = 0;
};

class CourseMainResourseCell : public pf::ui::TableViewCell, public CircleProcessViewDelegate {
public:
    static constexpr const char* kIdentifier = "CourseMainResourseCell";
    static constexpr const char* kFailedText = "下载失败!";
    static constexpr double kPollSeconds = 1;
    static constexpr double kDownloadLockSeconds = 1;
    using Rows = std::vector<std::shared_ptr<CourseCatalogAllEntity>>;

    CourseMainResourseCell() : TableViewCell(pf::ui::TableViewCellStyle::Default, kIdentifier) {}
    ~CourseMainResourseCell() override;
    std::string className() const override { return "CourseMainResourseCell"; }
    // The first object of the "CourseMainCell" layout.
    static std::shared_ptr<CourseMainResourseCell> loadFromLayout();

    pf::ui::Outlet<pf::ui::ImageView> imageViewState;
    pf::ui::Outlet<pf::ui::Label> labName;
    pf::ui::Outlet<pf::ui::ImageView> imageViewVertical;
    pf::ui::Outlet<pf::ui::ImageView> imageViewVerticalDown;
    pf::ui::Outlet<pf::ui::Button> btnResources;
    pf::ui::Outlet<pf::ui::View> viewSeparateLine;
    pf::ui::Outlet<CircleProcessView> circleProcessView;
    pf::ui::Outlet<pf::ui::Button> visitPreviewBtn;
    pf::ui::Outlet<pf::ui::Label> failedLabel;
    pf::ui::Outlet<pf::ui::Label> sizeLabel;

    std::int64_t type = 0;
    std::int64_t resourseId = 0;
    std::weak_ptr<CourseMainResourseCellDelegate> delegate;
    std::string downloadKey;
    std::shared_ptr<pf::Timer> idleTimer;

    // The state 0 means the row's own Status. The last-row flag is not used.
    void fillData(const Rows& rows, const pf::ui::IndexPath& path, std::int64_t status, bool isLast);
    void updateSizeLabelData(const QLDownloadInfo& info);
    void setDownloadStatus(std::int64_t status);
    void setDownloadProgess(double fraction);
    void setDownloadInfo(const QLDownloadInfo& info);
    void updateDownloadData();
    void resetIdleTimer();
    void stopIdleTimer();
    void setTimerRun(bool run);
    void setSelectedBackgroundColor(bool tinted);
    void visitPreviewBtnPress();

    bool downloadClick() override;
    bool downloadSuccess() override { return true; }
    bool downloadFailed() override { return true; }

    void awakeFromNib() override;
    void willMoveToWindow(pf::ui::Window* window) override;
    void touchesBegan(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesMoved(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesEnded(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;
    void touchesCancelled(const pf::ui::TouchSet& touches, const pf::ui::Event& event) override;

    // The type button's title: a video's minutes and seconds, a document's Duration, an
    // exercise's question count.
    static std::string typeTitle(const CourseCatalogAllEntity& row);
    static std::string typeIcon(std::int64_t type);
    static std::string stateIcon(std::int64_t state);
    // A finished download's size: one decimal, "1k" when that reads as nothing.
    static std::string sizeText(std::int64_t bytes);

private:
    void showTask(const QLDownloadInfo& info);
    void endTouchFeedback();
};
