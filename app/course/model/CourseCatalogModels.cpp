/*
 * Fetches a course's chapters and the learner's states, turns the answers into typed records and
 * keeps both lists in the object store. Each model follows the same path: a send cancels the
 * unfinished one before it, onApiRoutine accepts a success of its own routine, and saveCache and
 * loadCache move the list under a key made from class, account and course. The catalogue also
 * passes its resources on to the document store. Cache keys and document store entries use the
 * member courseId, so it has to be set before an answer or a cache call.
 */
#include "app/course/model/CourseCatalogModels.h"

#include "app/account/ZAVIRO.h"
#include "app/reader/model/DocumentSaveData.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/model/TokenRequest.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Url.h"
#include "platform/framework/ObjectStore.h"

namespace {

const pf::fw::TextRef kCatalogAnswer("CourseCatalogAllResponse");
const pf::fw::TextRef kStatesAnswer("CourseUserCataloglistResponse");

// The type name is part of the key so that the two lists of one course do not overwrite each
// other; the account keeps learners on one device apart.
std::string courseKey(const char* typeName, std::int64_t course) {
    return pf::md5Upper(pf::format("%@&%@&%lld", std::string(typeName), lastLoginAccountText(),
                                   static_cast<long long>(course)));
}

// The model holds its routine weakly, so it may be gone already; then, or when it has finished,
// there is nothing to cancel.
void cancelUnfinished(const std::weak_ptr<ApiRoutine>& sent) {
    if (auto routine = sent.lock(); routine && !routine->isFinished()) routine->cancel();
}

// The answer's lines: "<Model>.ApiRoutine.succeed  >  <class>" or its failed form.
void logAnswer(const BaseModel& model, const ApiRoutine& routine) { logModelAnswer(typeid(model), routine); }

// Elements that are not of the wanted class are skipped, and a missing list gives an empty one.
template <class Record>
std::vector<std::shared_ptr<Record>> recordsOf(const std::optional<pf::fw::ObjectList>& list) {
    std::vector<std::shared_ptr<Record>> records;
    if (!list) return records;
    for (const auto& element : *list)
        if (auto record = element.as<Record>()) records.push_back(record);
    return records;
}

// Nothing stored under the key gives an empty list, so callers cannot tell that from a stored list
// without entries.
template <class Record>
std::vector<std::shared_ptr<Record>> loadRecords(const std::string& key) {
    std::vector<std::shared_ptr<Record>> records;
    if (auto stored = pf::fw::ObjectStore::shared().loadList(Record::staticClass(), key))
        for (const auto& entry : *stored)
            if (auto record = std::dynamic_pointer_cast<Record>(entry)) records.push_back(record);
    return records;
}

template <class Record>
void saveRecords(const std::vector<std::shared_ptr<Record>>& records, const std::string& key) {
    pf::fw::ObjectStore::shared().saveList(Record::staticClass(),
                                           std::vector<pf::fw::ActiveObjectPtr>(records.begin(), records.end()), key);
}

void appendJson(pf::ValueList& into, const std::optional<pf::fw::ObjectList>& list) {
    if (!list) return;
    for (const auto& element : *list) into.push_back(element.toJson());
}

// Reads the sub-chapter's raw JSON. A child without JSON, without "Resources" or with something
// other than a list there adds nothing.
void appendResourcesOf(pf::ValueList& into, const pf::fw::Object& child) {
    const pf::Value* json = child.value();
    const pf::Value* resources = json ? json->get("Resources") : nullptr;
    if (const pf::ValueList* list = resources ? resources->listValue() : nullptr)
        into.insert(into.end(), list->begin(), list->end());
}

// One list per chapter: its own resources, then those of each sub-chapter in order.
void handResourcesToDocumentStore(const std::vector<std::shared_ptr<CourseCatalogAllEntity>>& chapters,
                                  std::int64_t course) {
    // A chapter with resource a and sub-chapters holding b, c and d is saved as a, b, c, d.
    // Resources nested below the sub-chapters are not collected, and a chapter without any still
    // saves an empty list.
    for (const auto& chapter : chapters) {
        pf::ValueList resources;
        appendJson(resources, chapter->Resources);
        if (chapter->Children)
            for (const auto& child : *chapter->Children) appendResourcesOf(resources, child);
        // Chapters without an id are saved under the text "(null)".
        DocumentSaveData::saveResources(resources, std::to_string(course),
                                        chapter->CatalogId ? std::to_string(*chapter->CatalogId) : std::string("(null)"));
    }
}

}  // namespace

// ---- catalogue ----

void CourseCatalogAllModel::load() {
    // The answer is read as this class; onApiRoutine casts to it and would find no chapters with
    // another.
    entityClassLevel1 = kCatalogAnswer;
    SinglePageModel::load();
}

void CourseCatalogAllModel::getCourseCatalogall(std::int64_t course) {
    // Keeps a slower earlier request from answering after the new one and replacing its chapters.
    cancelUnfinished(sent_);
    ZTLOG("%@ sending catalogue of course %lld", modelClassName(typeid(*this)), static_cast<long long>(course));
    // The argument only shapes the address. The answer is filed under courseId, so the two must
    // name the same course, as they do through firstPage.
    sent_ = sendWithAccessToken(*this, projectPath(pf::format("%lld/course/catalogall", static_cast<long long>(course))),
                                {{"videoType", pf::Value("1")},
                                 {"videoQuality", pf::Value("1")},
                                 {"documentType", pf::Value("1")},
                                 {"depth", pf::Value("3")}},
                                false);
}

void CourseCatalogAllModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    logAnswer(*this, routine);
    // Failures and intermediate states leave the chapters as they were, for instance those read
    // from the cache.
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto answer = std::dynamic_pointer_cast<CourseCatalogAllResponse>(routine.respone);
    // A success whose answer has no Data empties the list.
    courseCatalogArray = recordsOf<CourseCatalogAllEntity>(answer ? answer->Data : std::nullopt);
    handResourcesToDocumentStore(courseCatalogArray, courseId);
}

std::string CourseCatalogAllModel::getCacheKey() const { return courseKey("CourseCatalogAllModel", courseId); }

void CourseCatalogAllModel::saveCache() { saveRecords(courseCatalogArray, getCacheKey()); }

void CourseCatalogAllModel::loadCache() { courseCatalogArray = loadRecords<CourseCatalogAllEntity>(getCacheKey()); }

// ---- learner's states ----

void CourseUserCataloglistModel::load() {
    entityClassLevel1 = kStatesAnswer;
    SinglePageModel::load();
}

std::string CourseUserCataloglistModel::catalogIdsQuery(const std::vector<std::int64_t>& catalogIds) {
    std::string query;
    // Each pair is put in front of the text so far: ids 3, 5, 7 give
    // "&catalogIds=7&catalogIds=5&catalogIds=3". No ids give an empty text.
    for (std::int64_t id : catalogIds) query = pf::format("&catalogIds=%lld", static_cast<long long>(id)) + query;
    return query;
}

void CourseUserCataloglistModel::getUserCataloglist(const std::vector<std::int64_t>& catalogIds) {
    cancelUnfinished(sent_);
    // Only the collecting list is emptied here; the public one keeps the old states until a
    // success replaces them.
    received_.clear();
    const std::string tail = pf::format("%lld/course/usercataloglist", static_cast<long long>(courseId));
    const std::string ids = catalogIdsQuery(catalogIds);
    // Logs the address with the token's value left blank, which is why it is put together apart
    // from the one sent.
    ZTLOG("%@ sending %@", modelClassName(typeid(*this)), projectPath(tail) + "?accessToken=" + ids);
    const auto token = ZAVIRO::accessToken();
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    // Encoding keeps a character such as "&" or "+" in the token from breaking the query. The id
    // pairs are added as they are, since their "&" and "=" must stay separators. A missing token
    // is sent as an empty value.
    routine->send_url(projectPath(tail) + "?accessToken=" + pf::percentEncode(token.value_or("")) + ids,
                      entityClassLevel1);
    sent_ = routine;
}

void CourseUserCataloglistModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto answer = std::dynamic_pointer_cast<CourseUserCataloglistResponse>(routine.respone);
    // Records are added to those received since the last send, and the whole collection is then
    // copied to the public list.
    for (const auto& record : recordsOf<CourseUserCataloglistEntity>(answer ? answer->Data : std::nullopt))
        received_.push_back(record);
    courseUserCataloglistArray = received_;
}

std::string CourseUserCataloglistModel::getCacheKey() const {
    return courseKey("CourseUserCataloglistModel", courseId);
}

void CourseUserCataloglistModel::saveCache() { saveRecords(courseUserCataloglistArray, getCacheKey()); }

// Fills the public list and leaves received_ alone, so cached states never mix with those of an
// answer.
void CourseUserCataloglistModel::loadCache() {
    courseUserCataloglistArray = loadRecords<CourseUserCataloglistEntity>(getCacheKey());
}
