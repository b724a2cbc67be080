/*
 * Runs exercise requests in two halves. The request half holds the model by its kind, observes it
 * where an answer is due, and updates or reports from the caches; the answer half, entered through
 * onApiRoutine, finds the held model by answer class and reports to the delegate. A model is held
 * before it sends, because an answer that matches no held model is ignored. startData ties this to
 * the offline queue: a start sets it, the answer-state store takes its keys from it, and replayed
 * saves and finishes take its serial id. load has to run first, as it makes the finish model and
 * registers the handler.
 */
#include "app/question/QuestionDataCenterManager.h"

#include <string_view>

#include "app/service/model/ModelSupport.h"
#include "app/service/offline/OfflineDataManage.h"
#include "app/service/offline/OfflineDataObject.h"
#include "app/service/util/PubFunction.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Singleton.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/ObjectStore.h"

namespace {

// Queued records are told apart by these class names. The first has to stay equal to the name in
// ExerciseStartModel::kResponseClass, or a replayed start would not be recognised.
constexpr std::string_view kStartRespone = "ExerciseStartRespone";
constexpr std::string_view kSaveAnswerRespone = "SaveAnswerRespone";
constexpr std::string_view kFinishRespone = "ExerciseFinishRespone";
constexpr std::string_view kSerialIdMark = "serialId=";

std::int64_t count(const std::optional<std::int64_t>& value) { return value.value_or(0); }

// Only three missing counts mean that nothing is kept. A stored 0 is a result: a pass with no
// right answers still counts as kept.
bool nothingKept(const ExerciseCounts& kept) { return !kept.TotalCount && !kept.DoneCount && !kept.CorrectCount; }

void copyCounts(ExerciseCounts& to, const ExerciseCounts& from) {
    to.TotalCount = from.TotalCount;
    to.DoneCount = from.DoneCount;
    to.CorrectCount = from.CorrectCount;
}

// A number, or a text that spells a whole number; nothing otherwise.
std::optional<std::int64_t> wholeNumber(const std::optional<pf::Value>& value) {
    if (!value) return std::nullopt;
    if (value->isInt() || value->isDouble()) return value->toInt();
    if (!value->isText()) return std::nullopt;
    const std::string& text = value->textOr();
    // stoll throws on text without a number and on one too large for the type; both end as
    // nothing. It also stops at the first foreign character, so the length is compared: "12" gives
    // 12, while "12a" uses 2 of 3 characters and gives nothing.
    try {
        std::size_t used = 0;
        std::int64_t number = std::stoll(text, &used);
        if (used == text.size()) return number;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

// The serial id as the last query value: percent-encoded, so it cannot add parameters of its own;
// "(null)" for none, as the path format prints it.
std::string serialQueryValue(const std::optional<std::string>& serial) {
    return serial ? pf::percentEncode(*serial) : std::string("(null)");
}

}  // namespace

std::shared_ptr<QuestionDataCenterManager> QuestionDataCenterManager::sharedInstance() {
    // The model is made without an observer, since outcomes leave through the delegate.
    return pf::sharedSingleton<QuestionDataCenterManager>(
        [] { return pf::fw::Model::modelWithObserver<QuestionDataCenterManager>(nullptr); });
}

void QuestionDataCenterManager::resetForTests() { pf::resetSingleton<QuestionDataCenterManager>(); }

void QuestionDataCenterManager::registerWithOfflineQueue() {
    // The queue gets a function, not an object, so the shared instance is looked up at each call
    // and an instance dropped by resetForTests is not kept alive here.
    OfflineDataManage::setExerciseRepairSource([] { return std::shared_ptr<OfflineExerciseRepair>(sharedInstance()); });
}

void QuestionDataCenterManager::loadCache(const std::optional<pf::Value>& unitResourceId) {
    // A temporary start model does the reading because the cache key is built from that class's
    // name, the account and the unit. A unit that is not a whole number leads to the key for no
    // unit.
    auto model = pf::fw::Model::modelWithObserver<ExerciseStartModel>(nullptr);
    model->unitResourceId = wholeNumber(unitResourceId);
    model->loadCache();
    if (model->exerciseStartData) startData = model->exerciseStartData;
}

void QuestionDataCenterManager::repairExerciseRequest(const OfflineDataObject& record, ApiRoutine& routine) {
    const std::string answerClass = record.resClassName.value_or("");
    if (answerClass == kStartRespone) {
        // Start data already held wins over the cache, so a replayed start does not replace the
        // attempt in progress.
        if (!startData) {
            const pf::ValueObject& params = routine.request->params();
            const pf::Value* unit = params.find("unitResourceId");
            loadCache(unit ? std::optional<pf::Value>(*unit) : std::nullopt);
        }
        return;
    }
    // With no current attempt there is no serial id to put in, and the queued request goes out as
    // it was recorded.
    if (!startData) return;
    if (answerClass == kSaveAnswerRespone && routine.requestUrl) {
        const std::string& path = *routine.requestUrl;
        std::size_t mark = path.find(kSerialIdMark);
        // Everything from the mark on is replaced, so serialId has to be the last query value:
        // "a?x=1&serialId=7" with the current id 9 becomes "a?x=1&serialId=9". A path without the
        // mark is left alone.
        if (mark != std::string::npos)
            routine.requestUrl = path.substr(0, mark) + "serialId=" + serialQueryValue(startData->SerialId);
    } else if (answerClass == kFinishRespone) {
        routine.request->addParam(startData->SerialId ? pf::Value(*startData->SerialId) : pf::Value(), "serialId");
    }
}

void QuestionDataCenterManager::takeExerciseSerialId(const ApiRoutine& routine) {
    if (routine.resClassName != kStartRespone) return;
    auto envelope = std::dynamic_pointer_cast<ExerciseStartRespone>(routine.respone);
    if (!envelope || !envelope->Data) return;
    // Start data already held keeps its paper and its other fields and takes over just the serial
    // id, so saves and finishes replayed after this carry the id of the replayed start.
    if (startData)
        startData->SerialId = envelope->Data->SerialId;
    else
        startData = envelope->Data;
}

bool passReplacesBest(const ExerciseCounts& kept, const ExerciseCounts& pass) {
    if (nothingKept(kept)) return true;
    // Missing counts are read as 0. With 10 questions and 6 right kept, a pass of 10 and 7
    // replaces them, but 10 and 6 does not, as a tie keeps the old result. Against a kept 10 and
    // 2, a pass of 8 and 8 loses as well, because 8 questions are fewer than 10.
    return count(pass.TotalCount) >= count(kept.TotalCount) && count(pass.CorrectCount) > count(kept.CorrectCount);
}

void QuestionDataCenterManager::load() {
    pf::fw::Model::load();
    // requestSave and onApiRoutine rely on this model being there from the start; requestSave uses
    // it without a null check.
    exerciseFinishModel = pf::fw::Model::modelWithObserver<ExerciseFinishModel>(nullptr);
    registerHandler(&QuestionDataCenterManager::onApiRoutine);
}

std::shared_ptr<ExerciseStatusData> QuestionDataCenterManager::statusData() const {
    return getStatusModel ? getStatusModel->exerciseStatusData : nullptr;
}

AnswerStateStore QuestionDataCenterManager::currentAttemptStore() const {
    // The store is built anew on each call, so its keys follow startData as soon as another
    // attempt becomes current. Without start data the entries belong to no unit and no serial id.
    return startData ? AnswerStateStore(startData->unitResourceId, startData->SerialId)
                     : AnswerStateStore(std::nullopt, std::nullopt);
}

std::string QuestionDataCenterManager::cacheKey(const std::optional<std::int64_t>& courseId,
                                                const std::optional<std::int64_t>& resourceId) {
    return pf::md5Upper("QuestionDataCenterManager&" + lastLoginAccountText() + "&" + AnswerStateStore::unitText(courseId) +
                        "&" + AnswerStateStore::unitText(resourceId));
}

std::string QuestionDataCenterManager::getCacheKey() const {
    return startData ? cacheKey(startData->courseId, startData->unitResourceId) : cacheKey(std::nullopt, std::nullopt);
}

void QuestionDataCenterManager::clearCache() {
    pf::UserDefaults::standard().remove(pf::fw::ObjectStore::storageKey("QuestionDataCenterManager"));
    pf::UserDefaults::standard().synchronize();
}

std::shared_ptr<QuestionDataCenterManager> QuestionDataCenterManager::loadCacheByCourse_resourse_delegate(
    const std::optional<std::int64_t>&, const std::optional<std::int64_t>&,
    const std::shared_ptr<QuestionDataCenterManagerDelegate>& receiver) {
    auto centre = pf::fw::Model::modelWithObserver<QuestionDataCenterManager>(nullptr);
    centre->setDelegate(receiver);
    return centre;
}

void QuestionDataCenterManager::observe(const std::shared_ptr<pf::fw::Model>& model) {
    // The observer list wants a shared pointer, while asResponder gives a weak one; if that no
    // longer resolves, the model is left unobserved.
    auto self = std::dynamic_pointer_cast<pf::fw::Responder>(asResponder().lock());
    if (self) model->addObserver(self);
}

void QuestionDataCenterManager::succeed(std::int64_t type, DataCenterResult result) {
    // The lock keeps the receiver alive during the call. If the screen has gone, the outcome is
    // dropped, though the caches have been updated by then.
    if (auto receiver = delegate.lock()) receiver->dataCenterManagerType_withSuccessResult(type, result);
}

void QuestionDataCenterManager::fail(std::int64_t type, DataCenterResult result) {
    if (auto receiver = delegate.lock()) receiver->dataCenterManagerType_withFailResult(type, result);
}

void QuestionDataCenterManager::requestExerciseDataType_withModel(std::int64_t type,
                                                                   const std::shared_ptr<pf::fw::Model>& model) {
    switch (type) {
    case Questions:
        if (auto m = std::dynamic_pointer_cast<GetQuestionModel>(model)) requestQuestions(m);
        break;
    case Save:
        if (auto m = std::dynamic_pointer_cast<SaveAnswerModel>(model)) requestSave(m);
        break;
    case Finish:
        if (auto m = std::dynamic_pointer_cast<ExerciseFinishModel>(model)) requestFinish(m);
        break;
    case Start:
        if (auto m = std::dynamic_pointer_cast<ExerciseStartModel>(model)) requestStart(m);
        break;
    case Status:
        if (auto m = std::dynamic_pointer_cast<GetExerciseStatusModel>(model)) requestStatus(m);
        break;
    // A redo takes the same model class as a start, so the type number alone separates the two.
    case Redo:
        if (auto m = std::dynamic_pointer_cast<ExerciseStartModel>(model)) requestRedo(m);
        break;
    case Best:
        if (auto m = std::dynamic_pointer_cast<BestResultModel>(model)) requestBest(m);
        break;
    default: break;
    }
}

void QuestionDataCenterManager::requestQuestions(const std::shared_ptr<GetQuestionModel>& model) {
    getQuestionModel = model;
    observe(model);
    model->loadCache();
    // Cached questions end the request here, even when online; the server is asked only when the
    // cache gave none.
    if (!model->questionsDataArray.empty()) {
        succeed(Questions);
    } else if (PubFunction::isConnectNetWork()) {
        model->firstPage();
    } else {
        fail(Questions);
    }
}

void QuestionDataCenterManager::requestSave(const std::shared_ptr<SaveAnswerModel>& model) {
    saveAnswerModel = model;
    observe(model);
    model->firstPage();
    // The finish record has to exist once answering has begun, because the answering screen fills
    // it in. An existing one is kept, so counts gathered so far survive the next save. Both
    // members then point to the same object.
    if (!exerciseFinishModel->exerciseFinishData) exerciseFinishModel->exerciseFinishData = std::make_shared<ExerciseFinishData>();
    exerciseFinishData = exerciseFinishModel->exerciseFinishData;
}

void QuestionDataCenterManager::keepBestOfFinish(const ExerciseFinishModel& model) {
    // The held best result is reused only for the same unit resource. For another unit a new model
    // is loaded from the cache, so the counts of two exercises are not compared with each other.
    if (!exerciseResultModel || exerciseResultModel->unitResourceId != model.unitResourceId) {
        exerciseResultModel = pf::fw::Model::modelWithObserver<BestResultModel>(nullptr);
        exerciseResultModel->courseId = model.courseId;
        exerciseResultModel->unitResourceId = model.unitResourceId;
        exerciseResultModel->loadCache();
    }
    // An empty record stands for "nothing kept", which makes passReplacesBest accept the first
    // pass whatever its counts are.
    if (!exerciseResultModel->bestResultData) exerciseResultModel->bestResultData = std::make_shared<BestResultEntity>();
    if (model.exerciseFinishData && passReplacesBest(*exerciseResultModel->bestResultData, *model.exerciseFinishData))
        copyCounts(*exerciseResultModel->bestResultData, *model.exerciseFinishData);
    exerciseResultModel->saveCache();
}

void QuestionDataCenterManager::requestFinish(const std::shared_ptr<ExerciseFinishModel>& model) {
    finishModel = model;
    observe(model);
    // The request is sent first, but nothing below waits for it: status, best result and the
    // reported success all come from the counts the model already holds.
    model->firstPage();
    // The status held may be another exercise's (the course page asks for any); never write into it.
    if (getStatusModel && getStatusModel->unitResourceId != model->unitResourceId) getStatusModel.reset();
    if (auto status = statusData(); status && model->exerciseFinishData) {
        status->CorrectCount = model->exerciseFinishData->CorrectCount;
        status->TotalCount = model->exerciseFinishData->TotalCount;
        status->DoneCount = model->exerciseFinishData->DoneCount;
        getStatusModel->saveCache();
    }
    keepBestOfFinish(*model);
    // Reached when no status was held or when the one of another exercise was dropped above. The
    // cached status of this exercise is loaded so that it can be marked; if there is none, no mark
    // is made.
    if (!getStatusModel) {
        getStatusModel = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        observe(getStatusModel);
        getStatusModel->courseId = model->courseId;
        getStatusModel->unitResourceId = model->unitResourceId;
        getStatusModel->loadCache();
    }
    if (auto status = statusData()) {
        // The status record gets 1 on a start, 2 on a finish and 3 on a redo.
        status->Status = 2;
        getStatusModel->saveCache();
    }
    // Success is reported before the server has answered. writeAnswered therefore stays silent
    // when the finish succeeds later, and speaks up only if it fails.
    succeed(Finish);
    model->saveBestScore();
}

void QuestionDataCenterManager::requestStart(const std::shared_ptr<ExerciseStartModel>& model) {
    exerciseStartModel = model;
    observe(model);
    // Kept aside because exerciseType on the model is overwritten with the mode further down, and
    // the request still needs the caller's value.
    const auto callerType = model->exerciseType;
    model->loadCache();
    if (!getStatusModel) {
        getStatusModel = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        observe(getStatusModel);
    }
    getStatusModel->unitResourceId = model->unitResourceId;
    getStatusModel->loadCache();
    // No status is cached for this unit, so a fresh model with an empty record takes the place of
    // the held one, which may still carry the course and type of another exercise.
    if (!getStatusModel->exerciseStatusData) {
        getStatusModel = pf::fw::Model::modelWithObserver<GetExerciseStatusModel>(nullptr);
        observe(getStatusModel);
        getStatusModel->courseId = model->courseId;
        getStatusModel->unitResourceId = model->unitResourceId;
        getStatusModel->exerciseType = callerType;
        getStatusModel->exerciseStatusData = std::make_shared<ExerciseStatusData>();
        getStatusModel->exerciseStatusData->exerciseType = callerType;
    }
    auto status = getStatusModel->exerciseStatusData;
    const bool starting = model->isStart.value_or(0) != 0;
    // The mode is 4 for a start and 6 otherwise. It goes on the start data, while the status
    // record keeps the exercise's own type.
    const std::int64_t displayMode = starting ? 4 : 6;
    if (starting) status->Status = 1;
    model->exerciseType = displayMode;
    status->courseId = model->courseId;
    status->catalogId = model->catalogId;
    status->unitResourceId = model->unitResourceId;
    getStatusModel->saveCache();
    if (model->exerciseStartData) {
        // Saved before the request goes out: if that fails, startAnswered reads this record back
        // from the cache and finds the mode and isStart of the present call, not those of an
        // earlier one.
        model->exerciseStartData->exerciseType = displayMode;
        model->exerciseStartData->isStart = model->isStart;
        model->saveCache();
    }
    // The server has to get the exercise's type, not the mode. With type 2 in the status record, a
    // start stores mode 4 in the cached start data but sends 2; without a type there, the caller's
    // is sent.
    model->exerciseType = status->exerciseType ? status->exerciseType : callerType;
    model->firstPage();
}

void QuestionDataCenterManager::requestStatus(const std::shared_ptr<GetExerciseStatusModel>& model) {
    getStatusModel = model;
    observe(model);
    model->loadCache();
    // When online, the cached record is not reported, as the server's answer will be; offline it
    // is the answer, given inside this call.
    if (PubFunction::isConnectNetWork()) {
        model->firstPage();
    } else if (model->exerciseStatusData) {
        succeed(Status, DataCenterResult{model, nullptr, std::nullopt});
    } else {
        fail(Status);
    }
}

void QuestionDataCenterManager::requestRedo(const std::shared_ptr<ExerciseStartModel>& model) {
    // A redo sends nothing and so is not observed: it works on the start data cached by an earlier
    // start and fails with code 100 when there is none.
    myReStartIncorrectModel = model;
    model->loadCache();
    // The mark goes on the status record in memory; this method does not write it to the cache.
    if (auto status = statusData()) status->Status = 3;
    if (model->exerciseStartData)
        succeed(Redo, DataCenterResult{nullptr, model->exerciseStartData, std::nullopt});
    else
        fail(Redo, error100());
}

void QuestionDataCenterManager::requestBest(const std::shared_ptr<BestResultModel>& model) {
    exerciseResultModel = model;
    observe(model);
    // The cached best is loaded without being reported; the outcome comes with the server's
    // answer. Until then keepBestOfFinish can compare with it if the unit is the same.
    model->loadCache();
    model->firstPage();
}

namespace {

// The held models are told apart by the answer class they declared.
bool answers(const std::shared_ptr<SinglePageModel>& model, const ApiRoutine& routine) {
    return model && model->isOwnRoutine(routine);
}

bool downloadFlag(const ApiRoutine& routine) {
    const pf::ValueObject& params = routine.request->params();
    const pf::Value* flag = params.find("isDownloadTaskRequest");
    return flag && flag->toBool();
}

}  // namespace

void QuestionDataCenterManager::onApiRoutine(ApiRoutine& routine) {
    const auto state = routine.state();
    // Intermediate states are passed over, so the handlers below can treat whatever is not a
    // failure as a success.
    if (state != pf::fw::MessageState::Succeeded && state != pf::fw::MessageState::Failed) return;
    if (answers(exerciseStartModel, routine)) {
        startAnswered(routine);
    } else if (answers(getStatusModel, routine)) {
        statusAnswered(routine);
    } else if (answers(saveAnswerModel, routine)) {
        writeAnswered(routine, Save);
    } else if (answers(exerciseFinishModel, routine)) {
        // The match uses the data centre's own finish model, held since load, although the request
        // was sent by the caller's model in finishModel. This works because matching goes by
        // answer class, not by object.
        writeAnswered(routine, Finish);
    } else if (answers(getQuestionModel, routine)) {
        if (state == pf::fw::MessageState::Succeeded)
            succeed(Questions);
        else
            fail(Questions, error100());
    } else if (answers(exerciseResultModel, routine)) {
        if (state == pf::fw::MessageState::Succeeded) {
            bestResult = exerciseResultModel->bestResultData;
            succeed(Best, DataCenterResult{nullptr, bestResult, std::nullopt});
        } else {
            fail(Best, error100());
        }
    }
}

void QuestionDataCenterManager::startAnswered(ApiRoutine& routine) {
    auto model = exerciseStartModel;
    if (routine.state() == pf::fw::MessageState::Failed) {
        // A failed start is queued for replay, and the learner goes on with the cached start data.
        // The delegate then sees a success, and an error only when nothing is cached.
        queue(routine);
        model->loadCache();
        if (!model->exerciseStartData) {
            fail(Start, error100());
            return;
        }
        startData = model->exerciseStartData;
        succeed(Start, DataCenterResult{model, nullptr, std::nullopt});
        return;
    }
    model->isDownloadTaskRequest = downloadFlag(routine);
    // An answer without Data leaves the model's record as it stands, and that record becomes
    // startData below.
    if (auto envelope = std::dynamic_pointer_cast<ExerciseStartRespone>(routine.respone); envelope && envelope->Data)
        model->exerciseStartData = envelope->Data;
    const bool starting = model->isStart.value_or(0) != 0;
    if (auto status = statusData(); status && starting) status->Status = 1;
    // The answer's record is a new object, so the mode that requestStart put on the cached one has
    // to be set again.
    if (model->exerciseStartData) model->exerciseStartData->exerciseType = starting ? 4 : 6;
    if (getStatusModel) getStatusModel->saveCache();
    startData = model->exerciseStartData;
    succeed(Start, DataCenterResult{model, nullptr, std::nullopt});
}

void QuestionDataCenterManager::statusAnswered(ApiRoutine& routine) {
    // A failed status is a failed read: unlike a start or a write it is not queued, and the held
    // record stays.
    if (routine.state() == pf::fw::MessageState::Failed) {
        fail(Status, error100());
        return;
    }
    auto model = getStatusModel;
    model->isDownloadTaskRequest = downloadFlag(routine);
    if (auto envelope = std::dynamic_pointer_cast<ExerciseStatusRespone>(routine.respone); envelope && envelope->Data) {
        model->exerciseStatusData = envelope->Data;
        // Model and record have to name the same unit before saving. requestFinish later compares
        // the model's unit with the finished one to decide whether this status may be written to.
        model->unitResourceId = envelope->Data->unitResourceId;
    }
    model->saveCache();
    succeed(Status, DataCenterResult{model, nullptr, std::nullopt});
}

// A save that fails while reachable may be tried again by the learner; one that fails offline,
// and every failed finish (the screen has already shown it as done), waits in the offline queue.
void QuestionDataCenterManager::writeAnswered(ApiRoutine& routine, std::int64_t type) {
    // A finish was already reported as done by requestFinish, so its success is not reported a
    // second time.
    if (routine.state() == pf::fw::MessageState::Succeeded) {
        if (type == Save) succeed(Save);
        return;
    }
    // Not queued, because the learner can repeat the save; the error tells the screen so. The
    // queued cases below fail without an error, and that is how a delegate can tell them apart.
    if (type == Save && PubFunction::isConnectNetWork()) {
        fail(Save, error100());
        return;
    }
    queue(routine);
    fail(type);
}

void QuestionDataCenterManager::queue(ApiRoutine& routine) {
    // The offline record is made from the routine before the routine is cancelled.
    OfflineDataManage::sharedInstance()->addOfflineData(
        OfflineDataObject::offlineDataObjectWithApiRoutine(routine, OfflineDataObject::kExercise));
    routine.cancel();
}
