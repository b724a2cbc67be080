#pragma once
// The learner's answer to one in-video question, sent as JSON under the serial id of the video's
// question set. It cancels nothing: an exercise answer batch or an earlier in-video answer still
// on its way reaches the server as well.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/question/exercise/SaveAnswerRecords.h"
#include "app/service/model/SinglePageModel.h"
#include "platform/foundation/Value.h"

class SaveVideoAnswerModel : public SinglePageModel {
public:
    std::optional<std::int64_t> courseId;
    std::optional<std::string> serialId;
    std::optional<std::string> questionId;
    std::optional<std::int64_t> costSeconds;
    std::vector<std::string> answers;  // one text per sub-question, sent as given
    pf::fw::ObjectList saveAnswerDataArr;
    std::shared_ptr<SaveAnswerData> saveAnswerData;  // the server's confirmation

    void load() override;
    // POST "v1/<project>/<course>/video/savevideoanswer?accessToken=<token>" with the JSON body.
    void firstPage() override;
    void onApiRoutine(ApiRoutine& routine) override;

    // {"serialId", "platCode", "userAnswers": [{"questionId", "costSecond", "answers"}]}.
    pf::Value answerBody() const;
};
