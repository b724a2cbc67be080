/*
 * Turns a routine into a record the offline queue can keep, and a record back into a routine that
 * can be sent. Both directions copy the request and carry over the addresses, mode, body and
 * answer class. The access token is the one part rewritten: a replay gets the current one, the
 * stored form an empty one, and both go through the same helper.
 */
#include "app/service/offline/OfflineDataObject.h"

#include "app/account/ZAVIRO.h"
#include "platform/foundation/Url.h"

namespace {

constexpr const char* kTokenName = "accessToken";

// The name must match exactly: "?accessToken=x" counts, "?token=x" does not.
bool queryHasToken(const std::string& url) {
    if (url.find('?') == std::string::npos) return false;
    for (const auto& [name, value] : pf::queryParameters(url, pf::PlusSign::Literal))
        if (name == kTokenName) return true;
    return false;
}

// Puts `token` in the token slots the request (when there is one) and the address already have;
// adds none.
void fillToken(RequestActiveObject* request, std::optional<std::string>& url, const std::string& token) {
    if (request && request->params().contains(kTokenName)) request->addParam(pf::Value(token), kTokenName);
    if (url && queryHasToken(*url)) url = pf::replacingQueryParameter(*url, kTokenName, token);
}

// A missing request becomes an empty one, so the result is never null.
std::shared_ptr<RequestActiveObject> copyOf(const std::shared_ptr<RequestActiveObject>& request) {
    if (!request) return std::make_shared<RequestActiveObject>();
    return std::static_pointer_cast<RequestActiveObject>(request->copy());
}

}  // namespace

std::shared_ptr<OfflineDataObject> OfflineDataObject::offlineDataObjectWithApiRoutine(const ApiRoutine& routine,
                                                                                      int type) {
    auto record = std::make_shared<OfflineDataObject>();
    record->request = copyOf(routine.request);
    record->httpBaseUrl = routine.httpBaseUrl;
    record->requestUrl = routine.requestUrl;
    record->requestMode = routine.requestMode;
    record->postBodyString = routine.postBodyString;
    // An empty class name stays unset, and getApiRoute then leaves the new routine's own default.
    if (routine.resClassName) record->resClassName = routine.resClassName.str();
    record->dataType = type;
    return record;
}

std::shared_ptr<ApiRoutine> OfflineDataObject::getApiRoute() const {
    auto routine = std::make_shared<ApiRoutine>();
    routine->request = copyOf(request);
    routine->httpBaseUrl = httpBaseUrl;
    routine->requestUrl = requestUrl;
    routine->requestMode = requestMode.value_or("POST");
    routine->postBodyString = postBodyString;
    if (resClassName) routine->resClassName = *resClassName;
    // Runs after the copies above because it edits the routine's request and address, not the
    // record's. With no token held, existing slots are emptied.
    fillToken(routine->request.get(), routine->requestUrl, ZAVIRO::accessToken().value_or(""));
    return routine;
}

std::shared_ptr<OfflineDataObject> OfflineDataObject::withoutAccessToken() const {
    auto stored = std::static_pointer_cast<OfflineDataObject>(copy());
    // A record without a request is stored without one, so that it reads back as it was.
    fillToken(stored->request.get(), stored->requestUrl, "");
    return stored;
}

PF_DEFINE_CLASS(OfflineDataObject)
