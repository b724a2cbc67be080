// The main screen's carousel of recommended articles, its centre band, the user agreement and the
// first-run guide.
#include "app/article/model/GetrecommendarticlelistModel.h"
#include "app/service/config/AppInfoModel.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "app/shell/view/MainViewController.h"
#include "app/shell/view/ShortScreen.h"
#include "platform/foundation/UserDefaults.h"

using pf::ui::Rect;
using State = pf::fw::MessageState;

// The band hangs directly under the page control, so the page control must already have its final
// frame; without it or the config nothing is laid out. The weather is null until the project
// information has arrived.
void MainViewController::initCenter() {
    if (!centerConfig || !pageController) return;
    const Rect frame(0, pageController->frame().maxY(), view()->bounds().size.width, 60);
    centerConfig->initCenter(frame, getProjectInfoEntity ? getProjectInfoEntity->Weather : nullptr);
}

// Needs mainScrollView to exist. The carousel starts hidden and is first filled from the cache by
// calling the finish step by hand, so cached articles can show before the network request answers.
void MainViewController::initTopSlider() {
    wheelCollectionViewController = pf::ui::make<WheelCollectionViewController>();
    wheelCollectionViewController->view()->setHidden(true);
    wheelCollectionViewController->setMainNavigation(navigationController());
    wheelCollectionViewController->set();
    mainScrollView->addSubview(wheelCollectionViewController->view());
    getrecommendarticlelistModel = ZTDataModel::modelWithObserver<GetrecommendarticlelistModel>(observer());
    getrecommendarticlelistModel->loadCache();
    getrecommendarticlelistRequestFinish();
    getrecommendarticlelistModel->getDataFromUrl();
}

bool MainViewController::showTopSlider() const {
    auto project = getProjectInfoModel ? getProjectInfoModel->firstResult() : nullptr;
    return project && project->showsTopCarousel();
}

// A failed request only clears the tips: the finish step is not called, so a carousel already
// filled from the cache stays as it is.
void MainViewController::getrecommendarticlelist(PrjApiRoutine& routine) {
    if (routine.state() == State::Sending) {
        if (isVisit() && wheelCollectionViewController) wheelCollectionViewController->view()->setHidden(true);
        return;
    }
    dismissTips();
    if (routine.state() == State::Succeeded && showTopSlider()) getrecommendarticlelistRequestFinish();
}

// Runs for both the cached list and a fresh reply. An empty list, or a project that does not ask
// for the carousel, hides it and leaves its old data in place.
void MainViewController::getrecommendarticlelistRequestFinish() {
    if (!wheelCollectionViewController || !getrecommendarticlelistModel) return;
    auto& carousel = *wheelCollectionViewController;
    const auto items = getrecommendarticlelistModel->items();
    if (!showTopSlider() || items.empty()) {
        carousel.view()->setHidden(true);
        return;
    }
    carousel.view()->setHidden(false);
    carousel.setDataArray(items);
    carousel.reloadData();
    // Visitors get no carousel.
    if (isVisit()) carousel.view()->setHidden(true);
}

// An open panel blocks a second one through protocolView, and the stored flag blocks it after
// confirmation. With no agreement text nothing is shown and nothing is stored, so a later call can
// still ask.
void MainViewController::showUserProtocol() {
    auto& defaults = pf::UserDefaults::standard();
    if (defaults.boolean(kProtocolReadKey) || isVisit() || protocolView) return;
    const auto& info = appInfoModel ? appInfoModel->appInfo : nullptr;
    if (!info || !info->UserProtocol || info->UserProtocol->empty()) return;
    const double W = view()->bounds().size.width;
    // Both panels keep a margin of 15 on each side: a view 320 wide gives a panel 290 wide, ending
    // at 400 on a short screen and at 500 otherwise.
    const Rect panel = isShortScreen() ? Rect(15, 80, W - 30, 320) : Rect(15, 100, W - 30, 400);
    protocolView = pf::ui::make<UserProtocolView>(panel, "用户协议", *info->UserProtocol,
                                                 std::weak_ptr<UserProtocolDelegate>(weakSelf().lock()));
    protocolView->show();
}

// The panel is dismissed while protocolView still holds it, then released. The flag is written
// only here, so closing the app without confirming brings the agreement back.
void MainViewController::onCommitButtonPress() {
    if (protocolView) protocolView->dismiss();
    protocolView.reset();
    auto& defaults = pf::UserDefaults::standard();
    defaults.set(kProtocolReadKey, pf::Value(true));
    defaults.synchronize();
}

// The guide gets only a weak reference to this screen, because the screen owns the guide and two
// strong references would keep both alive.
void MainViewController::initGuideView() {
    if (isVisit()) return;
    guide = std::make_shared<MainViewControllerGuide>(weak_from_this(), MainViewControllerGuide::kKey);
    guide->showGuide();
}
