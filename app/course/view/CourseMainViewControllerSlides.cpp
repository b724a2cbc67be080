// The slides of a video: a video linked to a slide document is handed to the player only once the
// document's page address has arrived (or, for the device copy, has been read from the device),
// and its play information then names the folder of the page images.
#include "app/course/view/CourseMainViewController.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/util/PubFunction.h"

namespace {

// The first page address of the document, as the player's page folder.
void addPageFolder(pf::Value& info, const CDocumentData& document) {
    const std::vector<std::string> images = document.getDocumentUrlArrWithType("image");
    if (!images.empty()) info.set("imgFileDir", pf::Value(images.front()));
}

}  // namespace

void CourseMainViewController::requestVideoDocument(std::int64_t documentId, const pf::Value& info) {
    documentUrlModel = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(std::static_pointer_cast<pf::fw::Responder>(self()));
    documentUrlModel->courseId = entity ? entity->CourseId : std::nullopt;
    documentUrlModel->catalogId = catalogId;
    documentUrlModel->documentId = documentId;
    documentUrlModel->documentTitle = resTitle;
    documentUrlModel->isDownloadTaskRequest = false;
    documentUrlModel->isGetVideodDocumentRequest = true;
    documentUrlModel->videoPlayInfo = pf::fw::Dictionary(pf::fw::Object(info));
    documentUrlModel->firstPage();
}

// A success carries its purpose in its parameters; a failure is known by the page's own request.
bool CourseMainViewController::isVideoDocumentAnswer(const ApiRoutine& routine) const {
    if (routine.state() != pf::fw::MessageState::Succeeded)
        return documentUrlModel && documentUrlModel->isOwnRoutine(routine) &&
               documentUrlModel->isGetVideodDocumentRequest && !documentUrlModel->isDownloadTaskRequest;
    const pf::ValueObject& params = routine.request->params();
    const pf::Value* video = params.find("isGetVideodDocumentRequest");
    const pf::Value* download = params.find("isDownloadTaskRequest");
    return video && video->toBool() && !(download && download->toBool());
}

void CourseMainViewController::getVideoDocumentApi(ApiRoutine& routine) {
    if (routine.state() == pf::fw::MessageState::Failed) {
        // Without its slides the video is not played.
        closeLoadingPreview();
        presentFailureTips(PubFunction::isConnectNetWork() ? "获取文档地址失败" : "当前无网络连接，请检查网络后重试");
        return;
    }
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto answer = std::dynamic_pointer_cast<GetDocumentUrlRespone>(routine.respone);
    auto document = answer ? answer->Data : nullptr;
    if (!document) return;
    pf::Value info = document->videoPlayInfo ? document->videoPlayInfo->toJson() : pf::Value::object({});
    addPageFolder(info, *document);
    closeBtn->setHidden(true);
    playAfterPreview(info);
}

// The device copy's play information gets the page folder from the cached document record.
void CourseMainViewController::addCachedPageFolder(pf::Value& info, const CVideoData& video) {
    if (video.LinkDocument.value_or(0) < 1 || !video.LinkDocumentTimeSpan || video.LinkDocumentTimeSpan->empty()) return;
    auto cached = pf::fw::Model::modelWithObserver<GetDocumentUrlModel>(std::make_shared<pf::fw::Responder>());
    cached->documentId = video.LinkDocument;
    cached->loadCache();
    if (cached->documentData) addPageFolder(info, *cached->documentData);
}
