/*
 * Runs the download list as a table screen and hands finished files to their viewers.
 * numberOfSectionsInTableView takes its count straight from downloadingSectionArr, so that array
 * is the state the table follows. The video, document, HTML and text openers read a model from its
 * cache, show a tip when nothing is cached, and then present or push a viewer. Exercises take a
 * longer way: getAnswerCacheDataAndStudy starts a request on exerciseDataManager, and the two
 * dataCenterManagerType callbacks carry it on to pushAnswerPrepareViewCtrl.
 */
#pragma once
// The offline cache ("离线缓存"): the signed-in learner's downloads grouped by course title, the
// courses with unfinished work first; start, pause or queue an unfinished one (asking first on
// mobile data), delete one by swipe or several in the edit mode, read the free and the used
// storage, and open a finished one without a network - a video in the player, a PDF in the
// reader, an HTML package or page in the web readers, an exercise through its preparation screen.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/download/model/QLDownloadInfo.h"
#include "app/download/view/DownloadingCell.h"
#include "app/question/QuestionDataCenterManager.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outlet.h"
#include "platform/ui/TableView.h"

// The incomplete type is enough for the shared_ptr member below; code that creates the view or
// calls into it needs the full header.
class EmptyView;
class ExerciseStartData;

// The screen is the delegate for the table, its cells, alerts and the exercise data centre at
// once, so a callback has to be told apart by its arguments, such as the type number the data
// centre passes.
class DownloadViewController : public BaseViewController,
                               public pf::ui::TableViewDataSource,
                               public pf::ui::TableViewDelegate,
                               public DownloadCellDelegate,
                               public QuestionDataCenterManagerDelegate {
public:
    using InfoPtr = std::shared_ptr<QLDownloadInfo>;
    static constexpr const char* kLayout = "DownloadViewController";
    // The same two numbers that DownloadFinishCell::setSelectStatus tells apart: 2 puts in the
    // hover mark and 1 the plain one.
    static constexpr int kSelected = 2;
    static constexpr int kUnselected = 1;
    // Handed to pf::dispatchAfter by getHtmlCacheData, which pushes the reader first and loads the
    // file into it after this delay.
    static constexpr double kHtmlLoadDelay = 0.5;

    // From its layout.
    static std::shared_ptr<DownloadViewController> create();
    DownloadViewController();
    ~DownloadViewController() override;
    std::string className() const override { return "DownloadViewController"; }

    bool isEditMode = false;
    bool isSelectAll = false;
    bool isFromBackground1 = false;
    bool isFromBackground2 = false;
    // Set to the shared instance when an exercise is opened. While it is null, the result
    // callbacks and pushAnswerPrepareViewCtrl return at once.
    std::shared_ptr<QuestionDataCenterManager> exerciseDataManager;
    // One inner list for each table section. A section count the table has already taken goes
    // stale when the outer list changes, so the two need to be refreshed together.
    std::vector<std::vector<InfoPtr>> downloadingSectionArr;
    // Reading a missing key with operator[] would insert 0, which is neither kUnselected (1) nor
    // kSelected (2); use find where a key may be absent.
    std::map<std::string, int> downloadingSelectDic;

    pf::ui::Outlet<pf::ui::TableView> downloadingTableView;
    pf::ui::Outlet<pf::ui::View> bottomView;
    pf::ui::Outlet<pf::ui::Label> sizeLabel;
    pf::ui::Outlet<pf::ui::Button> selectAllBtn;
    pf::ui::Outlet<pf::ui::Button> deleteBtn;
    std::shared_ptr<EmptyView> downloadingEmptyView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;
    void applicationWillResignActive();

    void refreshData();
    void refreshListData();
    void loadDownloadData();
    void refreshUI();
    void refreshTableView();
    void refreshEditMode();
    void refreshEditBtn();
    void refreshBottomView();
    void refreshSizeLabel();

    void setEditMode(bool on);
    void initSelectArr();
    void selectBtnPress();
    void cancelSelectAll();
    // The bottom strip's select-all button: clears a full selection, else selects every row.
    void selectAllBtnPress();
    void deleteBtnPress();
    void deleteSelectRow();
    int selectedCount() const;
    int listedCount() const;

    void downloadCell_btnPress(DownloadingCell& cell, pf::ui::Button& button) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // Opening finished downloads.
    void getVideoCacheData(const QLDownloadInfo& task);
    // Expects the cached play info with "Files" already pointing at the local copy, and
    // "imgFileDir" when there are slides.
    void playVideo(const pf::Value& info);
    void getDocumentCacheData(const QLDownloadInfo& task);
    void playDocument(const pf::Value& info);
    void getHtmlCacheData(const QLDownloadInfo& task);
    void getTxtCacheData(const QLDownloadInfo& task);
    void getAnswerCacheDataAndStudy(const QLDownloadInfo& task);
    void pushAnswerPrepareViewCtrl();
    void pushScoreStatisticsViewCtrl();
    void answerViewNotification(const pf::Notification& notification);
    void getExerciseCacheData_isStart(const QLDownloadInfo& task, bool isStart);
    void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) override;
    void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) override;

    // Zero when nothing is listed, since the count is just the size of the outer list.
    int numberOfSectionsInTableView(pf::ui::TableView*) override { return static_cast<int>(downloadingSectionArr.size()); }
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return 33; }
    std::shared_ptr<pf::ui::View> tableView_viewForHeaderInSection(pf::ui::TableView* table, int section) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override;
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;
    pf::ui::TableViewCellEditingStyle tableView_editingStyleForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override;
    std::optional<std::string> tableView_titleForDeleteConfirmationButtonForRowAtIndexPath(pf::ui::TableView*,
                                                                                         const pf::ui::IndexPath&) override {
        // The Chinese text means "Delete".
        return std::string("删除");
    }
    void tableView_commitEditingStyle_forRowAtIndexPath(pf::ui::TableView*, pf::ui::TableViewCellEditingStyle style,
                                                        const pf::ui::IndexPath& path) override;

private:
    void createViews();
    void loadData();
    void willAppear();
    InfoPtr taskAt(const pf::ui::IndexPath& path) const;
    void queueTask(const std::string& key, bool onMobileData);
    void setTypeImage(pf::ui::ImageView* view, const QLDownloadInfo& task, bool finished) const;
    void showBarForEditMode();
    std::shared_ptr<DownloadViewController> self();
    InfoPtr openingExercise_;
};
