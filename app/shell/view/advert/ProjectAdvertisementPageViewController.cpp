/*
 * Shows a full-screen advertisement with a countdown and then opens the main screen. The picture
 * comes from the cache alone: if it is there, a repeating timer drives the countdown, and if not,
 * the main screen follows on the next run loop turn. The server's reply never changes the picture
 * on screen; it only supplies the link that a tap on it opens. The skip button, the end of the
 * countdown and the missing picture all meet in jumpToMain(), which lets only the first of them
 * push.
 */
#include "app/shell/view/advert/ProjectAdvertisementPageViewController.h"

#include "app/service/log/ZtLogPrint.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/shell/view/MainViewController.h"
#include "platform/framework/ImageCache.h"
#include "platform/ui/Application.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

using pf::ui::Rect;

namespace {

bool isWebLink(const std::optional<std::string>& address) {
    return address && pf::fw::CachingImageView::isWebAddress(*address);
}

// The link is left out of the comparison on purpose of use: a reply may carry a new link for the
// same picture and must still match the cached record.
bool samePicture(const ProjectAdvertisementPageEntity& a, const ProjectAdvertisementPageEntity& b) {
    return a.PicUrl == b.PicUrl && a.Id == b.Id;
}

}  // namespace

ProjectAdvertisementPageViewController::ProjectAdvertisementPageViewController() {
    // The cast is unchecked, so only PrjApiRoutine messages may be sent under this name.
    registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) { onPrjApiRoutine(static_cast<PrjApiRoutine&>(m)); });
}

void ProjectAdvertisementPageViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    BaseViewController::handleScreenSignal(signal);
    using pf::fw::ScreenSignal;
    switch (signal) {
    case ScreenSignal::CreateViews: createViews(); break;
    case ScreenSignal::LoadData: loadData(); break;
    case ScreenSignal::WillAppear:
        // The model is created in loadData(), so it may still be null here. Each appearance asks
        // the server again.
        if (prjADModel) prjADModel->getDataFromURL();
        break;
    case ScreenSignal::FreeData:
        // The page stops observing before it goes away, so a late reply is not delivered to it,
        // and the countdown is halted with it.
        if (prjADModel) prjADModel->removeObserver(this);
        stopTimer();
        break;
    default: break;
    }
}

void ProjectAdvertisementPageViewController::createViews() {
    pf::ui::Application::shared().setStatusBarHidden(true);
    sec = 0;
    level = 0;
    navigationView()->setHidden(true);
    const auto screen = pf::ui::mainScreenBounds();
    view()->setFrame(screen);
    view()->setBackgroundColor(pf::ui::Color::rgba(1, 1, 0));
    picImageView = pf::ui::make<pf::fw::CachingImageView>(Rect(0, 0, screen.size.width, screen.size.height));
    picImageView->contentMode = pf::ui::ContentMode::ScaleAspectFill;
    view()->addSubview(picImageView);
    // The button handlers, the timer and the scheduled jump capture a raw this; locking the weak
    // pointer first keeps them from touching a page that has been destroyed.
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    picButton = pf::ui::make<pf::ui::Button>(Rect(0, 0, screen.size.width, screen.size.height));
    picButton->setBackgroundColor(pf::ui::Color::clear());
    picButton->addTarget(
        this, [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) jumpToUrl();
        },
        pf::ui::ControlEventTouchUpInside);
    // The order of adding decides who gets a tap: this button covers the whole picture, so the
    // skip button must be added after it to stay reachable.
    view()->addSubview(picButton);
    secText = pf::ui::make<pf::ui::Label>(Rect(0, 0, 20, 28));
    secText->setFont(pf::ui::Font::systemFont(13.5));
    secText->textColor = pf::ui::Color::rgba(1, 0.5, 0);
    secText->setText("3");
    secButton = pf::ui::make<pf::ui::Button>(Rect(screen.size.width - 150, 10, 59, 28));
    Rect frame = secButton->frame();
    // Aligns the button to the right edge with a gap of 10, whatever its width: on a screen 320
    // wide, 320 - 10 - 59 puts it at 251.
    frame.origin.x = screen.size.width - 10 - frame.size.width;
    secButton->setFrame(frame);
    secButton->layer().cornerRadius = 1;
    secButton->setClipsToBounds(true);
    secButton->setBackgroundColor(pf::ui::Color::white(1, 0.8));
    // The leading spaces leave room for the countdown digit, a label laid over the button's left
    // part from x = 10.
    secButton->setTitle(std::string("   跳过"));
    secButton->setTitleColor(pf::ui::Color::black());
    secButton->titleLabel().setFont(pf::ui::Font::systemFont(13.5));
    secButton->addTarget(
        this, [weak, this](pf::ui::Control&, pf::ui::ControlEvent) {
            if (weak.lock()) jumpToMain();
        },
        pf::ui::ControlEventTouchUpInside);
    Rect digit = secText->frame();
    digit.origin.x = 10;
    secText->setFrame(digit);
    secButton->addSubview(secText);
    view()->addSubview(secButton);
}

void ProjectAdvertisementPageViewController::loadData() {
    prjADModel = ZTDataModel::modelWithObserver<ProjectAdvertisementPageModel>(responderRef().lock());
    // The cache must be read before loadPic(), which looks only at the records already in the
    // model; the request's reply comes too late for it.
    prjADModel->loadCache();
    prjADModel->getDataFromURL();
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    if (!loadPic()) {
        // Load data runs while this page is being pushed; the main screen follows on the next
        // turn, once this page is in the stack, or the two pushes would lose one another.
        pf::RunLoop::main().schedule(0, [weak, this] {
            if (weak.lock()) jumpToMain();
        });
        return;
    }
    timer = pf::Timer::scheduled(kTick, true, [weak, this](pf::Timer&) {
        if (weak.lock()) toMainView();
    });
}

bool ProjectAdvertisementPageViewController::loadPic() {
    for (const auto& entity : prjADModel ? prjADModel->resultArray : std::vector<pf::fw::ActiveObjectPtr>{}) {
        auto record = std::dynamic_pointer_cast<ProjectAdvertisementPageEntity>(entity);
        if (!record || record->Level.value_or(0) < level) continue;
        level = record->Level.value_or(0);
        // Remembered even when the picture is not cached, so that the server's reply can be
        // matched against it.
        shownRecord_ = record;
        const std::string address = record->PicUrl.value_or("");
        if (auto cached = address.empty() ? nullptr : pf::fw::ImageCache::shared().imageForAddress(address)) {
            picImageView->setImage(cached);
            return true;
        }
        // Starts loading the picture but still returns false, so the page does not hold the user
        // back while waiting for the network.
        picImageView->GET(record->PicUrl, true, nullptr);
        return false;
    }
    return false;
}

// The label starts at 3, set in createViews(). Until sec reaches kLastTick, a tick with sec 0
// shows 2 and one with sec 1 shows 1. The tick that finds sec at kLastTick leaves the page without
// changing the label.
void ProjectAdvertisementPageViewController::toMainView() {
    if (sec == kLastTick) return jumpToMain();
    secText->setText(std::to_string(2 - sec));
    ++sec;
}

// Pauses the timer by moving its next firing out of reach instead of destroying it, so calling
// this again is harmless. There is no timer when no cached picture was found.
void ProjectAdvertisementPageViewController::stopTimer() {
    if (timer) timer->setFireDate(pf::Timer::distantFuture);
}

// The skip button and the countdown or scheduled jump can both arrive here; jumped_ keeps the
// second from pushing another main screen.
void ProjectAdvertisementPageViewController::jumpToMain() {
    stopTimer();
    if (jumped_) return;
    jumped_ = true;
    if (navigationController()) navigationController()->pushViewController(pf::fw::makeBoard<MainViewController>(), false);
}

// dataEntity stays null until a reply contains the shown record, so an earlier tap does nothing,
// as does a link that is not a web address.
void ProjectAdvertisementPageViewController::jumpToUrl() {
    if (dataEntity && isWebLink(dataEntity->Url)) pf::ui::Application::shared().openURL(*dataEntity->Url);
}

void ProjectAdvertisementPageViewController::onPrjApiRoutine(PrjApiRoutine& routine) {
    // Replies to other models' requests may arrive under the same message name, so only those of
    // this page's model are taken.
    if (prjADModel && prjADModel->isSelfApi(routine)) processProjectADPageModel(routine);
}

// A failed request leaves the link unset or as it was. If several records match the shown picture,
// the last one supplies the link.
void ProjectAdvertisementPageViewController::processProjectADPageModel(PrjApiRoutine& routine) {
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    for (const auto& entity : routine.resArray) {
        auto record = std::dynamic_pointer_cast<ProjectAdvertisementPageEntity>(entity);
        if (!record) continue;
        ZTLOG("PicURL%@", record->Url);
        if (record->Level.value_or(0) >= level) level = record->Level.value_or(0);
        // Only the shown record's link is taken: the picture on screen is the one tapped.
        if (shownRecord_ && samePicture(*record, *shownRecord_)) dataEntity = record;
    }
}
