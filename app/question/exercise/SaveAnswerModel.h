#pragma once
// The answer batch of an attempt: every answer of the attempt in one JSON array, sent under the
// attempt's serial id. "serialId" stays the last query parameter, since the offline replay cuts a
// queued batch there and appends the serial id of the attempt current at replay time. Nothing
// pending is cancelled by it.
#include <cstdint>
#include <optional>
#include <string>

#include "app/question/exercise/SaveAnswerRecords.h"
#include "app/service/model/SinglePageModel.h"
#include "platform/foundation/Value.h"

class SaveAnswerModel : public SinglePageModel {
public:
    std::optional<std::int64_t> courseId;
    std::optional<std::string> serialId;
    std::optional<std::int64_t> costSeconds;  // reported for every question of the batch
    // Question id (decimal text) to the question model's answer list: per sub-question the answer
    // text followed by its result.
    pf::ValueObject answers;
    std::optional<std::int64_t> isCorrect;  // read by the answering screen, not sent
    std::optional<std::string> questionId;

    void load() override;
    // POST "v1/<project>/<course>/exercise/savebatch?accessToken=<token>&serialId=<id>".
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // One object per question in the map's order: "questionId", "costSecond" and "answers", the
    // answer texts at the even positions of its list (a remainder dropped).
    pf::Value answerBody();
};
