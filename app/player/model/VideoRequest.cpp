/*
 * Gives the video models their common helpers: sending, logging, key building and JSON lists in
 * the user defaults. The functions keep no state of their own; the account and the defaults are
 * read at each call. A list written by storeList is read back by storedList under the same key.
 */
#include "app/player/model/VideoRequest.h"

#include "app/service/log/ZtLogPrint.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/UserDefaults.h"

namespace video {

std::shared_ptr<ApiRoutine> send(BaseModel& model, const std::string& path, const Params& params) {
    return sendWithAccessToken(model, path, params, false);
}

std::string numberText(const std::optional<std::int64_t>& number) {
    return number ? std::to_string(*number) : std::string("(null)");
}

void logAnswer(const BaseModel& model, const ApiRoutine& routine) {
    const std::string name = modelClassName(typeid(model));
    // A routine that is still under way matches neither branch and logs nothing.
    if (routine.state() == pf::fw::MessageState::Succeeded)
        ZTLOG("%@.ApiRoutine.succeed  >  %@", name, routine.resClassName.str());
    else if (routine.state() == pf::fw::MessageState::Failed)
        ZTLOG("%@.ApiRoutine.failed  >  %@", name, routine.resClassName.str());
}

std::string sharedKey(const std::string& typeName, std::int64_t videoId) {
    return pf::md5Upper(pf::format("%@&%lld", typeName, static_cast<long long>(videoId)));
}

std::string accountKey(const std::string& typeName, std::int64_t videoId) {
    // The account is part of the digested text, so two learners on one device get different keys
    // for the same video.
    return pf::md5Upper(pf::format("%@&%lld&%@", typeName, static_cast<long long>(videoId), lastLoginAccountText()));
}

pf::ValueList storedList(const std::string& key) {
    const auto stored = pf::UserDefaults::standard().object(key);
    const std::string* text = stored ? stored->text() : nullptr;
    // A missing entry, a value that is not text, unreadable JSON and JSON that is not a list all
    // end in the same empty list.
    const auto parsed = text ? pf::parseJson(*text) : std::nullopt;
    return parsed && parsed->listValue() ? *parsed->listValue() : pf::ValueList();
}

void storeList(const std::string& key, const pf::Value& list) {
    pf::UserDefaults::standard().set(key, pf::Value(pf::writeJson(list)));
}

}  // namespace video
