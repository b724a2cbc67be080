#pragma once
// The catalogue tab of the course page: one section per chapter with its resources, then each
// sub-chapter's row and resources, with the learner's state of every resource. The cached
// catalogue and states show first; the server's answers replace them. Scrolls, resource taps,
// visitor previews and download taps go to the page, which decides what follows.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/course/model/CourseCatalogModels.h"
#include "app/course/model/CourseLastStudyRecord.h"
#include "app/course/model/CourseListEntity.h"
#include "app/course/model/CourseStudyModels.h"
#include "app/course/view/catalog/CourseMainResourseCell.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/widget/EmptyView.h"
#include "app/screen/widget/LoadDataView.h"
#include "platform/foundation/Value.h"
#include "platform/framework/Responder.h"

class CourseMainHeaderView;

class CourseMainTableViewDelegate {
public:
    virtual ~CourseMainTableViewDelegate() = default;
    virtual void scrollHeaderView(pf::ui::ScrollView*) {}
    // The dictionary: "Title", "CatalogId", "CatalogTitle", "Size" and, from the preview button,
    // "GuestPreview"; none for a visitor's row tap.
    virtual void showResource(std::int64_t /*type*/, std::int64_t /*resourceId*/, const std::optional<pf::Value>&) {}
    virtual void download(std::int64_t /*resourceId*/, std::int64_t /*type*/, const pf::Value&) {}
    virtual void showTaskRemindView() {}
};

class CourseMainTableView : public QLTableView,
                            public QLTableView_Delegate,
                            public CourseMainResourseCellDelegate,
                            public pf::fw::Responder {
public:
    static constexpr double kRowHeight = 57;
    static constexpr double kHeaderHeight = 38;
    static constexpr double kTapLockSeconds = 0.3;
    static constexpr int kHeaderLabelTag = 10001;
    static constexpr unsigned kDownloadEvent = 4002;
    static constexpr const char* kCourseErrorTip = "课程信息错误，请退出重试！";
    static constexpr const char* kNoChapters = "暂无章节信息";
    static constexpr const char* kNoChaptersReload = "暂无章节信息,点击重新加载";
    using Rows = std::vector<std::shared_ptr<CourseCatalogAllEntity>>;

    explicit CourseMainTableView(pf::ui::Rect frame) : QLTableView(frame, pf::ui::TableViewStyle::Plain) {}
    // Builds the lists, the loading and empty views and the last-resource model; follows
    // "CourseCenter_courseProcessChange".
    static std::shared_ptr<CourseMainTableView> initWithFrame(pf::ui::Rect frame);
    ~CourseMainTableView() override;
    std::string className() const override { return "CourseMainTableView"; }

    Rows arrData;
    Rows arrChapter;
    std::vector<std::int64_t> arrCatalogIds;
    std::map<std::int64_t, Rows> dicResource;
    std::shared_ptr<CourseListEntity> entity;
    std::weak_ptr<CourseMainTableViewDelegate> cellDelegate;
    std::int64_t courseId = 0;
    std::shared_ptr<CourseCatalogAllModel> courseModel;
    std::shared_ptr<CourseUserCataloglistModel> modelUserlist;
    std::shared_ptr<CourseLastStudyModel> lastStudyModel;
    std::shared_ptr<CourseLastStudyRecord> lastStudyRecord;
    std::optional<pf::ui::IndexPath> selectIndexPath;
    std::optional<pf::ui::IndexPath> curIndexPath;
    std::weak_ptr<CourseMainHeaderView> headerView;
    std::shared_ptr<LoadDataView> myLoadDataView;
    std::int64_t sectionNum = 0;
    std::int32_t indexPart = 0;

    void setEntity(std::shared_ptr<CourseListEntity> record);
    void loadData(std::int64_t course);
    void loadData_FromUrl();
    void refreshData();
    void reloadView();
    void removeModelObserver();
    void setCurSelectIndexPath();
    void goToStudyMyResourceFromTrianRemind();
    void createDataArrReloadData(const Rows& chapters);
    void ApiRoutine(::ApiRoutine& routine);

    // The learner's state of a resource: the later of its state records, 0 without one.
    std::int64_t learnerStatus(std::int64_t resourceId) const;
    // "  第<n in Chinese>章   <title>".
    static std::string chapterHeaderText(int section, const std::optional<std::string>& title);
    // The rows of a section, or none.
    const Rows& rowsOfSection(int section) const;

    // Table
    int numberOfSectionsInTableView(pf::ui::TableView*) override;
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView*,
                                                                          const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override {
        return kRowHeight;
    }
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return kHeaderHeight; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView*, int section) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void myscrollViewDidScroll(pf::ui::ScrollView* scrollView) override;

    void resourseCellDownloadClick(CourseMainResourseCell& cell, std::int64_t resourceId, std::int64_t type) override;
    void visitPreviewBtnPress(CourseMainResourseCell& cell, std::int64_t resourceId, std::int64_t type) override;

private:
    void buildViews();
    void appendRows(std::int64_t chapterId, const std::optional<pf::fw::ObjectList>& resources,
                    std::optional<std::int64_t> subChapterId);
    void catalogueAnswered(::ApiRoutine& routine);
    void showEmpty(bool reloadable);
    void emptyViewTapped();
    pf::Value resourceDictionary(const pf::ui::IndexPath& path, bool preview) const;
    const CourseCatalogAllEntity* rowAt(const pf::ui::IndexPath& path) const;
    void lockTouches();
    std::shared_ptr<pf::fw::Responder> asObserver();
    // The inherited empty-view slot holds an EmptyView.
    EmptyView* emptyPlaceholder() const;
    std::shared_ptr<pf::ui::TableViewCell> resourceCell(const Rows& rows, const pf::ui::IndexPath& path);
    std::shared_ptr<pf::ui::TableViewCell> subChapterCell(const Rows& rows, const pf::ui::IndexPath& path);
};
