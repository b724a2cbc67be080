#pragma once
// The learner's best result on an exercise. The server's answer is merged with the one cached for
// the account count by count (the larger right and done counts win, the total is the server's), so
// a result written here at an offline submission survives a server that has not seen it yet.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/question/exercise/ExerciseCounts.h"
#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class BestResultEntity : public ExerciseCounts {
    PF_ACTIVE_OBJECT(BestResultEntity, ExerciseCounts)
};
PF_REGISTER_CLASS(BestResultEntity)

class BestResultResponse : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(BestResultResponse, ResponeActiveObject)
public:
    std::shared_ptr<BestResultEntity> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(BestResultResponse)

class BestResultModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::int64_t> courseId;
    std::optional<std::int64_t> unitResourceId;
    std::optional<std::int64_t> exerciseType;
    std::shared_ptr<BestResultEntity> bestResultData;

    // A new empty best result, and the answer class.
    void load() override;
    // POST "v1/<project>/<course>/exercise/getbestresult" with the token, type and unit resource.
    void firstPage() override;
    // A success merges the answer's own record with the cache and stores the merge.
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "BestResultModel&<account>&<unit resource id>".
    std::string getCacheKey() const;
    void saveCache() override;
    // The cached best result of this account and unit resource, or nothing.
    void loadCache() override;
};
