// The hand-over of a catalogue resource: the visitor and network gates, the last-studied record,
// the loading preview and the resource panel's animations, and the dispatch by type.
#include "app/account/view/VisitConfig.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Animation.h"

using pf::ui::Rect;

namespace {

// Gives nothing for a missing dict, a missing key and a null value alike, so callers need one
// check. Values of other types go through toText rather than being rejected.
std::optional<std::string> resourceTextAt(const std::optional<pf::Value>& dict, const char* key) {
    const pf::Value* value = dict ? dict->get(key) : nullptr;
    if (!value || value->isNull()) return std::nullopt;
    return value->toText();
}

// The factor replaces the view's transform instead of multiplying it: after 0.75, a call with 1
// brings the view back to full size.
void scale(pf::ui::View& view, double factor) { view.setTransform(pf::ui::AffineTransform::scale(factor, factor)); }

}  // namespace

// The panel starts 20 below the top and ends at headerHeight(): a header of 220 gives y 20 and
// height 200. Code that centres content in page coordinates has to add the same 20.
pf::ui::Rect CourseMainViewController::panelFrame() const {
    return {0, 20, scrollView->frame().width(), headerHeight() - 20};
}

// Runs the checks, records the new resource in the page's fields, then starts loading by type. The
// fields must be set before the switch, because showResourcePreView reads currentResourseType and
// currentResourseId rather than getting them all as arguments.
void CourseMainViewController::showResource(std::int64_t type, std::int64_t resourceId,
                                            const std::optional<pf::Value>& dict) {
    const pf::Value* preview = dict ? dict->get("GuestPreview") : nullptr;
    if (VisitConfig::sharedInstance().isVisit() && resourceId == 0 && !(preview && preview->toBool()))
        return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    // A repeat of the current resource is ignored, and so is a request while isPreviewAnimation is
    // set. placeInPanel raises that flag and panelSettled lowers it, so a second hand-over cannot
    // swap the content in the middle of an animation.
    if (resourceId == currentResourseId || isPreviewAnimation) return;
    // Posted before currentResourseId is overwritten below, so a handler that runs at once still
    // reads the id of the resource being left.
    if (currentResourseId != 0 && currentResourseScreen) pf::NotificationCenter::defaultCenter().post(kProcessChange);

    // The task may be null. The downloaded flag includes that check, which is what allows *task to
    // be dereferenced in the document case.
    auto task = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(std::to_string(resourceId));
    const bool downloaded = task && task->status == 2;
    // A resource already on the device skips the network checks. The chain shows at most one
    // alert, with the missing connection tested first.
    if (!downloaded) {
        if (!PubFunction::isConnectNetWork()) noNetShow();
        else if (PubFunction::dataNetworkTypeFromStatusBar() == 1) show2GdownlaodAlertView();
        else if (PubFunction::currentNetworkStatus() != 2 && !CommonData::sharedInstance().isDownloadInAllNetwork())
            has3G4GAlertView();
    }

    currentResourseId = resourceId;
    currentResourseType = type;
    stopIdleTimer();
    continueStudyView->setHidden(true);
    // These fields are overwritten for each accepted resource, even when dict lacks the key, so a
    // title or size from the previous resource cannot linger. An absent size stays empty instead
    // of becoming 0.
    resTitle = resourceTextAt(dict, "Title");
    const pf::Value* catalog = dict ? dict->get("CatalogId") : nullptr;
    catalogId = catalog ? catalog->toInt() : 0;
    catalogTitle = resourceTextAt(dict, "CatalogTitle");
    const pf::Value* size = dict ? dict->get("Size") : nullptr;
    resSize = size && !size->isNull() ? std::optional<double>(size->toDouble()) : std::nullopt;
    // Saved before loading starts, so the record does not depend on whether the content arrives.
    if (lastStudyRecord)
        lastStudyRecord->saveCourseLastStudy(entity ? entity->CourseId : std::nullopt, resourceId, resTitle);

    switch (type) {
    case 2:
        if (downloaded) getDocumentCacheData(*task);
        else {
            downloadResource(resourceId, 2, dict);
            showResourcePreView(2, resTitle.value_or(""));
        }
        break;
    case 1:
        if (downloaded) {
            getVideoCacheData();
        } else {
            videoUrlModel = getVideoModel(resourceId, resTitle.value_or(""), false);
            videoUrlModel->firstPage();
            // With a player on show outside mini mode, the loading tip is laid over that player.
            // Going through showResourcePreView would end in openPanel, which forces mini mode and
            // replaces the panel's content.
            if (hasNext && !isMiniShowMode && getCurrentMovieViewCtrl()) {
                tipView = CourseLoadingTipView::creatSelf();
                auto playerView = getCurrentMovieViewCtrl()->view();
                tipView->setFrame(playerView->bounds());
                playerView->addSubview(tipView);
            } else {
                showResourcePreView(1, resTitle.value_or(""));
            }
        }
        break;
    // The practice panel goes up before the practice itself is requested, so there is already a
    // view in place while it loads.
    case 4:
    case 5:
        showResourcePreView(type, resTitle.value_or(""));
        showPraticeResource(resourceId, type);
        break;
    // An unknown type returns here and therefore skips the row selection after the switch.
    default: ZTLOG("ERROR:资源类型传入错误， %ld", static_cast<long>(type)); return;
    }
    tableViewCourseMain->setCurSelectIndexPath();
}

// The kind of preview is chosen from currentResourseType, not from the type argument, so
// showResource must have set the field first. Video and document (1 and 2) get the plain loading
// tip, which does not use the title; other types get the practice view.
void CourseMainViewController::showResourcePreView(std::int64_t type, const std::string& title) {
    setLeftPanPopCtrlEnabled(false);
    std::shared_ptr<pf::ui::View> previewView;
    if (currentResourseType == 1 || currentResourseType == 2) {
        previewView = CourseLoadingTipView::creatSelf();
    } else {
        // At its own size: shrunk to nothing first, its background would stay empty once it is
        // placed, for a view grows its subviews only from a size it had.
        auto practice = CoursePracticeMiniView::create();
        practice->courseId = entity ? entity->CourseId.value_or(0) : 0;
        practice->unitResourceId = currentResourseId;
        practice->exerciseType = currentResourseType;
        if (practice->labelTitle) practice->labelTitle->setText(title);
        if (practice->labelPraticeCount) practice->labelPraticeCount->setText(std::string("加载中"));
        // The aliasing constructor shares ownership with self() while pointing at the delegate
        // base. Building a shared_ptr from the raw pointer alone would create a second owner and a
        // double delete.
        practice->delegate = std::shared_ptr<CoursePracticeMiniViewDelegate>(
            self(), static_cast<CoursePracticeMiniViewDelegate*>(this));
        practice->setResourceType(type);
        practice->startLoading();
        if (entity) practice->setBlurImageView(entity->LogoUrl);
        // The same object is held twice: preView keeps its practice type for later use, while
        // previewView is the plain view handed to the panel.
        preView = practice;
        previewView = practice;
    }
    startloadDate = pf::RunLoop::main().now();
    showResourceView(previewView);
}

// Marks the panel open over the page's normal layout for what is coming; answers what the panel
// showed before.
std::shared_ptr<pf::ui::View> CourseMainViewController::openPanel(const std::shared_ptr<pf::ui::ViewController>& coming) {
    // Must run while currentResourseScreen still holds the old screen; placeInPanel overwrites it
    // afterwards.
    silenceLeavingPlayer(coming);
    isMiniShowMode = true;
    // scrollHeaderView reacts to kNormal and kExpanded, so this value also stops the header from
    // folding while the panel is open.
    displayType = kPanelOpen;
    continueStudyView->setHidden(true);
    showNormalView();
    return getCurrentStudyResource();
}

// The end of a panel animation: the close button back and the next hand-over allowed.
std::function<void()> CourseMainViewController::panelSettled() {
    // The callback may fire after the page is gone. It captures a raw this, so the weak pointer
    // has to be locked before any member is touched.
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    return [weak, this] {
        if (!weak.lock()) return;
        closeBtn->setHidden(false);
        closeBtn->setEnabled(true);
        isPreviewAnimation = false;
    };
}

// The new content goes on the page at `frame` under the close button and becomes the current one.
void CourseMainViewController::placeInPanel(const std::shared_ptr<pf::ui::View>& shown,
                                            const std::shared_ptr<pf::ui::ViewController>& screen, Rect frame) {
    shown->setFrame(frame);
    view()->addSubview(shown);
    // addSubview puts the new content on top, which would cover the close button without this
    // step.
    view()->bringSubviewToFront(closeBtn.get());
    isPreviewAnimation = true;
    // One of the two fields is filled and the other cleared: content that comes with a screen is
    // held through the screen, a bare view directly.
    currentResourseView = screen ? nullptr : shown;
    currentResourseScreen = screen;
}

// The panel's content becomes the view (of the screen when one is given).
// Into an empty panel the content slides down from above the screen.
void CourseMainViewController::slidePanelIn(const std::shared_ptr<pf::ui::View>& shown,
                                            const std::shared_ptr<pf::ui::ViewController>& screen, Rect panel,
                                            std::function<void(bool)> done) {
    // Raised before placeInPanel, which then adds the content above it and the close button above
    // both.
    view()->bringSubviewToFront(statusBgView.get());
    // A panel 200 high starts at y -200, so its lower edge just touches the top of the page before
    // it slides down.
    placeInPanel(shown, screen, {0, -panel.height(), panel.width(), panel.height()});
    pf::ui::animate(kPanelSeconds, [this, shown, panel] {
        shown->setFrame(panel);
        statusBgView->setHidden(false);
        closeBtn->setHidden(true);
    }, std::move(done));
}

// The cast yields null for an empty panel or a screen that is not a player, and then nothing
// happens. A player that is itself the coming screen keeps its notifications; a null coming screen
// counts as a different one.
void CourseMainViewController::silenceLeavingPlayer(const std::shared_ptr<pf::ui::ViewController>& coming) {
    auto leaving = std::dynamic_pointer_cast<VLCMovieViewCtrl>(currentResourseScreen);
    if (leaving && leaving != coming) leaving->dismissNotification();
}

// An empty panel gets the slide from above; an occupied one is swapped in place. A loading tip
// then grows from 0.75 to full size in two 0.2 second stages, and the next hand-over opens
// kPanelSeconds after the second stage.
void CourseMainViewController::showResourceView(std::shared_ptr<pf::ui::View> shown,
                                                std::shared_ptr<pf::ui::ViewController> screen) {
    auto old = openPanel(screen);
    const Rect panel = panelFrame();
    // The centre in page coordinates: a panel 320 wide and 200 high gives (160, 120).
    const pf::ui::Point middle{panel.width() / 2, 20 + panel.height() / 2};
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    auto settle = panelSettled();
    if (old) {
        placeInPanel(shown, screen, panel);
        statusBgView->setHidden(false);
        old->removeFromSuperview();
        if (std::dynamic_pointer_cast<CourseLoadingTipView>(shown)) {
            scale(*shown, 0.75);
            pf::ui::animate(0.2, [shown, middle] { shown->setCenter(middle); }, [weak, this, shown, settle](bool) {
                // The page can be released between the stages, so it is checked again before the
                // second one uses this.
                if (!weak.lock()) return;
                pf::ui::animate(0.2, [this, shown] {
                    scale(*shown, 1);
                    closeBtn->setHidden(true);
                }, [settle](bool) { pf::dispatchAfter(kPanelSeconds, settle); });
            });
        } else {
            shown->setCenter(middle);
            closeBtn->setHidden(true);
            pf::dispatchAfter(kPanelSeconds, settle);
        }
        return;
    }
    slidePanelIn(shown, screen, panel, [settle](bool) { settle(); });
}

// Differs from showResourceView in how it treats an occupied panel: a loading tip is replaced
// without motion, while other content gives way to a view coming in from the right.
void CourseMainViewController::showResourceViewWithDownloadRes(std::shared_ptr<pf::ui::View> shown,
                                                               std::shared_ptr<pf::ui::ViewController> screen) {
    auto old = openPanel(screen);
    const Rect panel = panelFrame();
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    if (!old) {
        slidePanelIn(shown, screen, panel, [weak, this](bool) {
            if (!weak.lock()) return;
            closeBtn->setHidden(false);
            closeBtn->setEnabled(true);
            std::weak_ptr<pf::ui::ViewController> later = shared_from_this();
            // The close button works as soon as the slide ends, but a new hand-over is refused for
            // another kPanelSeconds.
            pf::dispatchAfter(kPanelSeconds, [later, this] {
                if (later.lock()) isPreviewAnimation = false;
            });
        });
        return;
    }
    const pf::ui::Point middle{panel.width() / 2, 20 + panel.height() / 2};
    auto settle = panelSettled();
    const bool fromPreview = std::dynamic_pointer_cast<CourseLoadingTipView>(old) != nullptr;
    old->removeFromSuperview();
    currentResourseView = screen ? nullptr : shown;
    currentResourseScreen = screen;
    // Starts just past the right edge: x is 320 for a panel 320 wide. The frame is set before the
    // view is scaled.
    shown->setFrame({panel.x() + panel.width(), panel.y(), panel.width(), panel.height()});
    view()->addSubview(shown);
    if (!fromPreview) scale(*shown, 0.75);
    shown->setAlpha(1);
    view()->bringSubviewToFront(closeBtn.get());
    statusBgView->setHidden(false);
    isPreviewAnimation = true;
    if (fromPreview) {
        // Not animated, so the view jumps from beyond the edge straight to the middle, where the
        // tip was.
        shown->setCenter(middle);
        closeBtn->setHidden(true);
        pf::dispatchAfter(kPanelSeconds, settle);
        return;
    }
    pf::ui::animate(0.2, [shown, middle] { shown->setCenter(middle); }, [weak, this, shown, settle](bool) {
        if (!weak.lock()) return;
        pf::ui::animate(0.2, [this, shown] {
            scale(*shown, 1);
            closeBtn->setHidden(true);
        });
        // The delay counts from the start of the growing stage, not from its end as in
        // showResourceView.
        pf::dispatchAfter(kPanelSeconds, settle);
    });
}

// Removes the tip that showResource lays over a running player; the tip made by
// showResourcePreView is not kept in tipView. Calling it again does nothing.
void CourseMainViewController::closeLoading() {
    if (!tipView) return;
    tipView->removeFromSuperview();
    tipView.reset();
}

void CourseMainViewController::noNetShow() {
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("当前网络不可用"), std::string("请检查你的网络设置"), alertDelegate(),
                                             std::string("取消"), std::vector<std::optional<std::string>>{});
    alert->show();
}

void CourseMainViewController::show2GdownlaodAlertView() {
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("温馨提示"), std::string("2G网络不可下载，建议使用WIFI网络播放和下载"),
                                             alertDelegate(), std::string("我知道了"),
                                             std::vector<std::optional<std::string>>{});
    alert->show();
}

void CourseMainViewController::has3G4GAlertView() {
    auto alert = pf::ui::make<ZTUIAlertView>(
        std::string("温馨提示"), std::string("使用2G/3G/4G网络播放和下载，需打开设置中的\"2G/3G/4G\"播放和下载按钮"),
        alertDelegate(), std::string("取消"), std::vector<std::optional<std::string>>{std::string("打开并下载")});
    // The page's alerts share one delegate; the tag lets it recognise this one, which has a second
    // button to act on.
    alert->setTag(kAllNetworksTag);
    alert->show();
}
