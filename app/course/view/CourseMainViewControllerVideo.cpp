// The video hand-over: the address request and its answer, the 1.6 s preview, the play
// information handed to a new or a reused player, the downloaded copy, and the player's commands.
#include "app/account/view/VisitConfig.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/qa/view/editor/AddNoteView.h"
#include "app/qa/view/editor/MyQACreateCtrl.h"
#include "app/service/config/AppConfig.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/util/PubFunction.h"
#include "platform/ui/Application.h"

using pf::ui::Rect;

// The controller is the model's observer, and onApiRoutine sorts the answers. Without an entity
// the course and unit ids stay empty. getVideoUrlApi looks for isDownloadTaskRequest in the
// answered request to tell a download from playback.
std::shared_ptr<GetVideoUrlModel> CourseMainViewController::getVideoModel(std::int64_t videoId, const std::string& title,
                                                                          bool isDownloadTaskRequest) {
    auto model = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(std::static_pointer_cast<pf::fw::Responder>(self()));
    model->courseId = entity ? entity->CourseId : std::nullopt;
    model->catalogId = catalogId;
    model->unitId = entity ? entity->CourseTypeId : std::nullopt;
    model->videoId = videoId;
    model->videoTitle = title;
    model->isDownloadTaskRequest = isDownloadTaskRequest;
    return model;
}

// Answers are told apart by the response class name each request model carries. An answer that
// matches neither model, or whose model is not set, is ignored.
void CourseMainViewController::onApiRoutine(ApiRoutine& routine) {
    if (videoUrlModel && routine.resClassName.str() == videoUrlModel->entityClassLevel1.str()) getVideoUrlApi(routine);
    else if (documentUrlModel && routine.resClassName.str() == documentUrlModel->entityClassLevel1.str()) {
        // The slides of the video being played go to the video hand-over; every other document
        // answer, a download's slides too, to the document hand-over.
        if (isVideoDocumentAnswer(routine)) getVideoDocumentApi(routine);
        else getDocumentUrlApi(routine);
    }
}

// A failure closes the loading views and shows a tip, a download's answer goes to
// videoDownloadAnswered, and a playback answer goes on towards the player, by way of the slide
// document if the video has one.
void CourseMainViewController::getVideoUrlApi(ApiRoutine& routine) {
    const pf::ValueObject& params = routine.request->params();
    const pf::Value* download = params.find("isDownloadTaskRequest");
    if (routine.state() == pf::fw::MessageState::Failed) {
        closeLoadingPreview();
        closeLoading();
        presentFailureTips(PubFunction::isConnectNetWork() ? "获取视频地址失败" : "当前无网络连接，请检查网络后重试");
        return;
    }
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto answer = std::dynamic_pointer_cast<GetVideoUrlRespone>(routine.respone);
    auto data = answer ? answer->Data : nullptr;
    if (!data) return;
    if (download && download->toBool()) return videoDownloadAnswered(*data);
    // With no files the loading views close but the flow goes on: playVideo looks at the player's
    // own lists and reports a missing address.
    if (!data->Files || data->Files->empty()) {
        closeLoadingPreview();
        closeLoading();
    }
    pf::Value info = data->getVideoPlayInfo();
    if (!info.get("Files")) info.set("Files", pf::Value(pf::ValueList{}));
    // A video with slides waits for its slide document's addresses.
    if (data->LinkDocument.value_or(0) >= 1) return requestVideoDocument(*data->LinkDocument, info);
    playAfterPreview(info);
}

// The preview stays at least 1.6 s before the player gets the video.
void CourseMainViewController::playAfterPreview(const pf::Value& info) {
    // Without a start time the elapsed time is set one second past the limit, so the video plays
    // at once. Started 0.5 s ago, 1.6 - 0.5 leaves 1.1 s to wait.
    const double elapsed = startloadDate ? pf::RunLoop::main().now() - *startloadDate : kVideoPreviewSeconds + 1;
    if (elapsed > kVideoPreviewSeconds) {
        // The close button is locked for the hand-over; playVideo unlocks it when it reuses the
        // running player with isDonmload false.
        closeBtn->setEnabled(false);
        return playVideo(info, false);
    }
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    // info is not kept for the wait: getVideoCacheData builds the play information again from the
    // cache. The weak pointer is checked because the page may be gone when the timer fires, and
    // the captured this would then dangle.
    resetIdleTimerWithTimeInterval(kVideoPreviewSeconds - elapsed, [weak, this] {
        if (weak.lock()) getVideoCacheData();
    });
}

// Plays from the cached answer without sending a request. It uses the currentResourseId of the
// moment it runs, not the one the preview wait began with.
void CourseMainViewController::getVideoCacheData() {
    auto model = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(std::static_pointer_cast<pf::fw::Responder>(self()));
    model->videoId = currentResourseId;
    model->loadCache();
    model->removeObserver(this);
    if (!model->videoData) return presentFailureTips("获取下载数据失败，请重新下载");
    pf::Value info = model->videoData->getVideoPlayInfo();
    auto task = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(std::to_string(currentResourseId));
    // A finished download (status 2) replaces the address list with one entry, the local file,
    // under the quality from the settings, or 1 when none is set. Any other status keeps the
    // cached addresses.
    if (task && task->status == 2) {
        const std::int64_t quality = AppConfig::shareInstance().videoQuality().value_or(pf::Value(1)).toInt();
        info.set("Files", pf::Value(pf::ValueList{pf::Value::object(
                              {{"Quality", pf::Value(quality)}, {"Urls", pf::Value(pf::ValueList{pf::Value(task->localPath)})}})}));
    } else if (!info.get("Files")) {
        info.set("Files", pf::Value(pf::ValueList{}));
    }
    // Has to come before playVideo, which hands info to the player.
    addCachedPageFolder(info, *model->videoData);
    playVideo(info, true);
}

// Reuses the running player when the play-next command has set hasNext and the page is not in mini
// mode; otherwise creates a new one and shows its view. getVideoCacheData passes isDonmload as
// true, playAfterPreview as false.
void CourseMainViewController::playVideo(const pf::Value& info, bool isDonmload) {
    auto running = std::dynamic_pointer_cast<VLCMovieViewCtrl>(getCurrentMovieViewCtrl());
    if (hasNext && !isMiniShowMode && running) {
        setVlcMovie(*running, info);
        if (running->urlArr.empty() && running->fileArray.empty()) return running->presentFailureTips(kNoVideoAddress);
        if (!isDonmload) {
            closeLoading();
            closeBtn->setEnabled(true);
        }
        running->resetPlay();
        running->NextVideoloadData();
        // Cleared once used, so a later video that was not asked for by the play-next command gets
        // a new player.
        hasNext = false;
        return;
    }
    // Replacing myCtrl also changes whose commands count: videoCtrlNotification compares a named
    // sender with it.
    myCtrl = VLCMovieViewCtrl::create();
    setVlcMovie(*myCtrl, info);
    if (myCtrl->urlArr.empty() && myCtrl->fileArray.empty()) return presentFailureTips(kNoVideoAddress);
    auto playerView = myCtrl->view();
    isDonmload ? showResourceViewWithDownloadRes(playerView, myCtrl) : showResourceView(playerView, myCtrl);
}

void CourseMainViewController::setVlcMovie(VLCMovieViewCtrl& player, const pf::Value& info) {
    player.setPlayInfo(info);
    // The aliasing shared_ptr points at the VLCMovieCourseHost base but shares ownership with
    // self(), so the controller gets no second reference count.
    player.couseMainViewCtrl = std::shared_ptr<VLCMovieCourseHost>(self(), static_cast<VLCMovieCourseHost*>(this));
    player.ShowType = 1;
}

// Gives the next row of the same section, or else the first row of the next section that has one.
// With sections of 3, 0 and 2 rows, {0,2} leads to {2,0}, and {2,1} to no result. With no row
// tapped yet it counts from {0,0}.
std::optional<pf::ui::IndexPath> CourseMainViewController::hasNextIndex() {
    auto* table = tableViewCourseMain.get();
    // The row last tapped, not the table's selection: every reload of the catalogue clears that.
    const pf::ui::IndexPath selected = table->selectIndexPath.value_or(pf::ui::IndexPath{0, 0});
    const int sections = table->numberOfSectionsInTableView(table);
    for (int section = selected.section; section < sections; ++section) {
        const int rows = table->tableView_numberOfRowsInSection(table, section);
        if (section == selected.section && selected.row + 1 < rows) return pf::ui::IndexPath{section, selected.row + 1};
        if (section > selected.section && rows > 0) return pf::ui::IndexPath{section, 0};
    }
    return std::nullopt;
}

// Runs the command found under kMsgCenterKey; a missing or unknown one does nothing. A
// notification without a sender is accepted too.
void CourseMainViewController::videoCtrlNotification(const pf::Notification& notification) {
    // A command that names its sender is obeyed only from this page's own player.
    if (notification.object && notification.object != static_cast<const void*>(myCtrl.get())) return;
    const pf::Value* command = notification.userInfo.get(VLCMovieViewCtrl::kMsgCenterKey);
    const std::string name = command ? command->toText() : std::string();
    // A missing key becomes nullopt here and in number, so the editor's field stays unset instead
    // of taking an empty text or 0.
    auto text = [&notification](const char* key) {
        const pf::Value* value = notification.userInfo.get(key);
        return value ? std::optional<std::string>(value->toText()) : std::nullopt;
    };
    auto number = [&notification](const char* key) {
        const pf::Value* value = notification.userInfo.get(key);
        return value ? std::optional<std::int64_t>(value->toInt()) : std::nullopt;
    };
    if (name == VLCMovieViewCtrl::kSwitchOrientation) return switchPlayerOrientation();
    if (name == VLCMovieViewCtrl::kPopResourceCtrl) return closeBtnPress();
    if (name == VLCMovieViewCtrl::kShowQaAddCtrl) {
        auto editor = MyQACreateCtrl::initWithType(1);
        editor->isLandscape = false;
        editor->courseId = text("CourseId");
        editor->catalogId = number("CatalogId");
        editor->isVLC = 1;
        qaCreateCtrl = editor;
        return presentViewController(editor, true);
    }
    if (name == VLCMovieViewCtrl::kShowNoteAddCtrl) {
        auto editor = pf::fw::makeBoard<AddNoteView>();
        editor->courseId = text("CourseId");
        editor->catalogId = number("CatalogId");
        editor->isVLC = 1;
        editor->isLandscape = false;
        noteCreateCtrl = editor;
        return presentViewController(editor, true);
    }
    if (name == VLCMovieViewCtrl::kPlayNextResource) {
        // Set before the row is opened, because playVideo reads it to keep the running player.
        hasNext = true;
        if (auto next = hasNextIndex()) {
            tableViewCourseMain->selectRowAtIndexPath(*next, false, pf::ui::TableViewScrollPosition::None);
            tableViewCourseMain->tableView_didSelectRowAtIndexPath(tableViewCourseMain.get(), *next);
        }
    }
}

// Lays the player out for the page's mode: a strip at the top in mini mode, otherwise a full
// screen turned to landscape.
void CourseMainViewController::switchPlayerOrientation() {
    refreshOrientation();
    auto player = std::dynamic_pointer_cast<VLCMovieViewCtrl>(getCurrentMovieViewCtrl());
    if (!player) return;
    const double w = view()->bounds().width();
    const double h = view()->bounds().height();
    // The strip starts at y 20, so it ends at headerHeight(): for 200 the panel is 180 high and
    // spans 20 to 200.
    const double panel = headerHeight() - 20;
    auto root = player->view();
    auto& app = pf::ui::Application::shared();
    auto place = [](pf::ui::View* overlay, pf::ui::Point at) {
        if (overlay) overlay->setCenter(at);
    };
    auto widen = [](pf::ui::View& bar, double width) {
        Rect frame = bar.frame();
        frame.size.width = width;
        bar.setFrame(frame);
    };
    if (isMiniShowMode) {
        player->setPortraitDisplayMode(true);
        root->setTransform(getTransfrom(pf::ui::InterfaceOrientation::Portrait));
        root->setFrame({0, 20, w, panel});
        player->movieView->setFrame({0, 0, w, panel});
        player->lectureView->setFrame(player->movieView->frame());
        player->lectureView->setHidden(true);
        widen(*player->headerView, w);
        widen(*player->bottomView, w);
        Rect bottom = player->bottomView->frame();
        // The bar reaches 5 points below the panel: with a panel of 180 and a bar 40 high, y is
        // 145 and the bar ends at 185.
        bottom.origin.y = panel - bottom.height() + 5;
        player->bottomView->setFrame(bottom);
        for (pf::ui::View* overlay : std::initializer_list<pf::ui::View*>{
                 player->midPlayBtn.get(), player->bufferView.get(), player->tipsView.get(), player->forwardView.get(),
                 player->portraitAlertView.get()})
            place(overlay, {w / 2, panel / 2});
        app.setStatusBarOrientation(pf::ui::InterfaceOrientation::Portrait);
        return;
    }
    player->setIsShowStateBar(false);
    // The rotation is taken off before the frame is set and applied again near the end, since a
    // frame given to a turned view does not describe its own width and height.
    root->setTransform(pf::ui::AffineTransform::identity());
    root->setFrame({0, 0, h, w});
    // The root is h wide and w high but centred on the page. On a page of 320 by 568 it is 568 by
    // 320 around (160, 284), and a quarter turn makes it cover the page.
    root->setCenter({w / 2, h / 2});
    player->setPortraitDisplayMode(false);
    widen(*player->headerView, h);
    widen(*player->bottomView, h);
    Rect bottom = player->bottomView->frame();
    bottom.origin.y = w - bottom.height();
    player->bottomView->setFrame(bottom);
    for (pf::ui::View* overlay : std::initializer_list<pf::ui::View*>{player->midPlayBtn.get(), player->bufferView.get(),
                                                                     player->tipsView.get(), player->forwardView.get()})
        place(overlay, {h / 2, w / 2});
    // Runs only when the player has both an image folder and entries in synFileArr, and while the
    // root is still unturned.
    if (!player->imgFileDir.empty() && !player->synFileArr.empty()) player->returnMutilScreen();
    root->setTransform(getTransfrom(pf::ui::InterfaceOrientation::LandscapeRight));
    app.setStatusBarOrientation(pf::ui::InterfaceOrientation::LandscapeRight);
    app.setStatusBarHidden(true);
}
