#pragma once
// The first screen of every process and the root of the navigation stack: it shows the launch
// picture while it restores the learner's project, asks for the project information, installs
// and loads the URL configuration, starts the update check and sets up the account client; once
// the project information has answered (either way) it shows the introduction pages for a new
// leading version number, else hands over to start-up routing.
#include <memory>
#include <optional>
#include <string>

#include "app/screen/controller/BaseViewController.h"

class GetProjectInfoModel;
class GetProjectListModel;
class PrjApiRoutine;
class UrlConfigModel;
class ZTUIAlertView;

class LoadingViewController : public BaseViewController {
public:
    static constexpr const char* kIntroductionVersionKey = "isNeedIntroduction";

    LoadingViewController();
    std::string className() const override { return "LoadingViewController"; }

    std::shared_ptr<UrlConfigModel> urlconfigModel;
    std::optional<std::string> prjId;
    std::shared_ptr<GetProjectInfoModel> getProjectInfoModel;
    std::shared_ptr<GetProjectListModel> getProjectListModel;
    std::optional<std::string> updateVersionUrl;
    std::shared_ptr<ZTUIAlertView> updateVersionAlertView;

    void handleScreenSignal(pf::fw::ScreenSignal signal) override;
    void onPrjApiRoutine(PrjApiRoutine& routine);
    void processGetProjectInfoModel(PrjApiRoutine& routine);
    // Stores the refreshed project record, only over a restored project with a real id.
    void toSaveProjectListEntity(const std::shared_ptr<class ProjectListEntity>& restored);
    void setYOAConfig();
    void appUpdate(const std::optional<pf::Value>& answer);
    void alertView_clickedButtonAtIndex(pf::ui::AlertView& alert, int index) override;
    bool hasConnect() const;

    // The leading number of a version text ("2.10.3" counts as 2; no digits as 0).
    static long long leadingNumber(const std::string& version);
    static bool introductionDue(const std::optional<std::string>& shown, const std::string& current);

private:
    void restoreProjectAndAsk();
    void setUpConfiguration();
    void showIntroductionOrRoute();
    std::shared_ptr<class ProjectListEntity> restored_;
};
