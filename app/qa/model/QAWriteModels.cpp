/*
 * Turns the question and answer writes into API requests. In each model load() stores the model's
 * own answer class name, the write method gathers its arguments as named values and hands them to
 * a qa send helper, and onApiRoutine logs a routine only when isOwnRoutine accepts it. No answer
 * is read into a record here, so a screen that needs the outcome has to observe the model.
 */
#include "app/qa/model/QAWriteModels.h"

#include "app/qa/model/QARecords.h"
#include "app/qa/model/QARequest.h"

namespace {

const pf::fw::TextRef kCreateClass("EntityCreateQuiz");
const pf::fw::TextRef kPursueClass("EntityPursueQuiz");
const pf::fw::TextRef kChangeClass("EntityQAChange");
const pf::fw::TextRef kDeleteClass("EntityQADelete");

}  // namespace

void MYQACreateModel::load() {
    BaseModel::load();
    // Set after BaseModel::load(), so this name stands whatever the base puts there. AddNoteView
    // shows its use: it compares a routine's resClassName with its model's entityClassLevel1.
    entityClassLevel1 = kCreateClass;
}

void MYQACreateModel::CreateQuizData(const std::optional<std::int64_t>& catalogId,
                                     const std::optional<std::string>& content,
                                     const std::optional<std::string>& courseId) {
    qa::sendCourseQuestion(*this, catalogId, content, courseId);
}

void MYQACreateModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine);
}

void PursueQuizModel::load() {
    BaseModel::load();
    entityClassLevel1 = kPursueClass;
}

void PursueQuizModel::PursueQuizData(const std::optional<std::int64_t>& quizId,
                                     const std::optional<std::int64_t>& replyId,
                                     const std::optional<std::string>& content) {
    qa::send(*this, projectPath("quiz/reply"),
             {{"quizId", numberValue(quizId)},
              {"content", textValue(content)},
              {"replyId", numberValue(replyId)}});
}

// The overload chosen decides whether toUserId is among the values at all: the three-argument form
// leaves it out, this one lists it even for nullopt.
void PursueQuizModel::PursueQuizData(const std::optional<std::int64_t>& quizId,
                                     const std::optional<std::int64_t>& replyId,
                                     const std::optional<std::string>& content,
                                     const std::optional<std::string>& toUserId) {
    qa::send(*this, projectPath("quiz/reply"),
             {{"quizId", numberValue(quizId)},
              {"content", textValue(content)},
              {"replyId", numberValue(replyId)},
              {"toUserId", textValue(toUserId)}});
}

void PursueQuizModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine);
}

void QAChangeModel::load() {
    BaseModel::load();
    entityClassLevel1 = kChangeClass;
}

void QAChangeModel::changeData(const std::optional<std::int64_t>& quizId, const std::optional<std::string>& content) {
    // title and isEditTitle are read from the fields at this moment, so they must be set before
    // the call, and they keep their values for the next call on the same model.
    qa::send(*this, projectPath("quiz/update"),
             {{"quizId", numberValue(quizId)},
              {"content", textValue(content)},
              {"title", textValue(title)},
              {"isEditTitle", textValue(isEditTitle)}});
}

void QAChangeModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine, " QAChange", " QAChange");
}

void QADeleteModel::load() {
    BaseModel::load();
    entityClassLevel1 = kDeleteClass;
}

void QADeleteModel::deleteData(const std::optional<std::int64_t>& id, const std::optional<std::string>& isReply) {
    // Only the exact text "true" selects a reply; nullopt and "True" both go on to the question
    // path. The same id changes meaning with it: 7 with "true" is sent as replyId 7, 7 with
    // nullopt as quizId 7.
    if (isReply == std::optional<std::string>("true")) {
        qa::send(*this, projectPath("quiz/deletereply"), {{"replyId", numberValue(id)}});
        return;
    }
    qa::send(*this, projectPath("quiz/delete"),
             {{"quizId", numberValue(id)}, {"isReply", textValue(isReply)}});
}

void QADeleteModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine, " QAdelete", " QAdelete");
}
