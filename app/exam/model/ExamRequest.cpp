/*
 * Builds and sends the exam requests. sendForm() ends in send(), so both kinds are logged before
 * they leave. The model's load() must have set entityClassLevel1, which names the response class.
 */
#include "app/exam/model/ExamRequest.h"

#include "app/service/model/ModelSupport.h"

namespace exam_request {

std::string path(const std::string& action) { return projectPath("exam/" + action); }

void sendForm(SinglePageModel& model, const std::string& action, const std::vector<exercise::Field>& fields) {
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(model.asResponder());
    routine->request->addParam(pf::Value(exercise::accessToken()), "accessToken");
    // Fields go in as given, with no check for empty values here.
    for (const auto& field : fields) routine->request->addParam(field.value, field.name);
    send(model, *routine, path(action));
}

void send(SinglePageModel& model, ApiRoutine& routine, const std::string& pathWithQuery) {
    exercise::logSending(model, pathWithQuery);
    routine.send_url(pathWithQuery, model.entityClassLevel1);
}

}  // namespace exam_request
