/*
 * Builds a routine for the model, fills in the token and parameters, sends it and hands it back to
 * the caller.
 */
#include "app/service/model/TokenRequest.h"

#include "app/account/ZAVIRO.h"

std::shared_ptr<ApiRoutine> sendWithAccessToken(BaseModel& model, const std::string& path, const RequestParams& params,
                                                bool cancelOwnClass) {
    // Done before the new routine is made, so the cancel by class cannot reach it.
    if (cancelOwnClass) ApiRoutine::cancel_ByClassName(model.entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(model.asResponder());
    const auto token = ZAVIRO::accessToken();
    if (token && !token->empty()) routine->request->addParam(pf::Value(*token), "accessToken");
    for (const auto& [name, value] : params) routine->request->addParam(value, name);
    routine->send_url(path, model.entityClassLevel1);
    return routine;
}
