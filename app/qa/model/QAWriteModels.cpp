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
    entityClassLevel1 = kCreateClass;
}

void MYQACreateModel::CreateQuizData(const std::optional<std::int64_t>& catalogId,
                                     const std::optional<std::string>& content,
                                     const std::optional<std::string>& courseId) {
    qa::send(*this, qa::projectPath(qa::pathSegment(courseId) + "/quiz/create"),
             {{"catalogId", qa::numberValue(catalogId)},
              {"courseId", qa::textValue(courseId)},
              {"content", qa::textValue(content)}});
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
    qa::send(*this, qa::projectPath("quiz/reply"),
             {{"quizId", qa::numberValue(quizId)},
              {"content", qa::textValue(content)},
              {"replyId", qa::numberValue(replyId)}});
}

void PursueQuizModel::PursueQuizData(const std::optional<std::int64_t>& quizId,
                                     const std::optional<std::int64_t>& replyId,
                                     const std::optional<std::string>& content,
                                     const std::optional<std::string>& toUserId) {
    qa::send(*this, qa::projectPath("quiz/reply"),
             {{"quizId", qa::numberValue(quizId)},
              {"content", qa::textValue(content)},
              {"replyId", qa::numberValue(replyId)},
              {"toUserId", qa::textValue(toUserId)}});
}

void PursueQuizModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine);
}

void QAChangeModel::load() {
    BaseModel::load();
    entityClassLevel1 = kChangeClass;
}

void QAChangeModel::changeData(const std::optional<std::int64_t>& quizId, const std::optional<std::string>& content) {
    qa::send(*this, qa::projectPath("quiz/update"),
             {{"quizId", qa::numberValue(quizId)},
              {"content", qa::textValue(content)},
              {"title", qa::textValue(title)},
              {"isEditTitle", qa::textValue(isEditTitle)}});
}

void QAChangeModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine, " QAChange", " QAChange");
}

void QADeleteModel::load() {
    BaseModel::load();
    entityClassLevel1 = kDeleteClass;
}

void QADeleteModel::deleteData(const std::optional<std::int64_t>& id, const std::optional<std::string>& isReply) {
    if (isReply == std::optional<std::string>("true")) {
        qa::send(*this, qa::projectPath("quiz/deletereply"), {{"replyId", qa::numberValue(id)}});
        return;
    }
    qa::send(*this, qa::projectPath("quiz/delete"),
             {{"quizId", qa::numberValue(id)}, {"isReply", qa::textValue(isReply)}});
}

void QADeleteModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine, " QAdelete", " QAdelete");
}
