#pragma once
// The personal centre ("我的设置"), opened by the main screen's settings button: one list of four
// sections - the learner (head image, name, account); video conference, study rank, points and
// messages; study history and the offline cache; the settings. Most rows send an analytics event
// before they open their screen. Messages carry a red dot while notices are unread; the offline
// cache one while the learner holds more downloads than when the cache was last opened (the
// count kept per account in the user defaults). Cells are rebuilt at every request and the list
// reloads when the screen disappears, so returning shows every row afresh.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/profile/model/CUser.h"
#include "app/profile/model/UserInfoModel.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/settings/cell/MyTableViewCell.h"
#include "app/shell/notice/NoticeListModel.h"
#include "platform/framework/CachingImageView.h"
#include "platform/ui/Label.h"

class PrjApiRoutine;
class SetCtrl;

class SettingViewController : public BaseViewController,
                              public pf::ui::TableViewDataSource,
                              public pf::ui::TableViewDelegate {
public:
    enum Section { kUserSection = 0, kFeatureSection = 1, kStudySection = 2, kSettingSection = 3 };

    SettingViewController();
    std::string className() const override { return "SettingViewController"; }

    bool showVideoConference = false;
    std::shared_ptr<pf::ui::View> containerView;
    std::shared_ptr<QLTableView> tableView;
    std::shared_ptr<UserInfoModel> userInfoModel;
    std::shared_ptr<GetProjectListModel> projectListModel;
    std::shared_ptr<NoticeListModel> noticeModel;
    std::shared_ptr<pf::ui::ImageView> noticeCellImage;
    std::optional<std::int64_t> readCount;
    std::shared_ptr<pf::fw::CachingImageView> headLogo;
    std::shared_ptr<pf::ui::Label> userName, userId;
    std::string originalUrl;
    std::shared_ptr<SetCtrl> mySetView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void defaultMsgCenter(int command) override;

    void loadData();
    void updateUserInfo(const std::shared_ptr<CUser>& user);
    void loadImage(const std::optional<std::string>& address);
    void getUnreadNotice();
    void onApiRoutine(ApiRoutine& routine);
    void onPrjApiRoutine(PrjApiRoutine& routine);

    // The offline cache's red dot.
    bool hiddenDot();
    void loadReadCount();
    void addReadCount();
    void saveReadCount();
    std::string getCacheKey() const;
    // The signed-in learner's finished downloads and those waiting or downloading.
    static std::int64_t learnerDownloadCount();
    std::string getCacheNum() const;

    void messageNoticBtnClick();
    void learnBtnClick();
    void downloadManage();
    void goToSetView();

    int numberOfSectionsInTableView(pf::ui::TableView*) override { return 4; }
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return 15; }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

    void setCell(MyTableViewCell& cell, const pf::ui::IndexPath& path);
    void setUserInfoCellForTableView(MyTableViewCell& cell);
    void setVideoConferenceCellForTableView(MyTableViewCell& cell);
    void setStudyRankCellForTableView(MyTableViewCell& cell);
    void setPointCellForTableView(MyTableViewCell& cell);
    void setSystemNoteCellForTableView(MyTableViewCell& cell);
    void setDownLoadCellForTableView(MyTableViewCell& cell);
    void setLearnProcessCellForTableView(MyTableViewCell& cell);
    void setSettingCellForTableView(MyTableViewCell& cell);

private:
    enum class Row { User, VideoConference, StudyRank, Point, Notice, LearnProcess, Download, Setting };
    Row rowAt(const pf::ui::IndexPath& path) const;
    void createViews();
    void willAppear();
    void userInfoApi(ApiRoutine& routine);
    void makeUserViews();
    void push(const std::shared_ptr<pf::ui::ViewController>& screen);
    void openPersonalInfo();
    std::shared_ptr<CUser> cachedUser() const;
    std::size_t cachedProjectCount() const;
};
