/*
 * Fetches questions by id in batches and gathers the answers into one list. firstPage sends the
 * batches without waiting between them and notes each routine in awaited_; onApiRoutine strikes a
 * routine off when it ends, adds its questions and calls saveCache. Questions are added as answers
 * arrive, so their order may differ from that of qIds.
 */
#include "app/question/exercise/GetQuestionModel.h"

#include <algorithm>

#include "app/question/exercise/ExerciseRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/UserDefaults.h"

const pf::fw::TextRef& GetQuestionModel::kResponseClass() {
    static const pf::fw::TextRef name("GetQuestionRespone");
    return name;
}

void GetQuestionModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void GetQuestionModel::firstPage() {
    questionsDataArray.clear();
    // Forgetting the routines of an earlier loading makes their late answers find no match in
    // onApiRoutine.
    awaited_.clear();
    incomplete_ = false;
    // 250 ids make the ranges 0 to 100, 100 to 200 and 200 to 250, the end excluded. An empty qIds
    // sends nothing.
    for (std::size_t first = 0; first < qIds.size(); first += kBatchSize) {
        const auto end = qIds.begin() + static_cast<std::ptrdiff_t>(std::min(qIds.size(), first + kBatchSize));
        sendBatch(std::vector<std::string>(qIds.begin() + static_cast<std::ptrdiff_t>(first), end));
    }
}

void GetQuestionModel::sendBatch(const std::vector<std::string>& ids) {
    exercise::QueryPairs query{{"accessToken", exercise::accessToken()}};
    // The name is repeated for each id, so 7 and 9 become "qIds=7&qIds=9".
    for (const auto& id : ids) query.emplace_back("qIds", id);
    const std::string path = exercise::withQuery(exercise::coursePath(courseId, "exercise/questionlist"), query);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    // Noted before sending, so that an answer finds its routine here however early it comes.
    awaited_.push_back(routine);
    exercise::logSending(*this, path);
    routine->send_url(path, entityClassLevel1);
}

void GetQuestionModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    const auto state = routine.state();
    // Sending is not an end state, so the routine stays awaited.
    if (state == pf::fw::MessageState::Sending) return;
    auto own = std::find_if(awaited_.begin(), awaited_.end(), [&](const auto& r) { return r.get() == &routine; });
    // An answer of an earlier loading of this model adds nothing to the current one.
    if (own == awaited_.end()) return;
    awaited_.erase(own);
    if (state != pf::fw::MessageState::Succeeded) {
        // Stays set until the next firstPage, so later batches still add their questions but are
        // not cached.
        incomplete_ = true;
        return;
    }
    auto envelope = std::dynamic_pointer_cast<GetQuestionRespone>(routine.respone);
    questionArr.clear();
    if (envelope && envelope->Data) {
        for (const auto& element : *envelope->Data) {
            pf::Value json = element.toJson();
            questionArr.push_back(json);
            // A map that yields no question is left out of the parsed list, though it stays in
            // questionArr.
            if (auto question = CQuestion::objectWithDictionary(&json)) questionsDataArray.push_back(question);
        }
    }
    saveCache();
}

std::string GetQuestionModel::getCacheKey() const {
    pf::ValueList ids(qIds.begin(), qIds.end());
    return pf::md5Upper("GetQuestionModel&" + lastLoginAccountText() + "&" + pf::Value(std::move(ids)).description());
}

void GetQuestionModel::saveCache() {
    // With no loading begun both conditions are clear, so questions set by a caller can be saved
    // directly.
    if (!awaited_.empty() || incomplete_) return;
    pf::UserDefaults::standard().set(getCacheKey(), pf::Value(pf::archivedList(questionsDataArray)));
}

void GetQuestionModel::loadCache() {
    auto data = pf::UserDefaults::standard().data(getCacheKey());
    // Missing data and data that cannot be unarchived both end in an empty list, which replaces
    // the questions held before.
    auto questions = data ? pf::unarchiveList<CQuestion>(*data) : std::nullopt;
    questionsDataArray = questions ? std::move(*questions) : std::vector<std::shared_ptr<CQuestion>>();
}

PF_DEFINE_CLASS(GetQuestionRespone)
