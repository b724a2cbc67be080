#pragma once
// The home screen: the project title, the daily sign-in button with its reminder dot, the
// settings button and, for a learner, the header pages with the study hours of each plan (or the
// hours-and-points summary), which pull to refresh from the left edge. It sends the start-up
// requests, checks that the personal information is complete and replays the offline queue when
// the network returns. A visitor gets the visitor project and none of the learner's requests.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/ZRBRefreshTableHeaderView.h"
#include "app/shell/view/MainHeadScrollView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"

class AppInfoModel;
class ApiRoutine;
class CUser;
class GetProjectInfoEntity;
class GetProjectInfoModel;
class GetProjectListModel;
class IsSignInModel;
class MyPlanListModel;
class PrjApiRoutine;
class ProjectListEntity;
class ServerTimeModel;
class UserInfoCompleteModel;
class UserInfoModel;
class VisitConfig;

namespace pf::net {
class Reachability;
}

class MainViewController : public BaseViewController,
                           public pf::ui::ScrollViewDelegate,
                           public ZRBRefreshTableHeaderDelegate {
public:
    static constexpr int kCompletenessAlertTag = 1;
    static constexpr int kMaxCompletenessRetries = 2;
    static constexpr double kRefreshEnd = 3.0;
    static constexpr double kReRequestDelay = 0.5;

    MainViewController();
    std::string className() const override { return "MainViewController"; }

    pf::net::Reachability* reach = nullptr;
    std::shared_ptr<ZRBRefreshTableHeaderView> refreshHeaderView;
    bool reloading = false;
    bool isFromSetting = false;
    void setIsFromSetting(bool fromSetting) { isFromSetting = fromSetting; }
    std::shared_ptr<pf::ui::ScrollView> mainScrollView;
    std::shared_ptr<pf::ui::PageControl> pageController;
    std::shared_ptr<UserInfoModel> userInfoModel;
    std::shared_ptr<CUser> userEntity;
    std::shared_ptr<MyPlanListModel> myPlanListModel;
    std::shared_ptr<UserInfoCompleteModel> userInfoCompleteModel;
    std::shared_ptr<MainHeadScrollView> headScrollView;
    VisitConfig* visitConfig = nullptr;
    std::shared_ptr<pf::ui::ImageView> signImgView;
    std::shared_ptr<pf::ui::Button> signBtn, settingBtn;
    std::shared_ptr<IsSignInModel> isSignInModel;
    std::shared_ptr<ServerTimeModel> modelTime;
    std::shared_ptr<AppInfoModel> appInfoModel;
    std::shared_ptr<GetProjectListModel> projectListModel;
    std::shared_ptr<ProjectListEntity> projectEntity;
    std::shared_ptr<GetProjectInfoEntity> getProjectInfoEntity;
    std::shared_ptr<GetProjectInfoModel> getProjectInfoModel;

    // Failed completeness checks of this process, over every main screen.
    static int& completenessFailures();

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onApiRoutine(ApiRoutine& routine);
    void onPrjApiRoutine(PrjApiRoutine& routine);

    void setHeadView();
    void initPageController();
    void initRefreshHeadView();
    void addRightNavButton();
    void settingSigninBtn();
    void signBtnClick();
    void settingBtnClick();
    void requestUserInfo();
    void requestPlanList();
    void requestSignInInfo();
    void checkUserInfoStatus();
    void updateUserInfoApi(ApiRoutine& routine);
    void updateSignInApi(ApiRoutine& routine);
    void updatePlanListApi(PrjApiRoutine& routine);
    void updatePlanList();
    void showPlanFailView();
    void processGetProjectInfoModel(PrjApiRoutine& routine);
    void processCheckUserInfoModel(PrjApiRoutine& routine);
    void resetHeadView();
    void visitConfigRefresh();
    bool visitOpen();
    void doneLoadingTableViewData();
    void reachabilityChanged(const pf::Notification& notification) override;
    void offlineDataSynchronous();
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;

    // ScrollViewDelegate
    void scrollViewDidScroll(pf::ui::ScrollView* view) override;
    void scrollViewWillBeginDragging(pf::ui::ScrollView* view) override;
    void scrollViewDidEndDragging(pf::ui::ScrollView* view, bool willDecelerate) override;
    // ZRBRefreshTableHeaderDelegate
    void zrbRefreshTableHeaderDidTriggerRefresh(ZRBRefreshTableHeaderView* view) override;
    std::optional<bool> zrbRefreshTableHeaderDataSourceIsLoading(ZRBRefreshTableHeaderView* view) override;

    // Header height by mode and screen: tall for mode 0 and for visitors.
    double headerHeight() const;
    double barOffset() const;

private:
    void createViews();
    void restoreCurrentProject();
    void setTitle();
    void startProjectInformation();
    void willAppear();
    void freeData();
    bool isVisit() const;
    std::shared_ptr<pf::fw::Responder> observer();
    std::weak_ptr<MainViewController> weakSelf();
};
