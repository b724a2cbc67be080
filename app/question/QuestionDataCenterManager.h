#pragma once
// The exercise data centre: the one object through which the exercise screens, the course page,
// the download screen and the offline replay make exercise requests (types 0 questions, 1 save,
// 2 finish, 3 start, 4 status, 5 redo of the wrong questions, 6 best result). It keeps the last
// model of each kind, the start data of the current attempt and the best result, keeps the cached
// status and best result in step with what the learner has just done, queues failed writes
// (kind 0) and reports every outcome to its one weak delegate, whichever screen set it last.
// The offline queue reads and repairs the start data when it replays exercise requests, once the
// launch has registered the data centre with registerWithOfflineQueue.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/exercise/BestResultModel.h"
#include "app/question/exercise/ExerciseFinishModel.h"
#include "app/question/exercise/ExerciseStartData.h"
#include "app/question/exercise/ExerciseStartModel.h"
#include "app/question/exercise/GetExerciseStatusModel.h"
#include "app/question/exercise/GetQuestionModel.h"
#include "app/question/exercise/SaveAnswerModel.h"
#include "app/question/store/AnswerStateStore.h"
#include "app/service/offline/OfflineExerciseRepair.h"
#include "platform/foundation/Value.h"
#include "platform/framework/Model.h"

// The error of a failed exercise request; the screens choose the words.
struct ExerciseRequestError {
    static constexpr const char* kDomain = "ExerciseRequestErrorDomain";
    std::string domain = kDomain;
    std::int64_t code = 0;
};

// An outcome: the model of the request (types 3, 4), a record (types 5, 6), an error, or nothing.
struct DataCenterResult {
    std::shared_ptr<pf::fw::Model> model;
    pf::fw::ActiveObjectPtr record;
    std::optional<ExerciseRequestError> error;
    bool empty() const { return !model && !record && !error; }
    template <class T>
    std::shared_ptr<T> modelAs() const { return std::dynamic_pointer_cast<T>(model); }
    template <class T>
    std::shared_ptr<T> recordAs() const { return std::dynamic_pointer_cast<T>(record); }
};

class QuestionDataCenterManagerDelegate {
public:
    virtual ~QuestionDataCenterManagerDelegate() = default;
    virtual void dataCenterManagerType_withSuccessResult(std::int64_t type, const DataCenterResult& result) = 0;
    virtual void dataCenterManagerType_withFailResult(std::int64_t type, const DataCenterResult& result) = 0;
};

class QuestionDataCenterManager : public pf::fw::Model, public OfflineExerciseRepair {
public:
    enum Type : std::int64_t { Questions = 0, Save = 1, Finish = 2, Start = 3, Status = 4, Redo = 5, Best = 6 };
    static constexpr std::int64_t kErrorCode = 100;

    // The one data centre, made on first use.
    static std::shared_ptr<QuestionDataCenterManager> sharedInstance();
    // Drops the instance, as a new launch of the process would (tests only).
    static void resetForTests();
    // Makes each load of the offline queue take this data centre (made on first use) as the keeper
    // of the exercise start data.
    static void registerWithOfflineQueue();

    std::shared_ptr<ExerciseStartModel> exerciseStartModel;
    std::shared_ptr<GetExerciseStatusModel> getStatusModel;
    std::shared_ptr<GetQuestionModel> getQuestionModel;
    std::shared_ptr<SaveAnswerModel> saveAnswerModel;
    std::shared_ptr<ExerciseFinishModel> finishModel;
    // Its own finish model, made with the data centre: the answering screen fills its record.
    std::shared_ptr<ExerciseFinishModel> exerciseFinishModel;
    std::shared_ptr<ExerciseFinishData> exerciseFinishData;
    std::shared_ptr<ExerciseStartModel> myReStartIncorrectModel;
    std::shared_ptr<BestResultModel> exerciseResultModel;
    // The start data of the current attempt, or nothing.
    std::shared_ptr<ExerciseStartData> startData;
    std::shared_ptr<BestResultEntity> bestResult;
    std::weak_ptr<QuestionDataCenterManagerDelegate> delegate;

    void setDelegate(const std::shared_ptr<QuestionDataCenterManagerDelegate>& receiver) { delegate = receiver; }
    // The status record held, or nothing.
    std::shared_ptr<ExerciseStatusData> statusData() const;

    // One operation of the type with its model; types outside 0 to 6 (or a model of another kind)
    // do nothing. Outcomes of types 0 from the cache, 2, 4 offline and 5 come inside the call.
    void requestExerciseDataType_withModel(std::int64_t type, const std::shared_ptr<pf::fw::Model>& model);

    static ExerciseRequestError errorWithCode(std::int64_t code) { return ExerciseRequestError{ExerciseRequestError::kDomain, code}; }

    // The start data cached for the unit resource (a number or decimal text) becomes `startData`
    // when there is any; otherwise `startData` stays as it is.
    void loadCache(const std::optional<pf::Value>& unitResourceId);
    using pf::fw::Model::loadCache;

    // Answer-state entries of the unit resource (and serial id) of `startData`.
    AnswerStateStore currentAttemptStore() const;
    std::string getSaveLastQuestionIndexKey() const { return currentAttemptStore().getSaveLastQuestionIndexKey(); }
    void saveLastQuestionIndex(std::int64_t index) const { currentAttemptStore().saveLastQuestionIndex(index); }
    std::int64_t getLastQuestionIndex() const { return currentAttemptStore().getLastQuestionIndex(); }
    std::string getSaveUserAnswerKey() const { return currentAttemptStore().getSaveUserAnswerKey(); }
    void saveUserAnswerDic(const pf::ValueObject& answers) const { currentAttemptStore().saveUserAnswerDic(answers); }
    pf::ValueObject getUserAnswerDic() const { return currentAttemptStore().getUserAnswerDic(); }
    std::string getLastQuestionCardDataKey() const { return currentAttemptStore().getLastQuestionCardDataKey(); }
    void saveLastQuestionCardData(const std::optional<PaperCard>& card) const {
        currentAttemptStore().saveLastQuestionCardData(card);
    }
    std::optional<PaperCard> getLastQuestionCardData() const { return currentAttemptStore().getLastQuestionCardData(); }
    std::string getLastWrongQuestionArrayDataKey() const { return currentAttemptStore().getLastWrongQuestionArrayDataKey(); }
    void saveLastWrongQuestionArrayData(const std::vector<std::string>& ids) const {
        currentAttemptStore().saveLastWrongQuestionArrayData(ids);
    }
    std::optional<std::vector<std::string>> getLastWrongQuestionArrayData() const {
        return currentAttemptStore().getLastWrongQuestionArrayData();
    }

    // MD5 of "QuestionDataCenterManager&<account>&<course>&<resource>"; nothing is ever stored.
    static std::string cacheKey(const std::optional<std::int64_t>& courseId, const std::optional<std::int64_t>& resourceId);
    std::string getCacheKey() const;
    void saveCache() override {}
    void clearCache() override;
    // A new data centre (nothing is stored under the key) with the delegate set.
    static std::shared_ptr<QuestionDataCenterManager> loadCacheByCourse_resourse_delegate(
        const std::optional<std::int64_t>& courseId, const std::optional<std::int64_t>& resourceId,
        const std::shared_ptr<QuestionDataCenterManagerDelegate>& receiver);

    void load() override;
    // The observer call through which the answers of the observed models arrive.
    void onApiRoutine(ApiRoutine& routine);

    // A queued start loads the cached start data when none is held; answer batches and finishes
    // queued under an older attempt go out with the serial id of the current start data.
    void repairExerciseRequest(const OfflineDataObject& record, ApiRoutine& routine) override;
    // With no start data at all, a replayed start's answer becomes it, so that what follows carries
    // its serial id.
    void takeExerciseSerialId(const ApiRoutine& routine) override;

private:
    void requestQuestions(const std::shared_ptr<GetQuestionModel>& model);
    void requestSave(const std::shared_ptr<SaveAnswerModel>& model);
    void requestFinish(const std::shared_ptr<ExerciseFinishModel>& model);
    void requestStart(const std::shared_ptr<ExerciseStartModel>& model);
    void requestStatus(const std::shared_ptr<GetExerciseStatusModel>& model);
    void requestRedo(const std::shared_ptr<ExerciseStartModel>& model);
    void requestBest(const std::shared_ptr<BestResultModel>& model);
    void keepBestOfFinish(const ExerciseFinishModel& model);

    void startAnswered(ApiRoutine& routine);
    void statusAnswered(ApiRoutine& routine);
    void writeAnswered(ApiRoutine& routine, std::int64_t type);
    void queue(ApiRoutine& routine);

    void observe(const std::shared_ptr<pf::fw::Model>& model);
    void succeed(std::int64_t type, DataCenterResult result = {});
    void fail(std::int64_t type, DataCenterResult result = {});
    static DataCenterResult error100() { return DataCenterResult{nullptr, nullptr, errorWithCode(kErrorCode)}; }
};

// Whether a finished pass's counts take the place of the kept best result: when nothing is kept,
// or when the pass is not shorter and has more right answers. A wrong-question pass, shorter than
// the paper, never replaces the best of a whole pass.
bool passReplacesBest(const ExerciseCounts& kept, const ExerciseCounts& pass);
