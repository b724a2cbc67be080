/*
 * Runs the start-up work behind the launch picture and leaves once the project information request
 * has ended. LoadData restores the stored project and sends that request; DidAppear sets up the
 * URL configuration, the update check and the account client. The answer comes back through
 * onPrjApiRoutine(), refreshes the shared project information and the stored record, and then
 * opens the introduction or start-up routing. The update check runs beside this and may show its
 * alert at a later time, without holding up the routing.
 */
#include "app/shell/view/LoadingViewController.h"

#include "app/shell/YOAConfig.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/config/AppConfig.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/service/config/UrlConfig.h"
#include "app/service/config/UrlConfigModel.h"
#include "app/service/config/VersionManager.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/view/FirstIntroductionViewController.h"
#include "app/shell/ImageLaunch.h"
#include "app/shell/view/LoadConfig.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"

LoadingViewController::LoadingViewController() {
    // The cast is unchecked, so only PrjApiRoutine messages may be sent under this name.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void LoadingViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews: {
        auto picture = pf::ui::make<pf::ui::ImageView>(view()->bounds());
        picture->setImage(ImageLaunch::launchImage());
        view()->addSubview(picture);
        break;
    }
    case ScreenSignal::LoadData: restoreProjectAndAsk(); break;
    case ScreenSignal::WillAppear: setLeftPanPopCtrlEnabled(false); break;
    case ScreenSignal::DidAppear: setUpConfiguration(); break;
    // The models are released here, so the methods that may run later test their model pointers
    // before use.
    case ScreenSignal::FreeData:
        urlconfigModel.reset();
        getProjectListModel.reset();
        getProjectInfoModel.reset();
        break;
    default: break;
    }
}

// The stored project is restored before the information request goes out, so its id is already in
// the configuration by then. restored_ keeps the record for toSaveProjectListEntity(), which needs
// its id when the answer arrives.
void LoadingViewController::restoreProjectAndAsk() {
    auto self = responderRef().lock();
    urlconfigModel = pf::fw::Model::modelWithObserver<UrlConfigModel>(self);
    getProjectListModel = ZTDataModel::modelWithObserver<GetProjectListModel>(self);
    getProjectListModel->loadProjectEntity();
    restored_ = getProjectListModel->projectEntity;
    if (restored_) {
        const auto id = restored_->Id.value_or(0);
        prjId = std::to_string(id);
        // A record without an id gives prjId the text "0" but leaves the configured project alone.
        if (id != 0) AppConfig::shareInstance().setProjectId(*prjId);
    }
    getProjectInfoModel = ZTDataModel::modelWithObserver<GetProjectInfoModel>(self);
    getProjectInfoModel->getData();
}

void LoadingViewController::setUpConfiguration() {
    auto& defaults = pf::UserDefaults::standard();
    // With no stored configuration the seed is written first, so that the load below has something
    // to read. The cache is tested again afterwards, in case seeding left nothing. A fresh copy is
    // requested only with a network connection.
    if (!UrlConfig::hasUrlConfigCash()) {
        UrlConfig::seedUrlConfig();
        defaults.synchronize();
    }
    if (UrlConfig::hasUrlConfigCash()) UrlConfig::loadUrlConfig();
    if (hasConnect() && urlconfigModel) urlconfigModel->firstPage();
    setYOAConfig();
}

void LoadingViewController::setYOAConfig() {
    auto& checker = VersionManager::sharedInstance();
    checker.setAppKey(AppConfig::shareInstance().umengKey);
    // The checker's own alert is turned off, because appUpdate() shows one from this screen.
    checker.setAlertEnable(false);
    std::weak_ptr<pf::fw::Responder> weak = responderRef();
    // The answer may come after the screen is gone; the weak reference is tested before the raw
    // pointer is used.
    checker.checkNewestUpdate([this, weak](const std::optional<pf::Value>& answer) {
        if (weak.lock()) appUpdate(answer);
    });
    YOAConfig::config();
}

void LoadingViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Several models report to this screen, but only the project information answer moves start-up
    // on.
    if (getProjectInfoModel && getProjectInfoModel->isSelfApi(routine)) processGetProjectInfoModel(routine);
}

void LoadingViewController::processGetProjectInfoModel(PrjApiRoutine& routine) {
    const auto state = routine.state();
    // Progress states are ignored. Success and failure both go on to the routing below, so a
    // failed request does not keep the learner on the launch picture.
    if (state != pf::fw::MessageState::Succeeded && state != pf::fw::MessageState::Failed) return;
    auto& shared = *GetProjectInfoEntity::sharedInstance();
    if (state == pf::fw::MessageState::Succeeded) {
        if (auto answer = getProjectInfoModel->firstResult()) {
            shared.copyRegistrationFieldsFrom(*answer);
            shared.copyStudySwitchesFrom(*answer);
        }
        // Follows the copying above, since the saved record takes its title and modules from the
        // shared information.
        toSaveProjectListEntity(restored_);
        getProjectInfoModel->judgeCenterPartShow();
    } else {
        // After a failure, whether registration is allowed is unknown, so an older value is not
        // kept.
        shared.CanReg.reset();
    }
    showIntroductionOrRoute();
}

void LoadingViewController::toSaveProjectListEntity(const std::shared_ptr<ProjectListEntity>& restored) {
    // An id-less record would later pass for a chosen project and skip the project choice.
    if (!restored || restored->Id.value_or(0) == 0 || !getProjectListModel) return;
    // A new record with just these three fields replaces the stored one. The id comes from the
    // restored record, the rest from the shared information.
    auto entity = std::make_shared<ProjectListEntity>();
    const auto& shared = *GetProjectInfoEntity::sharedInstance();
    entity->Modules = shared.Modules;
    entity->Title = shared.Title;
    entity->Id = restored->Id;
    getProjectListModel->saveProjectEntity(entity);
}

// Reads digits until the first other character: "12.3" goes 1, 12 and stops at the dot.
long long LoadingViewController::leadingNumber(const std::string& version) {
    long long number = 0;
    for (char c : version) {
        if (c < '0' || c > '9') break;
        number = number * 10 + (c - '0');
    }
    return number;
}

// Due when no version was ever stored or the leading number has grown. From "2.9" to "2.10"
// compares 2 with 2 and shows nothing; from "2.9" to "3.0" it is due; an older version is not.
bool LoadingViewController::introductionDue(const std::optional<std::string>& shown, const std::string& current) {
    return !shown || leadingNumber(current) > leadingNumber(*shown);
}

void LoadingViewController::showIntroductionOrRoute() {
    auto& defaults = pf::UserDefaults::standard();
    const std::string current = pf::Bundle::main().shortVersion();
    if (!introductionDue(defaults.string(kIntroductionVersionKey), current)) {
        LoadConfig::loadConfig(this);
        return;
    }
    if (auto* navigation = navigationController())
        navigation->pushViewController(pf::fw::makeBoard<FirstIntroductionViewController>(), false);
    // Stored as the pages are opened, not when the learner finishes them, so they do not come
    // again at the next start. When the introduction is not due the old value stays, which does no
    // harm because only leading numbers are compared.
    defaults.set(kIntroductionVersionKey, pf::Value(current));
}

// A missing answer, or one without a true "update" value, counts as no new version and clears the
// shared flag. The flag is set before the early return, so it is kept up to date even while an
// alert is already showing.
void LoadingViewController::appUpdate(const std::optional<pf::Value>& answer) {
    const pf::Value* update = answer ? answer->get("update") : nullptr;
    const bool newer = update && update->toBool();
    CommonData::sharedInstance().m_HaveNewVersion = newer;
    if (!newer || updateVersionAlertView) return;
    // answer can be read without a test here, because newer is true only when there is one.
    const pf::Value* path = answer->get("path");
    // An address that is missing or not text clears the old one, and the update button then opens
    // nothing.
    updateVersionUrl = path && path->isText() ? std::optional<std::string>(*path->text()) : std::nullopt;
    const pf::Value* version = answer->get("version");
    const pf::Value* log = answer->get("update_log");
    updateVersionAlertView = pf::ui::make<ZTUIAlertView>(
        pf::format("发现新版本 v%@", version ? version->toText() : std::string()),
        log ? std::optional<std::string>(log->toText()) : std::nullopt, alertDelegate(), std::string("取消"),
        std::vector<std::optional<std::string>>{std::string("更新")});
    updateVersionAlertView->show();
}

void LoadingViewController::alertView_clickedButtonAtIndex(pf::ui::AlertView&, int index) {
    // Released for either button, so that a later check can show a new alert. Index 1 is the
    // update button.
    updateVersionAlertView.reset();
    // Only an https address or the store's own scheme is opened, as the update check does.
    if (index == 1 && updateVersionUrl && VersionManager::isOpenableUpdateAddress(*updateVersionUrl))
        pf::ui::Application::shared().openURL(*updateVersionUrl);
}

bool LoadingViewController::hasConnect() const { return PubFunction::isConnectNetWork(); }
