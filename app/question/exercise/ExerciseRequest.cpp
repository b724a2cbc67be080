/*
 * Gives the exercise models their common request steps: paths, the access token, form and JSON
 * bodies, cache keys and log lines. sendForm joins most of these into one call, taking the
 * response class from the model's entityClassLevel1, so the model's load has to run before it.
 */
#include "app/question/exercise/ExerciseRequest.h"

#include "app/account/ZAVIRO.h"
#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Mask.h"
#include "platform/foundation/Url.h"

namespace exercise {

// A missing number becomes the text "(null)" in paths and keys alike, so records saved without a
// unit resource id share one key per name and account.
std::string numberText(const std::optional<std::int64_t>& number) {
    return number ? std::to_string(*number) : std::string("(null)");
}

std::string coursePath(const std::optional<std::int64_t>& courseId, const std::string& tail) {
    return projectPath(numberText(courseId) + "/" + tail);
}

std::string withQuery(const std::string& path, const QueryPairs& pairs) {
    // Without pairs no "?" is added; a pair of a and 1 turns the path into path?a=1.
    return pairs.empty() ? path : path + "?" + pf::formEncode(pairs);
}

std::string accessToken() { return ZAVIRO::accessToken().value_or(""); }

void sendForm(BaseModel& model, const std::optional<std::int64_t>& courseId, const std::string& tail,
              const std::vector<Field>& fields) {
    // Fields are added before send_url, which starts the request. The token is read anew at each
    // call, and is an empty text if there is none.
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(model.asResponder());
    routine->request->addParam(pf::Value(accessToken()), "accessToken");
    for (const auto& field : fields) routine->request->addParam(field.value, field.name);
    const std::string path = coursePath(courseId, tail);
    logSending(model, path);
    routine->send_url(path, model.entityClassLevel1);
}

std::string accountUnitKey(const std::string& name, const std::optional<std::int64_t>& unitResourceId) {
    // The account in the key keeps the records of two learners on one device apart.
    return pf::md5Upper(name + "&" + lastLoginAccountText() + "&" + numberText(unitResourceId));
}

void setJsonBody(ApiRoutine& routine, const pf::Value& body) {
    routine.request->addHeader(std::string("application/json;encoding=utf-8"), std::string("Content-Type"));
    routine.request->addHeader(std::string("application/json"), std::string("Accept"));
    routine.setPostBodyString(pf::writeJson(body));
}

void logSending(const BaseModel& model, const std::string& path) {
    // Logs the path alone, masked; the form fields, the token among them, aren't part of it.
    ZTLOG("%@.firstPage  >  %@", modelClassName(typeid(model)), pf::maskCredentials(path));
}

void logAnswer(const BaseModel& model, const ApiRoutine& routine) {
    const std::string name = modelClassName(typeid(model));
    if (routine.state() == pf::fw::MessageState::Succeeded)
        ZTLOG("%@.ApiRoutine.succeed  >  %@", name, routine.resClassName.str());
    else if (routine.state() == pf::fw::MessageState::Failed)
        ZTLOG("%@.ApiRoutine.failed  >  %@", name, routine.resClassName.str());
}

}  // namespace exercise
