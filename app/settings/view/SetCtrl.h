#pragma once
// The settings screen ("设置"), pushed by the personal centre: one grouped list of four sections —
// the mobile-data switch and the password change, the picture cache with its size and the update
// check, the entries to application sharing, feedback and the about page, and logout. Rows are
// built afresh for every request; the screen keeps the views of the latest ones.
//
// Logout (SetCtrlLogout.cpp) asks first, warning of downloads still running, and half a second
// after the learner agrees stops the downloads, forgets the remembered sign-in entries, the push
// alias, the user record and the token, and returns to the sign-in entry screen.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/QLTableView.h"
#include "app/screen/widget/BaseActionSheet.h"
#include "app/screen/widget/CMActivityIndicatorView.h"
#include "app/screen/widget/QLUISwitch.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Switch.h"

class AboutBoard;

class SetCtrl : public BaseViewController,
                public pf::ui::TableViewDataSource,
                public pf::ui::TableViewDelegate,
                public QLUISwitchDelegate,
                public pf::ui::ActionSheetDelegate {
public:
    static constexpr const char* kNoWifiKey = "kDownloadNoWifi_Key";
    static constexpr const char* kNoNetwork = "当前网络不可用,请检查网络连接";
    static constexpr const char* kUpToDate = "当前已是最新版本";
    static constexpr const char* kCacheCleared = "缓存已清除";
    static constexpr const char* kCacheNotCleared = "清除缓存失败";
    static constexpr double kLogoutDelay = 0.5;
    enum AlertTag { kUpdateOffer = 0, kCleanConfirm = 1, kNothingToClean = 2, kNoProtection = 3 };
    enum Section { kNetworkSection = 0, kCacheSection = 1, kEntrySection = 2, kLogoutSection = 3 };

    std::string className() const override { return "SetCtrl"; }

    bool isThirdLogin = false;
    std::string foderPath;
    std::string cacheFoderPath;
    std::string cacheNum = "0";
    void setCacheNum(std::string number) { cacheNum = std::move(number); }
    bool isUpdateCheck = false;
    bool isNewVersion = false;
    std::optional<std::string> updateVersionUrl;
    std::string myVersion;
    std::shared_ptr<AboutBoard> aboutBoard;

    std::shared_ptr<QLTableView> tableView;
    std::shared_ptr<pf::ui::Switch> mySwitch;
    std::shared_ptr<pf::ui::Label> cacheNumLabel;
    std::shared_ptr<CMActivityIndicatorView> indicatorView;
    std::shared_ptr<pf::ui::ActivityIndicator> activityView;
    std::shared_ptr<pf::ui::Label> newVersionLabel;
    std::shared_ptr<pf::ui::ImageView> hasNewVersionImage;
    std::shared_ptr<pf::ui::ImageView> directImage2;
    std::shared_ptr<BaseActionSheet> actionSheet;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;

    void refreshData();
    void cleanCache();
    void cleanCacheAction();
    void checkVersionUpdate();
    // The update check's answer; nothing for a check that failed.
    void appUpdate(const std::optional<pf::Value>& answer);
    void goTochangePassView();
    void goToAboutView();
    void switchChanged(pf::ui::Switch& sender);
    void QLUISwitchSetStatus(std::uint64_t status) override;
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    void logout();
    void actionSheet_clickedButtonAtIndex(pf::ui::ActionSheet& sheet, int index) override;
    void logoutBackGroupRefresh();
    // The sheet's title: the running and waiting downloads, then the question.
    static std::string logoutTitle(int downloading);

    // The rows of a section, by the sign-in road and the build.
    int tableView_numberOfRowsInSection(pf::ui::TableView*, int section) override;
    int numberOfSectionsInTableView(pf::ui::TableView*) override { return 4; }
    std::shared_ptr<pf::ui::TableViewCell> tableView_cellForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    std::optional<double> tableView_heightForRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath&) override { return 50; }
    std::optional<double> tableView_heightForHeaderInSection(pf::ui::TableView*, int) override { return 15; }
    std::optional<pf::ui::IndexPath> tableView_willSelectRowAtIndexPath(pf::ui::TableView*, const pf::ui::IndexPath& path) override;
    void tableView_didSelectRowAtIndexPath(pf::ui::TableView* table, const pf::ui::IndexPath& path) override;

private:
    void createViews();
    void willAppear();
    // What a row is, once the hidden rows are taken out.
    enum class Row { Network, Password, Cache, Version, Share, Feedback, About, Logout };
    Row rowAt(const pf::ui::IndexPath& path) const;
    std::shared_ptr<pf::ui::TableViewCell> plainCell(const std::string& title, bool arrow, double fontSize = 17);
    void addNetworkSwitch(pf::ui::TableViewCell& cell);
    void addCacheSize(pf::ui::TableViewCell& cell);
    void addVersionBlock(pf::ui::TableViewCell& cell);
    void showNewVersionMarks(bool shown);
    void showAlert(const std::optional<std::string>& title, const std::optional<std::string>& message,
                   const std::string& cancel, const std::vector<std::optional<std::string>>& others, int tag);
    void openPasswordProtection();
    // Logout's steps after the downloads.
    void forgetSignIn();
    void backToEntryScreen();
};
