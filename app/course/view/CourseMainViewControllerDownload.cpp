// The catalogue's download buttons: the visitor and network guards, pausing, starting or queueing
// an existing task, and the address requests whose answers become tasks of the download manager:
// a video with its in-video questions and slide images, a document, or an exercise's questions.
#include "app/account/view/VisitConfig.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/download/model/QLDownloadManage.h"
#include "app/screen/controller/ZTUIAlertView.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/util/PubFunction.h"
#include "app/shell/CommonData.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/CachingImageView.h"

namespace {

// Keeps "no title" apart from an empty title: a missing key and a null value both give no text,
// while "" is returned as it is.
std::optional<std::string> textAt(const pf::Value& dict, const char* key) {
    const pf::Value* value = dict.get(key);
    if (!value || value->isNull()) return std::nullopt;
    return value->toText();
}

std::int64_t integerAt(const std::optional<pf::Value>& dict, const char* key) {
    const pf::Value* value = dict ? dict->get(key) : nullptr;
    // A missing dictionary and a missing key both give 0, so callers may pass on a request that
    // has no details.
    return value ? value->toInt() : 0;
}

}  // namespace

// Handles a press on a download button. The details of the press are stored in members before the
// network is looked at, because an alert may come in between and alertView_clickedButtonAtIndex
// then rebuilds the download from those members. Moving the guards above the assignments would
// make the alert download an earlier press.
void CourseMainViewController::download(std::int64_t id, std::int64_t type, const pf::Value& dict) {
    if (VisitConfig::sharedInstance().isVisit()) return VisitConfig::sharedInstance().showAlertView(alertDelegate());
    resTitle = textAt(dict, "Title");
    catalogId = integerAt(dict, "CatalogId");
    const pf::Value* size = dict.get("Size");
    resSize = size && !size->isNull() ? std::optional<double>(size->toDouble()) : std::nullopt;
    catalogTitle = textAt(dict, "CatalogTitle");
    resType = type;
    resourceId = std::to_string(id);

    auto& manager = QLDownloadManage::sharedInstance();
    auto task = manager.getDownloadInfo_KeyWithUerId(*resourceId);
    // A task in any state but 3 is settled here without looking at the network: 1 is paused, 0 is
    // resumed, and other states are left alone. A task in state 3 goes on to the guards below like
    // a new download.
    if (task && task->status != 3) {
        if (task->status == 1) manager.pauseDownloadTask_Key(task->key);
        else if (task->status == 0) manager.resumeDownloadTask_Key(task->key);
        return;
    }
    // With network status 2 the download goes ahead without an alert. An existing task is put back
    // in the queue by its key, so its address is not requested again.
    if (PubFunction::currentNetworkStatus() == 2) {
        if (task) return manager.waitDownloadTaskWithKey(task->key);
        return downloadResource(id, type, dict);
    }
    // The remaining cases run from strictest to mildest: no connection stops the download, data
    // network type 1 has its own alert, a learner who already allowed all networks gets a notice,
    // and the others get the alert of has3G4GAlertView.
    if (!PubFunction::isConnectNetWork()) return noNetShow();
    if (PubFunction::dataNetworkTypeFromStatusBar() == 1) return show2GdownlaodAlertView();
    if (CommonData::sharedInstance().isDownloadInAllNetwork()) return showDataNoticeAlertView();
    has3G4GAlertView();
}

void CourseMainViewController::showDataNoticeAlertView() {
    auto alert = pf::ui::make<ZTUIAlertView>(std::string("温馨提示"),
                                             std::string("使用2G/3G/4G网络播放和下载，会消耗流量建议使用Wi-Fi网络播放和下载"),
                                             alertDelegate(), std::string("我知道了"),
                                             std::vector<std::optional<std::string>>{});
    // The tag is how alertView_clickedButtonAtIndex recognises this alert. Its single button has
    // index 0, and pressing it starts the download.
    alert->setTag(kDataNoticeTag);
    alert->show();
}

// Sends the request whose answer becomes a download task: type 1 is a video, 2 a document, and
// other types are treated as exercises. It is reached straight from a press or later from an
// alert.
void CourseMainViewController::downloadResource(std::int64_t id, std::int64_t type, const std::optional<pf::Value>& dict) {
    resTitle = dict ? textAt(*dict, "Title") : std::nullopt;
    catalogId = integerAt(dict, "CatalogId");
    if (type == 1) {
        auto model = getVideoModel(id, resTitle.value_or(""), true);
        // The request is stored before it is sent. The list keeps it alive, and for documents it
        // is where requestedTitle finds the title when the answer comes.
        downloadResourseModelArray.push_back(model);
        return model->firstPage();
    }
    if (type == 2) {
        auto model = getDocumentUrlModel(id, resTitle.value_or(""), true);
        downloadResourseModelArray.push_back(model);
        return model->firstPage();
    }
    // The status request has no field filled with the exercise's title, so the title waits here
    // under the resource id until the status answer passes it to the start request.
    exerciseDownloadTitles[id] = resTitle;
    downloadResourseModelArray.push_back(requestExerciseStatus(id, type, true));
}

std::shared_ptr<GetVideoQuestionModel> CourseMainViewController::getVideoQuestion(const std::string& questionId) {
    auto model = pf::fw::Model::modelWithObserver<GetVideoQuestionModel>(std::static_pointer_cast<pf::fw::Responder>(self()));
    model->courseId = entity ? entity->CourseId : std::nullopt;
    model->qIds = questionId;
    return model;
}

// Turns a video's address answer into a task, then requests what belongs to the video: its
// in-video questions and, if a document is linked, its slide images. Without an address none of
// this happens.
void CourseMainViewController::videoDownloadAnswered(CVideoData& video) {
    const auto addresses = video.getDownloadUrlArr();
    if (addresses.empty()) {
        presentFailureTips("获取视频地址失败");
        closeLoadingPreview();
        return closeLoading();
    }
    QLDownloadManage::sharedInstance().addDownloadTask_KeyWithUerId(
        std::to_string(video.videoId.value_or(0)), addresses, entity ? entity->CourseTitle.value_or("") : "",
        video.videoTitle.value_or(""), 1);
    std::weak_ptr<pf::ui::ViewController> weak = shared_from_this();
    pf::dispatchAfter(kCatalogueReloadSeconds, [weak, this] {
        // The weak pointer is tested before this is touched, since the page may have been
        // destroyed during the delay.
        if (!weak.lock()) return;
        ZTLOG("%@ reloads its catalogue for a new download", className());
        tableViewCourseMain->reloadData();
    });
    const pf::Value info = video.getVideoPlayInfo();
    if (const pf::Value* points = info.get("questionInfoArr"); points && points->isList())
        for (const auto& id : GetVideoQuestionModel::uncachedQuestionIds(*points->listValue())) {
            auto question = getVideoQuestion(id);
            downloadResourseModelArray.push_back(question);
            question->firstPage();
        }
    // A missing link counts as 0, so a video without a linked document ends here.
    if (video.LinkDocument.value_or(0) < 1) return;
    documentUrlModel = getDocumentUrlModel(*video.LinkDocument, video.videoTitle.value_or(""), true);
    // Both flags are now set, which is the combination getDocumentUrlApi sends to
    // slideImagesAnswered. The play information travels with the request because it holds the page
    // numbers needed to name the images. Keeping the model in documentUrlModel lets
    // closeBtnPressAction cancel it.
    documentUrlModel->isGetVideodDocumentRequest = true;
    documentUrlModel->videoPlayInfo = pf::fw::Dictionary(pf::fw::Object(info));
    documentUrlModel->firstPage();
}

void CourseMainViewController::slideImagesAnswered(const CDocumentData& documentData) {
    const auto folders = documentData.getDocumentUrlArrWithType("image");
    if (folders.empty() || folders.front().empty()) return;
    std::string folder = folders.front();
    // Folders come with or without a closing slash; "a/img" and "a/img/" both lead to
    // "a/img/3.jpg" for page 3.
    if (folder.back() != '/') folder += '/';
    const pf::Value info = documentData.videoPlayInfo ? documentData.videoPlayInfo->toJson() : pf::Value();
    const pf::Value* pages = info.get("synFileArr");
    if (!pages || !pages->isList()) return;
    for (const auto& page : *pages->listValue()) {
        const pf::Value* number = page.get("PageNumber");
        // The image view is a means of fetching: it has no size, is hidden and joins the page's
        // view just to load its slide through the image cache.
        auto image = pf::ui::make<pf::fw::CachingImageView>(pf::ui::Rect{});
        image->setHidden(true);
        view()->addSubview(image);
        image->GET(folder + pf::format("%d.jpg", static_cast<int>(number ? number->toInt() : 0)), true, nullptr);
    }
}
