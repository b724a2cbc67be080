#pragma once
// The finish of an attempt: closes it on the server, whose answer gives the attempt's counts, and
// keeps on the device the best counts seen for the exercise, shared by every account here. Nothing
// pending is cancelled by it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/question/exercise/ExerciseCounts.h"
#include "app/service/model/SinglePageModel.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class ExerciseFinishData : public ExerciseCounts {
    PF_ACTIVE_OBJECT(ExerciseFinishData, ExerciseCounts)
};
PF_REGISTER_CLASS(ExerciseFinishData)

class ExerciseFinishRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(ExerciseFinishRespone, ResponeActiveObject)
public:
    std::shared_ptr<ExerciseFinishData> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(ExerciseFinishRespone)

class ExerciseFinishModel : public SinglePageModel {
public:
    static const pf::fw::TextRef& kResponseClass();

    std::optional<std::int64_t> courseId;
    std::optional<std::string> serialId;
    std::optional<std::int64_t> unitResourceId;
    std::optional<std::int64_t> catalogId;  // carried, not sent
    // The attempt's counts: set before sending, the server's after a success.
    std::shared_ptr<ExerciseFinishData> exerciseFinishData;

    void load() override;
    // POST "v1/<project>/<course>/exercise/finish" with the token, the serial id and "terminalType" 2.
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // MD5 of "ExerciseBestScore&<unit resource id>" (no account).
    std::string getSaveBestScoreKey() const;
    std::shared_ptr<ExerciseFinishData> getBestScore() const;
    // Stores the counts unless the stored ones have at least as many right answers.
    void saveBestScore();
};
