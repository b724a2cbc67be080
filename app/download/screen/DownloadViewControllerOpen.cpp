// Opening a finished download from the caches, without the network.
#include "app/download/model/QLDownloadManage.h"
#include "app/download/screen/DownloadViewController.h"
#include "app/player/model/GetVideoUrlModel.h"
#include "app/player/screen/VLCMovieViewCtrl.h"
#include "app/question/answer/prepare/AnswerPrepareViewController.h"
#include "app/question/answer/result/ScoreStatisticsViewController.h"
#include "app/question/answer/screen/AnswerViewController.h"
#include "app/question/exercise/BestResultModel.h"
#include "app/question/exercise/ExerciseStartModel.h"
#include "app/question/exercise/GetExerciseStatusModel.h"
#include "app/reader/model/DocumentModels.h"
#include "app/reader/view/DocumentViewController.h"
#include "app/reader/view/web/HtmlReadViewController.h"
#include "app/reader/view/web/ShowTXTDocumentViewController.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"

namespace {

// The resource id: the leading integer of the key, which stops at "**".
std::int64_t resourceId(const std::string& key) { return std::strtoll(key.c_str(), nullptr, 10); }

// Reads the document's record from the cache, or returns null when there is none. No observer is
// attached, so the result is taken from documentData right after loadCache. The id is the number
// that leads the key: "123**7" looks up 123, and a key without leading digits looks up 0.
std::shared_ptr<CDocumentData> cachedDocument(const std::string& key) {
    auto model = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(nullptr);
    model->documentId = resourceId(key);
    model->loadCache();
    return model->documentData;
}

}  // namespace

// Starts from the cached play info and puts the local file in as what is to be played. The cache
// must still hold the video's record: with the file present but no record, the user gets a tip and
// no player opens.
void DownloadViewController::getVideoCacheData(const QLDownloadInfo& task) {
    auto model = pf::fw::Model::modelWithObserver<GetVideoUrlModel>(nullptr);
    model->videoId = resourceId(task.key);
    model->loadCache();
    if (!model->videoData) return presentFailureTips("获取下载数据失败");
    // The configured quality labels the single local entry; 1 stands in when no quality has been
    // set.
    const std::int64_t quality = AppConfig::shareInstance().videoQuality().value_or(pf::Value(1)).toInt();
    pf::Value info = model->videoData->getVideoPlayInfo();
    // "Files" is a list of qualities, each with its own list of addresses. Here both lists have
    // exactly one element, so the local path is the one address offered.
    info.set("Files", pf::Value(pf::ValueList{pf::Value::object(
                          {{"Quality", pf::Value(quality)}, {"Urls", pf::Value(pf::ValueList{pf::Value(task.localPath)})}})}));
    const auto& video = *model->videoData;
    // Slides are looked up only when the video names a linked document and also has a non-empty
    // time span for it.
    if (video.LinkDocument.value_or(0) > 0 && video.LinkDocumentTimeSpan && !video.LinkDocumentTimeSpan->empty()) {
        auto slides = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(nullptr);
        slides->documentId = video.LinkDocument;
        slides->loadCache();
        auto pictures = slides->documentData ? slides->documentData->getDocumentUrlArrWithType("image") : std::vector<std::string>{};
        // The first image entry is what gets passed on. If the linked document is not cached or
        // has no images, the key is left alone and the video still plays.
        if (!pictures.empty()) info.set("imgFileDir", pf::Value(pictures.front()));
    }
    playVideo(info);
}

// Setting the play info has to come before the check, because the check looks at the lists the
// player holds afterwards. With neither an address nor a file in them, a tip is shown and the
// player is dropped without being presented.
void DownloadViewController::playVideo(const pf::Value& info) {
    auto player = VLCMovieViewCtrl::create();
    player->ShowType = 2;
    player->setPlayInfo(info);
    player->isFromDownloadCtrl = true;
    if (player->urlArr.empty() && player->fileArray.empty()) return presentFailureTips("未获取到可用视频地址！");
    presentViewController(player, true);
}

// The title and path come from the task, the course and catalogue ids from the cached record, with
// 0 for a missing id. "documentId" carries the whole key as text, including anything from "**" on,
// unlike the bare number used for the cache lookup.
void DownloadViewController::getDocumentCacheData(const QLDownloadInfo& task) {
    auto document = cachedDocument(task.key);
    if (!document) return presentFailureTips("获取下载数据失败");
    playDocument(pf::Value::object({{"fileTitle", pf::Value(task.script2)},
                                    {"documentId", pf::Value(task.key)},
                                    {"path", pf::Value(task.localPath)},
                                    {"courseId", pf::Value(document->courseId.value_or(0))},
                                    {"catalogId", pf::Value(document->catalogId.value_or(0))}}));
}

void DownloadViewController::playDocument(const pf::Value& info) { presentViewController(DocumentViewController::create(info), true); }

// A missing record gives a tip, but an empty local path returns silently before any reader is
// made. The ids are set before the push, while the file itself is loaded only after the delay.
void DownloadViewController::getHtmlCacheData(const QLDownloadInfo& task) {
    auto document = cachedDocument(task.key);
    if (!document) return presentFailureTips("文档加载失败，请重新下载");
    if (task.localPath.empty()) return;
    auto reader = HtmlReadViewController::init();
    reader->documentId = document->documentId.value_or(0);
    reader->catalogId = document->catalogId.value_or(0);
    reader->courseId = document->courseId.value_or(0);
    if (auto* navigation = navigationController()) navigation->pushViewController(reader, true);
    // The delayed call must not keep the reader alive: if the user has left and the reader is gone
    // by then, lock gives null and nothing is loaded.
    std::weak_ptr<HtmlReadViewController> weak = reader;
    // Copied because task is only a reference, which may no longer be valid when the delayed call
    // runs.
    const std::string path = task.localPath;
    pf::dispatchAfter(kHtmlLoadDelay, [weak, path] {
        if (auto opened = weak.lock()) opened->loadHtmlFile(path);
    });
}

// Unlike the HTML reader, this one gets its path as a field before the push, so no delayed load
// follows. The name shown comes from the cached record's SourceFileName, not from the task's
// script2.
void DownloadViewController::getTxtCacheData(const QLDownloadInfo& task) {
    auto document = cachedDocument(task.key);
    if (!document) return presentFailureTips("文档加载失败，请重新下载");
    auto reader = ShowTXTDocumentViewController::init();
    reader->txtUrl = task.localPath;
    reader->documentName = document->SourceFileName;
    reader->documentId = document->documentId.value_or(0);
    reader->catalogId = document->catalogId.value_or(0);
    reader->courseId = document->courseId.value_or(0);
    if (auto* navigation = navigationController()) navigation->pushViewController(reader, true);
}

// Exercises: the status and then the best result through the data centre (each from the cache
// without the network), then the preparation screen whatever came.

void DownloadViewController::getAnswerCacheDataAndStudy(const QLDownloadInfo& task) {
    // The manager is shared, and the later steps read the status, start data and best result from
    // it instead of from the callback's arguments.
    exerciseDataManager = QuestionDataCenterManager::sharedInstance();
    // Set before the request, so that a result delivered within the call itself still reaches this
    // screen.
    exerciseDataManager->setDelegate(self());
    auto status = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
    status->unitResourceId = resourceId(task.key);
    status->courseId = task.courseId;
    exerciseDataManager->requestExerciseDataType_withModel(QuestionDataCenterManager::Status, status);
}

// Moves the chain one step on: a Status result asks for the best result, a Best result opens the
// preparation screen, and other types are ignored.
void DownloadViewController::dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult&) {
    if (!exerciseDataManager) return;
    if (type == QuestionDataCenterManager::Status) {
        auto best = pf::fw::Model::modelWithObserver<BestResultModel>(nullptr);
        // Without a status record the request still goes out, with these three fields unset, so
        // the chain goes on to its next callback.
        if (auto record = exerciseDataManager->statusData()) {
            best->courseId = record->courseId;
            best->unitResourceId = record->unitResourceId;
            best->exerciseType = record->exerciseType;
        }
        // As the manager is shared, its delegate is claimed again before the second request
        // instead of being taken as still this screen.
        exerciseDataManager->setDelegate(self());
        exerciseDataManager->requestExerciseDataType_withModel(QuestionDataCenterManager::Best, best);
    } else if (type == QuestionDataCenterManager::Best) {
        pushAnswerPrepareViewCtrl();
    }
}

// A failure moves on just like a success, which is how an exercise opens offline: a failed Status
// still asks for Best, and a failed Best still opens the preparation screen.
void DownloadViewController::dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) {
    dataCenterManagerType_withSuccessResult(type, result);
}

// Gathers the screen's fields from four sources, each of which may be null on its own: the status
// request, its record, the download task and the best result. Missing ids and counts become 0,
// while the optional fields stay empty.
void DownloadViewController::pushAnswerPrepareViewCtrl() {
    if (!exerciseDataManager) return;
    auto statusModel = exerciseDataManager->getStatusModel;
    auto record = exerciseDataManager->statusData();
    // The id as plain decimal text, 123 giving "123", or empty text when the request or its id is
    // missing. It serves to find the task whose script2 becomes the title.
    const std::string unit = statusModel && statusModel->unitResourceId ? std::to_string(*statusModel->unitResourceId) : std::string();
    auto task = QLDownloadManage::sharedInstance().getDownloadInfo_KeyWithUerId(unit);
    auto prepare = AnswerPrepareViewController::create();
    prepare->catalogTitle = statusModel ? statusModel->catalogTitle : std::nullopt;
    prepare->answerTitle = task ? std::optional(task->script2) : std::nullopt;
    prepare->summary = exerciseDataManager->startData ? exerciseDataManager->startData->Summary : std::nullopt;
    prepare->courseId = record ? record->courseId.value_or(0) : 0;
    prepare->catalogId = record ? record->catalogId.value_or(0) : 0;
    prepare->unitResourceId = record ? record->unitResourceId : std::nullopt;
    prepare->exerciseType = record ? record->exerciseType : std::nullopt;
    prepare->exerciseStatus = record ? record->Status : std::nullopt;
    auto best = exerciseDataManager->bestResult;
    prepare->totoalCount = best ? best->TotalCount.value_or(0) : 0;
    prepare->rigntCount = best ? best->CorrectCount.value_or(0) : 0;
    prepare->doneCount = best ? best->DoneCount.value_or(0) : 0;
    if (auto* navigation = navigationController()) navigation->pushViewController(prepare, true);
}

// Acts on one command only; a notification without the key, or with another text, is ignored.
void DownloadViewController::answerViewNotification(const pf::Notification& notification) {
    const pf::Value* command = notification.userInfo.get("MsgCenter_Key");
    if (command && command->textOr() == "showScoreCtrl") pushScoreStatisticsViewCtrl();
}

// The ids come from the status request, not from the record it returned. Without a request the
// score screen is still presented, with its own initial ids.
void DownloadViewController::pushScoreStatisticsViewCtrl() {
    auto statusModel = exerciseDataManager ? exerciseDataManager->getStatusModel : nullptr;
    auto score = ScoreStatisticsViewController::create();
    if (statusModel) {
        score->courseId = statusModel->courseId.value_or(0);
        score->catalogId = statusModel->catalogId.value_or(0);
        score->resourceId = statusModel->unitResourceId.value_or(0);
        score->type = statusModel->exerciseType.value_or(0);
    }
    presentViewController(score, true);
}

// Goes straight to the answer screen from cached start data, without the status and best result
// steps. If nothing is cached, a tip asks for a new download and no screen is pushed.
void DownloadViewController::getExerciseCacheData_isStart(const QLDownloadInfo& task, bool isStart) {
    auto model = pf::fw::Model::modelWithObserver<ExerciseStartModel>(responderRef().lock());
    model->unitResourceId = resourceId(task.key);
    model->loadCache();
    // This screen observes the model just for the cache load; the result is then read directly, so
    // the observer is taken off on the success and the failure path alike.
    model->removeObserver(this);
    if (!model->exerciseStartData) return presentFailureTips("练习加载失败，请重新下载");
    // Must be written before getAnswerInfo builds the entry parameters below, so that they are
    // made from data that already has the caller's choice.
    model->exerciseStartData->isStart = isStart ? 1 : 0;
    auto answer = AnswerViewController::create();
    answer->isFromMiniLookBackScreen = false;
    answer->setEntryParameters(model->exerciseStartData->getAnswerInfo());
    if (auto* navigation = navigationController()) navigation->pushViewController(answer, true);
}
