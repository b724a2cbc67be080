/*
 * Sends an answer as a JSON body and keeps the records the server returns. The caller fills the
 * public fields first; firstPage() builds the body from them at once, so later changes do not
 * reach that request.
 */
#include "app/player/question/SaveVideoAnswerModel.h"

#include "app/question/exercise/ExerciseRequest.h"
#include "app/service/config/AppConfig.h"

namespace {

// An absent field is sent as null with its key kept, which differs from an empty text.
pf::Value orNull(const std::optional<std::string>& text) { return text ? pf::Value(*text) : pf::Value(); }

}  // namespace

void SaveVideoAnswerModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = SaveAnswerRespone::kClassName();
}

pf::Value SaveVideoAnswerModel::answerBody() const {
    // The texts are copied, so `answers` stays filled after sending. Two sub-questions answered
    // "A" and "" go out as one entry in "userAnswers" whose "answers" list has two texts.
    pf::ValueList texts(answers.begin(), answers.end());
    pf::Value answer = pf::Value::object({{"questionId", orNull(questionId)},
                                          {"costSecond", costSeconds ? pf::Value(*costSeconds) : pf::Value()},
                                          {"answers", pf::Value(std::move(texts))}});
    return pf::Value::object({{"serialId", orNull(serialId)},
                              {"platCode", orNull(AppConfig::shareInstance().platCode)},
                              {"userAnswers", pf::Value(pf::ValueList{std::move(answer)})}});
}

void SaveVideoAnswerModel::firstPage() {
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(asResponder());
    const std::string path = exercise::withQuery(exercise::coursePath(courseId, "video/savevideoanswer"),
                                                 {{"accessToken", exercise::accessToken()}});
    exercise::setJsonBody(*routine, answerBody());
    exercise::logSending(*this, path);
    routine->send_url(path, entityClassLevel1);
}

void SaveVideoAnswerModel::onApiRoutine(ApiRoutine& routine) {
    if (!isOwnRoutine(routine)) return;
    exercise::logAnswer(*this, routine);
    if (routine.state() != pf::fw::MessageState::Succeeded) return;
    auto envelope = std::dynamic_pointer_cast<SaveAnswerRespone>(routine.respone);
    // A success without data empties the list and so sets `saveAnswerData` to null, while a
    // failure has returned above and leaves the earlier records in place.
    saveAnswerDataArr = envelope && envelope->Data ? *envelope->Data : pf::fw::ObjectList();
    saveAnswerData = saveAnswerDataArr.empty() ? nullptr : saveAnswerDataArr.front().as<SaveAnswerData>();
}
