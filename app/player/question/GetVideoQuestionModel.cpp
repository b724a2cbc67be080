/*
 * Fetches a question by its id, parses the first map of the answer and keeps it archived in the
 * user defaults under a hashed key. firstPage() sends the request, onApiRoutine() parses and
 * stores the answer, and loadCache() reads an entry back without the network. The id a request
 * carried travels with its answer, so overlapping requests do not store under each other's keys.
 */
#include "app/player/question/GetVideoQuestionModel.h"

#include "app/question/exercise/ExerciseRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/UserDefaults.h"

const pf::fw::TextRef& GetVideoQuestionModel::kResponseClass() {
    static const pf::fw::TextRef name("GetVideoQuestionRespone");
    return name;
}

void GetVideoQuestionModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void GetVideoQuestionModel::firstPage() {
    exercise::sendForm(*this, courseId, "video/videoquestionlist", {{"qIds", textValue(qIds)}});
}

void GetVideoQuestionModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<GetVideoQuestionRespone>(routine.respone);
    questionArr.clear();
    if (envelope && envelope->Data)
        for (const auto& element : *envelope->Data) questionArr.push_back(element.toJson());
    auto first = questionArr.empty() ? nullptr : CQuestion::objectWithDictionary(&questionArr.front());
    // A missing envelope, an empty list and a first map that yields no question all end here;
    // `question` and the cache keep what they had.
    if (!first) {
        routine.errorMsgCode = ApiRoutine::kNoDataCode;
        routine.errorMessage = "没有返回数据";
        routine.markState(pf::fw::MessageState::Failed);
        return;
    }
    question = first;
    // Must be set before saveCache(), which picks the id by it. If "7" is asked, then "8", and the
    // answer for "7" comes in while `qIds` is "8", the question is still stored under "7".
    fetched_ = {first, askedId(routine)};
    saveCache();
}

// Several requests may be under way: an answer belongs to the id its own request carried, not to
// the one asked for last.
std::optional<std::string> GetVideoQuestionModel::askedId(const ApiRoutine& routine) {
    const pf::Value* asked = routine.request->paramsValue().get("qIds");
    if (!asked || !asked->isText()) return std::nullopt;
    return asked->textOr();
}

std::string GetVideoQuestionModel::cacheKeyOf(const std::optional<std::string>& id) {
    // A missing id hashes the literal text "(null)", so reading and writing without an id still
    // meet at one key.
    return pf::md5Upper("GetVideoQuestionModel&" + id.value_or("(null)"));
}

std::string GetVideoQuestionModel::getCacheKey() const { return cacheKeyOf(qIds); }

void GetVideoQuestionModel::saveCache() {
    if (!question) return;
    // The pointers are compared, not the contents: a question loaded from the cache or set by a
    // caller goes under `qIds`.
    const auto& id = question == fetched_.question ? fetched_.id : qIds;
    pf::UserDefaults::standard().set(cacheKeyOf(id), pf::Value(pf::archivedData(*question)));
}

void GetVideoQuestionModel::loadCache() {
    auto data = pf::UserDefaults::standard().data(getCacheKey());
    // A miss sets `question` to null rather than leaving the previous one, which
    // uncachedQuestionIds() relies on.
    question = data ? pf::unarchive<CQuestion>(*data) : nullptr;
}

std::vector<std::string> GetVideoQuestionModel::uncachedQuestionIds(const pf::ValueList& questionPoints) {
    std::vector<std::string> missing;
    for (const auto& point : questionPoints) {
        const pf::Value* ids = point.get("QuestionIds");
        if (!ids || !ids->isList()) continue;
        for (const auto& id : *ids->listValue()) {
            // A fresh model without an observer does the lookup, so no request is sent. An id
            // listed twice and not cached is returned twice.
            auto probe = pf::fw::Model::modelWithObserver<GetVideoQuestionModel>(nullptr);
            probe->qIds = id.toText();
            probe->loadCache();
            if (!probe->question) missing.push_back(*probe->qIds);
        }
    }
    return missing;
}

PF_DEFINE_CLASS(GetVideoQuestionRespone)
