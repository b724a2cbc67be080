/*
 * Fetches a learner's best result and merges it into a cached copy. load prepares an empty record
 * and the response class, firstPage sends the request, and onApiRoutine combines the reply with
 * the stored record before saving it. The ids must stay the same from request to reply, because
 * the cache key is built from unitResourceId each time.
 */
#include "app/question/exercise/BestResultModel.h"

#include "app/question/exercise/ExerciseRequest.h"
#include "app/service/model/ModelSupport.h"
#include "platform/framework/ObjectStore.h"

namespace {

// A server count below the cached one takes the cached value; a missing one counts as 0.
void keepLarger(std::optional<std::int64_t>& server, const std::optional<std::int64_t>& cached) {
    // Server 4 with cached 7 becomes 7, and a missing server count with cached 3 becomes 3. Equal
    // counts, or no cached one, leave the server's value as it is.
    if (cached && server.value_or(0) < *cached) server = cached;
}

}  // namespace

const pf::fw::TextRef& BestResultModel::kResponseClass() {
    static const pf::fw::TextRef name("BestResultResponse");
    return name;
}

void BestResultModel::load() {
    bestResultData = std::make_shared<BestResultEntity>();
    SinglePageModel::load();
    entityClassLevel1 = kResponseClass();
}

void BestResultModel::firstPage() {
    exercise::sendForm(*this, courseId, "exercise/getbestresult",
                       {{"exerciseType", numberValue(exerciseType)}, {"unitResourceId", numberValue(unitResourceId)}});
}

void BestResultModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    // Replaces the record in memory with the stored one, or with null if none is kept, so counts
    // set but not saved don't enter the merge. A reply without Data leaves this cached record in
    // place.
    loadCache();
    auto envelope = std::dynamic_pointer_cast<BestResultResponse>(routine.respone);
    auto server = envelope ? envelope->Data : nullptr;
    if (!server) return;
    if (bestResultData) {
        keepLarger(server->CorrectCount, bestResultData->CorrectCount);
        keepLarger(server->DoneCount, bestResultData->DoneCount);
    }
    bestResultData = server;
    saveCache();
}

std::string BestResultModel::getCacheKey() const {
    return exercise::accountUnitKey("BestResultModel", unitResourceId);
}

void BestResultModel::saveCache() {
    if (bestResultData) pf::fw::ObjectStore::shared().save(*bestResultData, getCacheKey());
}

void BestResultModel::loadCache() {
    bestResultData = pf::fw::ObjectStore::shared().load<BestResultEntity>(getCacheKey());
}

PF_DEFINE_CLASS(BestResultEntity)
PF_DEFINE_CLASS(BestResultResponse)
