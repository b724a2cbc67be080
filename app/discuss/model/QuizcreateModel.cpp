/*
 * Sends a new topic through two overloads told apart by their arguments, both passing this model
 * to the qa helpers. The answer arrives in onApiRoutine, which only logs it, and only when the
 * routine is this model's own.
 */
#include "app/discuss/model/QuizcreateModel.h"

#include "app/qa/model/QARequest.h"
#include "app/service/model/ModelSupport.h"

namespace {
const pf::fw::TextRef kCreateClass("EntityQuizcreate");
}

void QuizcreateModel::load() {
    BaseModel::load();
    // Set after the base load, so nothing done there can replace it.
    entityClassLevel1 = kCreateClass;
}

void QuizcreateModel::CreateQuizData(const std::optional<std::int64_t>& boardId,
                                     const std::optional<std::string>& content) {
    // The title is read from the member, so it has to be set before this call.
    qa::send(*this, projectPath("quiz/create"),
             {{"boardId", numberValue(boardId)},
              {"courseId", numberValue(0)},
              {"content", textValue(content)},
              {"title", textValue(title)}});
}

void QuizcreateModel::CreateQuizData(const std::optional<std::int64_t>& catalogId,
                                     const std::optional<std::string>& content,
                                     const std::optional<std::string>& courseId) {
    qa::sendCourseQuestion(*this, catalogId, content, courseId);
}

void QuizcreateModel::onApiRoutine(ApiRoutine& routine) {
    if (isOwnRoutine(routine)) qa::logAnswer(*this, routine);
}

PF_DEFINE_CLASS(EntityQuizcreate)
