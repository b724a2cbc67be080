#include "app/reader/model/DocumentModels.h"

#include "app/reader/model/DocumentRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/framework/ObjectStore.h"

namespace {

const pf::fw::TextRef kUrlAnswer("GetDocumentUrlRespone");
const pf::fw::TextRef kStatAnswer("SaveDocumentStatRespone");
const pf::fw::TextRef kSecondAnswer("CDocumentSecondDataRespone");
constexpr std::int64_t kTerminalType = 2;

template <class Envelope>
std::shared_ptr<Envelope> envelopeOf(const ApiRoutine& routine) {
    return std::dynamic_pointer_cast<Envelope>(routine.respone);
}

}  // namespace

// ---- addresses ----

void GetDocumentUrlModel::load() {
    entityClassLevel1 = kUrlAnswer;
    SinglePageModel::load();
}

void GetDocumentUrlModel::firstPage() {
    document::send(*this, document::coursePath(courseId, "document/getdocumenturls"),
                   {{"documentId", numberValue(documentId)}});
}

void GetDocumentUrlModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    document::logRoutine(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    routine.request->addParam(pf::Value(isGetVideodDocumentRequest), "isGetVideodDocumentRequest");
    routine.request->addParam(pf::Value(isDownloadTaskRequest), "isDownloadTaskRequest");
    auto answer = envelopeOf<GetDocumentUrlRespone>(routine);
    documentData = answer && answer->Data ? answer->Data : std::make_shared<CDocumentData>();
    documentData->documentId = documentId;
    documentData->courseId = courseId;
    documentData->catalogId = catalogId;
    documentData->videoPlayInfo = videoPlayInfo;
}

std::string GetDocumentUrlModel::getCacheKey() const {
    return document::accountKey("GetDocumentUrlModel", documentId.value_or(0));
}

void GetDocumentUrlModel::saveCache() {
    if (documentData) pf::fw::ObjectStore::shared().save(*documentData, getCacheKey());
}

void GetDocumentUrlModel::loadCache() {
    if (auto stored = pf::fw::ObjectStore::shared().load<CDocumentData>(getCacheKey())) documentData = stored;
}

void GetDocumentUrlModel::clearCache() { pf::fw::ObjectStore::shared().remove(CDocumentData::staticClass(), getCacheKey()); }

// ---- last page ----

void GetLastViewPageModel::load() {
    PrjDataModel::load();
    setResultClass1(&PrjDataLevel1A::staticClass());
    setResultClass2(&GetLastViewPageInfo::staticClass());
}

void GetLastViewPageModel::requestApi() {
    if (mpApi) mpApi->addParam_key("documentId", numberValue(documentId));
    postWithUrl(document::coursePath(courseId, "document/getlastviewpage"));
}

std::shared_ptr<GetLastViewPageInfo> GetLastViewPageModel::info() const {
    return resultArray.empty() ? nullptr : std::dynamic_pointer_cast<GetLastViewPageInfo>(resultArray.front());
}

// ---- reading report ----

void SaveDocumentStatModel::load() {
    entityClassLevel1 = kStatAnswer;
    SinglePageModel::load();
}

void SaveDocumentStatModel::firstPage() {
    track(document::send(*this, document::coursePath(courseId, "document/documentstat"),
                         {{"documentId", numberValue(documentId)},
                          {"seconds", numberValue(studySecond)},
                          {"duration", numberValue(studySecond)},
                          {"currentPage", numberValue(currentPage)},
                          {"terminalType", pf::Value(kTerminalType)},
                          {"taskId", textValue(taskId)}},
                         false));
}

void SaveDocumentStatModel::onApiRoutine(ApiRoutine& routine) {
    if (queueIfCancelled(routine)) return;
    if (!isOwnRoutine(routine)) return;
    document::logRoutine(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto answer = envelopeOf<SaveDocumentStatRespone>(routine);
    if (answer && answer->Data) documentStatData = answer->Data;
}

// ---- document seconds ----

void CDocumentSecondModel::load() {
    entityClassLevel1 = kSecondAnswer;
    SinglePageModel::load();
}

void CDocumentSecondModel::GetSecondInfo() {
    document::send(*this, document::coursePath(courseId, "course/userdocument"),
                   {{"documentId", numberValue(documentId)}});
}

void CDocumentSecondModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    document::logRoutine(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto answer = envelopeOf<CDocumentSecondDataRespone>(routine);
    if (answer && answer->Data) SecondData = answer->Data;
}

std::string CDocumentSecondModel::getCacheKey() const {
    return document::accountKey("CDocumentSecondModel", documentId.value_or(0));
}

void CDocumentSecondModel::saveCache() {
    if (SecondData) pf::fw::ObjectStore::shared().save(*SecondData, getCacheKey());
}

void CDocumentSecondModel::loadCache() {
    if (auto stored = pf::fw::ObjectStore::shared().load<CDocumentSecondData>(getCacheKey())) SecondData = stored;
}

void CDocumentSecondModel::clearCache() {
    pf::fw::ObjectStore::shared().remove(CDocumentSecondData::staticClass(), getCacheKey());
}
