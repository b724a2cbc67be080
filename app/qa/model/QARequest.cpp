/*
 * Gives the question and note models one way to send a request and read its outcome. A model
 * passes named optional values to send, which hands them on with the access token handling; when
 * the answer arrives, the model asks isFirstPage whether to restart its list and may call
 * logAnswer.
 */
#include "app/qa/model/QARequest.h"

#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "app/service/model/TokenRequest.h"

namespace qa {

std::shared_ptr<ApiRoutine> send(BaseModel& model, const std::string& path, const std::vector<Param>& params,
                                 bool cancelOwnClass) {
    RequestParams pairs;
    // Missing values are passed on as they are, not filtered here, and the order given by the
    // caller is kept.
    for (const auto& param : params) pairs.emplace_back(param.name, param.value);
    return sendWithAccessToken(model, path, pairs, cancelOwnClass);
}

void sendCourseQuestion(BaseModel& model, const std::optional<std::int64_t>& catalogId,
                        const std::optional<std::string>& content, const std::optional<std::string>& courseId) {
    // The course goes both into the path and into the form. Cancelling is left at its default, so
    // a new question replaces an unfinished one of the same answer class.
    send(model, projectPath(pathSegment(courseId) + "/quiz/create"),
         {{"catalogId", numberValue(catalogId)}, {"courseId", textValue(courseId)}, {"content", textValue(content)}});
}

bool isFirstPage(const ApiRoutine& routine) {
    const pf::ValueObject& params = routine.request->params();
    // The answer is judged by the parameters its own request was sent with, so a later request
    // cannot change the result: 0 and -1 are first pages, 1 is not.
    for (const auto& [name, value] : params)
        if (name == "pageIndex") return value.toInt() <= 0;
    return true;
}

void logAnswer(const BaseModel& model, const ApiRoutine& routine, const std::string& succeedTag,
               const std::string& failedTag) {
    // The reference is to a polymorphic base, so typeid gives the actual model's class, such as
    // DeleteModel.
    const std::string name = modelClassName(typeid(model));
    // The tag is joined into the format text itself, so it must not contain a percent sign.
    if (routine.state() == pf::fw::MessageState::Succeeded)
        ZTLOG("%@.ApiRoutine.succeed" + succeedTag + ">  %@", name, routine.resClassName.str());
    else if (routine.state() == pf::fw::MessageState::Failed)
        ZTLOG("%@.ApiRoutine.failed" + failedTag + ">  %@", name, routine.resClassName.str());
}

}  // namespace qa
