#pragma once
// The home screen: the project title, the daily sign-in button with its reminder dot, the
// settings button and, for a learner, the header pages with the study hours of each plan (or the
// hours-and-points summary), which pull to refresh from the left edge; a visitor gets the visitor
// header instead. Under them the project's slogans or weather, the grid of the project's modules,
// which opens the feature screens, and, when the project asks for it, a carousel of recommended
// articles at the top. It sends the start-up requests, reports each learner's entry, asks once for
// the user agreement, shows the first-run guide, checks that the personal information is
// complete and replays the offline queue when the network returns. A visitor gets the visitor
// project and none of the learner's requests.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <vector>

#include "app/account/view/UserProtocolView.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/screen/refresh/ZRBRefreshTableHeaderView.h"
#include "app/shell/model/ModuleItemDictionary.h"
#include "app/shell/view/MainHeadScrollView.h"
#include "app/shell/view/bottom/MainBottomScrollView.h"
#include "app/shell/view/center/CenterViewConfig.h"
#include "app/shell/view/guide/MainViewControllerGuide.h"
#include "app/shell/view/visit/MainVisitHeadView.h"
#include "app/shell/view/wheel/WheelCollectionViewController.h"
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
class GetrecommendarticlelistModel;
class IsSignInModel;
class MyPlanListModel;
class NoticeListModel;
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
                           public ZRBRefreshTableHeaderDelegate,
                           public MainBottomScrollViewDelegate,
                           public MainVisitHeadViewDelegate,
                           public UserProtocolDelegate {
public:
    static constexpr int kCompletenessAlertTag = 1;
    static constexpr int kMaxCompletenessRetries = 2;
    static constexpr double kRefreshEnd = 3.0;
    static constexpr double kReRequestDelay = 0.5;
    // A project has a handful of modules; a server that names thousands gets the first ones as
    // tiles rather than a bar the height of a city.
    static constexpr std::size_t kMaxModuleTiles = 48;
    // As many plan pages as the page control's dots fit across the phone.
    static constexpr std::size_t kMaxPlanPages = 20;
    // The user agreement was confirmed on this device, for every account.
    static constexpr const char* kProtocolReadKey = "userProtocolReaded";
    // The hometown module's title, for the share sheet's topic tag.
    static constexpr const char* kHometownKey = "MainViewControll_Hometown";

    MainViewController();
    std::string className() const override { return "MainViewController"; }

    pf::net::Reachability* reach = nullptr;
    std::shared_ptr<UserProtocolView> protocolView;
    std::shared_ptr<ZRBRefreshTableHeaderView> refreshHeaderView;
    bool reloading = false;
    std::shared_ptr<MainViewControllerGuide> guide;
    bool isFromSetting = false;
    void setIsFromSetting(bool fromSetting) { isFromSetting = fromSetting; }
    std::shared_ptr<pf::ui::ScrollView> mainScrollView;
    std::shared_ptr<pf::ui::PageControl> pageController;
    std::shared_ptr<UserInfoModel> userInfoModel;
    std::shared_ptr<CUser> userEntity;
    std::shared_ptr<MyPlanListModel> myPlanListModel;
    std::shared_ptr<UserInfoCompleteModel> userInfoCompleteModel;
    std::shared_ptr<MainHeadScrollView> headScrollView;
    std::shared_ptr<MainBottomScrollView> scrollView;
    std::shared_ptr<MainVisitHeadView> visitView;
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
    std::shared_ptr<WheelCollectionViewController> wheelCollectionViewController;
    std::shared_ptr<GetrecommendarticlelistModel> getrecommendarticlelistModel;
    std::unique_ptr<CenterViewConfig> centerConfig;
    // The unread-notice count; read, not shown here.
    std::shared_ptr<NoticeListModel> noticeModel;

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
    void getUnreadNotice();
    void checkUserInfoStatus();
    void updateUserInfoApi(ApiRoutine& routine);
    void updateSignInApi(ApiRoutine& routine);
    void updatePlanListApi(PrjApiRoutine& routine);
    void updatePlanList();
    void showPlanFailView();
    void processGetProjectInfoModel(PrjApiRoutine& routine);
    void processCheckUserInfoModel(PrjApiRoutine& routine);
    void resetHeadView();
    void initCenter();
    void initTopSlider();
    void getrecommendarticlelist(PrjApiRoutine& routine);
    void getrecommendarticlelistRequestFinish();
    bool showTopSlider() const;
    void showUserProtocol();
    void onCommitButtonPress() override;
    void initGuideView();

    // Module routing: the key of a module type ("MainViewControll_..."), none for unknown types.
    static std::optional<std::string> getProjectKey(std::int64_t type);
    static ModuleDic returnInitDic();
    static std::vector<ModuleDic> getProjectDicArray(const GetProjectInfoEntity* entity);
    void setBottomScrollView();
    void btnClick_MainBottomScrollView(const ModuleDic& dic, MainBottomScrollView* view) override;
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
