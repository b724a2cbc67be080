#pragma once
// The exercise status request: the learner's status and counts on one exercise, cached per account
// and unit resource in the framework's object store under `ExerciseStatusData`. It also keeps the
// first-study flag, which marks an exercise opened here while not started and not submitted since.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/question/exercise/ExerciseStatusData.h"
#include "app/question/exercise/ExerciseUnitModel.h"

class GetExerciseStatusModel : public ExerciseUnitModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::string> catalogTitle;
    std::shared_ptr<ExerciseStatusData> exerciseStatusData;

    GetExerciseStatusModel();

    // POST "v1/<project>/<course>/exercise/status" with the token, type and unit resource.
    void firstPage() override;
    // A success takes the answer's record, copies the request fields into it and caches it; the
    // finished routine's parameters gain "isDownloadTaskRequest" for the observers.
    void onApiRoutine(ApiRoutine& routine) override;

    // Cached under the account key of "GetExerciseStatusModel".
    void saveCache() override;
    // The stored status of this account and unit resource, or nothing.
    void loadCache() override;

    // MD5 of "ExerciseFirstStudyStatus&<account>&<unit resource id>".
    std::string getFirstStudyStatusKey() const;
    bool getFirstStudyStatus() const;
    void saveFirstStudyStatus() const;
    void removeFirstStudyStatus() const;
};
