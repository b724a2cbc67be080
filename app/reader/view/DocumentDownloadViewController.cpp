/*
 * Follows one download task from lookup to the opening of the reading screen. Screen signals drive
 * it: the views are dressed first, then the task is looked up, and its status decides whether the
 * reader opens after a delay, the failure is shown, or this screen joins the task's delegates and
 * waits for events. The finish event and an already finished task meet in openLater, which leads
 * through the stored address record to playDocument. That sets downloadStatus, and the next
 * DidAppear reads it to leave. Delayed blocks and the notification handler hold the screen weakly,
 * so a closed screen is not kept alive by them.
 */
#include "app/reader/view/DocumentDownloadViewController.h"

#include "app/download/model/QLDownloadManage.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/screen/extension/ImageExtensions.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/LayoutRegistry.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/NavigationController.h"

namespace {

using pf::ui::Rect;

// The container's place as drawn; createViews moves it to kShortScreenTop unless the screen is 568
// high.
constexpr double kContainerTop = 130;
constexpr double kContainerHeight = 250;
// The finished caption and the full bar stay on show for this long before the reader covers them.
constexpr double kOpenDelay = 0.5;
constexpr double kFailedPopDelay = 1;

// Makes a view, hangs it in its parent and returns it, so that the layout can also hand it to an
// outlet.
template <class T>
std::shared_ptr<T> place(pf::ui::LayoutLoad& load, pf::ui::View& parent, Rect frame) {
    auto view = load.make<T>(frame);
    parent.addSubview(view);
    return view;
}

// The logo over the state and size lines, the bar with its percentage, and the cancel button.
void buildDownloadLayout(pf::ui::LayoutLoad& load) {
    auto root = load.makeRootView();
    const double w = root->bounds().size.width;
    auto container = place<pf::ui::View>(load, *root, Rect(0, kContainerTop, w, kContainerHeight));
    auto logo = place<pf::ui::ImageView>(load, *container, Rect(w / 2 - 40, 0, 80, 80));
    auto title = place<pf::ui::Label>(load, *container, Rect(0, 96, w, 24));
    auto size = place<pf::ui::Label>(load, *container, Rect(0, 122, w, 18));
    auto track = place<pf::ui::ImageView>(load, *container, Rect(30, 152, w - 60, 6));
    // Same frame as the track and added after it, so the fill draws on top. On a 320-wide screen
    // both are 260 wide; createViews then shrinks the fill to nothing.
    auto fill = place<pf::ui::ImageView>(load, *container, Rect(30, 152, w - 60, 6));
    auto percent = place<pf::ui::Label>(load, *container, Rect(0, 164, w, 16));
    auto cancel = place<pf::ui::Button>(load, *container, Rect(30, 200, w - 60, 40));
    for (auto* label : {title.get(), size.get(), percent.get()}) label->textAlignment = pf::ui::TextAlignment::Center;
    // Outlets and the cancel action are set only when the loader's owner is this screen; for
    // another owner the views are built but stay unconnected.
    if (auto* owner = load.owner<DocumentDownloadViewController>()) {
        owner->containerView = container;
        owner->logoImageView = logo;
        owner->titleLabel = title;
        owner->subTitleLabel = size;
        owner->progressBgView = track;
        owner->progressView = fill;
        owner->precentLabel = percent;
        owner->cancelButton = cancel;
        load.connect(*cancel, pf::ui::ControlEventTouchUpInside, *owner, &DocumentDownloadViewController::cancelBtnPress);
    }
    load.addTopLevel(root);
}

// The name must be the one create() gives to setNibName, or the screen would not find this
// builder.
PF_REGISTER_LAYOUT(DocumentDownloadViewController::kLayout, buildDownloadLayout);

std::shared_ptr<pf::ui::Image> image(const char* name) { return pf::ui::Image::named(CommonData::chgResourceName(name)); }
std::shared_ptr<pf::ui::Image> stretched(const char* name) { return ImageZTImage::stretchAtCenter(image(name)); }

// A missing label is skipped, and without a text the label keeps the one it has, which is how the
// size line is styled before a size is known.
void styleLabel(pf::ui::Label* label, pf::ui::Color colour, double size, const char* text = nullptr) {
    if (!label) return;
    label->setBackgroundColor(pf::ui::Color::clear());
    label->textColor = colour;
    label->setFont(pf::ui::Font::systemFont(size));
    if (text) label->setText(std::string(text));
}

// Status 2 is finished, 4 and 5 are failed; every other value is handled as a download still under
// way.
bool isFinished(std::int64_t status) { return status == 2; }
bool isFailed(std::int64_t status) { return status == 4 || status == 5; }

// An absent id still goes into the reader's map, as an empty value, so the key is present either
// way.
pf::Value numberOrNull(const std::optional<std::int64_t>& number) { return number ? pf::Value(*number) : pf::Value(); }

}  // namespace

std::shared_ptr<DocumentDownloadViewController> DocumentDownloadViewController::create() {
    auto screen = pf::fw::makeBoard<DocumentDownloadViewController>();
    screen->setNibName(std::string(kLayout));
    return screen;
}

DocumentDownloadViewController::~DocumentDownloadViewController() {
    // The observer was registered under this address in loadData, so it has to go before the
    // address is reused.
    pf::NotificationCenter::defaultCenter().removeObserver(this);
}

// The pointer shares ownership with the screen but points at its QLDownDelegate base, so the task
// sees the right subobject and no second owner count is started.
std::shared_ptr<QLDownDelegate> DocumentDownloadViewController::selfAsDownDelegate() {
    return {shared_from_this(), static_cast<QLDownDelegate*>(this)};
}

void DocumentDownloadViewController::handleScreenSignal(pf::fw::ScreenSignal signal) {
    // The base class handles the signal first, so the work below runs on top of whatever it sets
    // up.
    BaseViewController::handleScreenSignal(signal);
    switch (signal) {
    case pf::fw::ScreenSignal::CreateViews: createViews(); break;
    case pf::fw::ScreenSignal::LoadData: loadData(); break;
    case pf::fw::ScreenSignal::DidAppear: didAppear(); break;
    case pf::fw::ScreenSignal::FreeData:
        // Ends the following when the screen is given up before the download has ended; there may
        // be no task at all.
        if (downloadInfo_) downloadInfo_->removeFromDelegateArr(this);
        break;
    default: break;
    }
}

void DocumentDownloadViewController::createViews() {
    view()->setBackgroundColor(pf::ui::Color::hex(0xF5F5F5));
    // The title is the one the screen has always shown before a task is found.
    navigationView()->setTitle(std::string("做题准备"), std::nullopt);
    navigationView()->setLeftBtnTitle(std::nullopt, std::string("nav_back"), std::string("nav_back_hover"), 1);
    // Each outlet is checked before use, since it stays empty when the layout was not connected to
    // this screen.
    if (auto* container = containerView.get()) {
        container->setBackgroundColor(pf::ui::Color::clear());
        if (pf::ui::mainScreenBounds().height() != 568) {
            const auto frame = container->frame();
            container->setFrame(Rect(frame.origin.x, kShortScreenTop, frame.size.width, frame.size.height));
        }
    }
    if (auto* logo = logoImageView.get()) logo->setImage(image("document_download_logo"));
    styleLabel(titleLabel.get(), pf::ui::Color::black(), 18, "正在下载文档");
    styleLabel(subTitleLabel.get(), pf::ui::Color::hex(0x999999), 14);
    if (auto* track = progressBgView.get()) track->setImage(stretched("download_progress_bg"));
    if (auto* fill = progressView.get()) {
        fill->setImage(stretched("download_progress_orange"));
        const auto frame = fill->frame();
        // Starts at zero width to agree with the "0%" caption; updateDownloadProgress widens it
        // later.
        fill->setFrame(Rect(frame.origin.x, frame.origin.y, 0, frame.size.height));
    }
    styleLabel(precentLabel.get(), pf::ui::Color::hex(0x999999), 12, "0%");
    if (auto* cancel = cancelButton.get()) {
        cancel->setTitle(std::string("取消"));
        cancel->setTitleColor(pf::ui::Color::whiteColor());
        cancel->setBackgroundImage(stretched("btn_orange"));
        cancel->setBackgroundImage(stretched("btn_orange_hover"), pf::ui::ControlStateHighlighted);
    }
}

void DocumentDownloadViewController::loadData() {
    downloadInfo_ = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(documentId);
    // The local copy keeps the task alive through this block even if downloadInfo_ is replaced
    // meanwhile. Without a task the screen keeps its starting captions.
    if (auto info = downloadInfo_) {
        navigationView()->setTitle(info->script1, std::nullopt);
        if (auto* size = subTitleLabel.get()) size->setText(PubFunction::formatDataSize(info->fileSize, 2));
        updateDownloadStatus(info->status);
        updateDownloadProgress(*info);
        // A task that has already ended is dealt with here and gets no delegate; only one still
        // under way is followed through its events.
        if (isFinished(info->status)) {
            if (cancelButton) cancelButton->setHidden(true);
            openLater(info);
        } else if (isFailed(info->status)) {
            if (cancelButton) cancelButton->setHidden(true);
        } else {
            info->addDelegate(selfAsDownDelegate());
        }
    }
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // When the manager's list changes, the task is looked up again, so downloadInfo_ can become
    // another object or nothing. The captions are not redrawn and no delegate is added here.
    pf::NotificationCenter::defaultCenter().addObserver(
        this, QLDownloadManage::kArrayChange, nullptr,
        [weak, this](const pf::Notification&) {
            if (weak.lock()) downloadInfo_ = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(documentId);
        },
        weak);
}

// False while there is no task, so an absent task does not count as ended.
bool DocumentDownloadViewController::downloadEnded() const {
    return downloadInfo_ && (isFinished(downloadInfo_->status) || isFailed(downloadInfo_->status));
}

void DocumentDownloadViewController::didAppear() {
    if (downloadEnded()) setLeftPanPopCtrlEnabled(true);
    // The first appearance stops here, because only playDocument sets the flag to 1.
    if (downloadStatus != 1) return;
    // Back from the reading screen opened here: straight on to the screen that opened this one.
    downloadStatus = 0;
    // The flag is cleared before this call, so a further appearance does not leave a second time.
    leave();
}

// Touches the caption only. The status is passed in, so loadData and the task's events share one
// mapping.
void DocumentDownloadViewController::updateDownloadStatus(std::int64_t status) {
    if (auto* title = titleLabel.get())
        title->setText(std::string(isFinished(status) ? "文档下载完成" : isFailed(status) ? "文档下载失败" : "正在下载文档"));
}

void DocumentDownloadViewController::updateDownloadProgress(const QLDownloadInfo& info) {
    if (auto* size = subTitleLabel.get()) size->setText(PubFunction::formatDataSize(info.fileSize, 2));
    // A size of 0 gives 0 instead of a division by zero. With 250 of 1000 bytes the fraction is
    // 0.25, so a track 260 wide gets a fill of 65 and the label reads "25%".
    const double progress = info.fileSize == 0 ? 0 : static_cast<double>(info.downSize) / static_cast<double>(info.fileSize);
    if (auto* fill = progressView.get(); fill && progressBgView) {
        const auto frame = fill->frame();
        // The width is taken from the track, not from the fill's last width, so repeated updates
        // do not build on each other.
        fill->setFrame(Rect(frame.origin.x, frame.origin.y, progress * progressBgView->frame().size.width, frame.size.height));
    }
    // Whole bytes give the whole percent exactly: 999 of 1000 is 99.
    const std::int64_t percent = info.fileSize == 0 ? 0 : info.downSize * 100 / info.fileSize;
    if (auto* label = precentLabel.get()) label->setText(std::to_string(percent) + "%");
}

// Refreshes size and progress but leaves the caption, which already says that the download is
// running.
bool DocumentDownloadViewController::loadDownStart(QLDownloadInfo& info) {
    updateDownloadProgress(info);
    return true;
}

bool DocumentDownloadViewController::loadDownDowning(QLDownloadInfo& info) {
    updateDownloadStatus(info.status);
    updateDownloadProgress(info);
    return true;
}

bool DocumentDownloadViewController::loadDownFinish(QLDownloadInfo& info) {
    updateDownloadStatus(info.status);
    updateDownloadProgress(info);
    stopFollowing(info);
    if (cancelButton) cancelButton->setHidden(true);
    // The task is passed as a shared pointer because it must outlive this event until the delayed
    // opening.
    openLater(info.shared_from_this());
    return true;
}

bool DocumentDownloadViewController::loadDownFailed(QLDownloadInfo& info) {
    updateDownloadStatus(info.status);
    updateDownloadProgress(info);
    // Following ends before the delayed pop, so later events of the task do not reach a screen
    // that is about to close.
    stopFollowing(info);
    presentFailureTips("下载文档失败");
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // Pops directly and not through leave(), so the failed task is not paused. If the screen is
    // gone, or has no navigation controller by then, nothing happens.
    pf::dispatchAfter(kFailedPopDelay, [weak] {
        auto alive = weak.lock();
        if (auto* navigation = alive ? alive->navigationController() : nullptr) navigation->popViewControllerAnimated(true);
    });
    return true;
}

// The task tells its observers over a copy of the list, so leaving it from inside an event is safe.
void DocumentDownloadViewController::stopFollowing(QLDownloadInfo& info) { info.removeFromDelegateArr(this); }

void DocumentDownloadViewController::openLater(const std::shared_ptr<QLDownloadInfo>& info) {
    std::weak_ptr<pf::ui::ViewController> weak = weak_from_this();
    // The block owns the task but only watches the screen: leaving during the delay cancels the
    // opening, while the task's data stays valid for it.
    pf::dispatchAfter(kOpenDelay, [weak, info, this] {
        if (weak.lock()) getDocumentCacheData(*info);
    });
}

// Turns the finished task into the reader's map. The title, key and file path come from the task,
// the course and catalogue ids from the stored record.
void DocumentDownloadViewController::getDocumentCacheData(const QLDownloadInfo& info) {
    std::shared_ptr<pf::fw::Responder> observer(shared_from_this(), static_cast<pf::fw::Responder*>(this));
    auto addresses = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(observer);
    addresses->documentId = pf::Value(info.key).toInt();
    addresses->loadCache();
    // The record is read straight after loadCache, with no wait for a callback. Without one the
    // reader is not presented and downloadStatus stays 0, so the next appearance does not leave.
    auto stored = addresses->documentData;
    if (!stored) {
        presentFailureTips("");
        return;
    }
    playDocument(pf::Value::object({{"fileTitle", pf::Value(info.script2)},
                                    {"documentId", pf::Value(info.key)},
                                    {"path", pf::Value(info.localPath)},
                                    {"courseId", numberOrNull(stored->courseId)},
                                    {"catalogId", numberOrNull(stored->catalogId)}}));
}

// The flag set here is what makes didAppear close this screen once the reader is dismissed.
void DocumentDownloadViewController::playDocument(const pf::Value& info) {
    presentViewController(DocumentViewController::create(info), true);
    downloadStatus = 1;
}

void DocumentDownloadViewController::leave() {
    QLDownloadManage::sharedInstance().pauseDownloadTask_KeyWithUerId(documentId);
    // Popping may release the last other owner of the screen, so this reference holds it until the
    // function returns.
    auto keep = shared_from_this();
    if (auto* navigation = navigationController()) navigation->popViewControllerAnimated(true);
}

void DocumentDownloadViewController::defaultMsgCenter(int command) {
    if (command == 1) leave();
}

void DocumentDownloadViewController::cancelBtnPress() { leave(); }
