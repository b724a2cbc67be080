/*
 * Collects the named ids of a rank request into the project routine's parameters and posts them to
 * its action; the same ids, as text, key the stored answer.
 */
#include "app/rank/model/RankRequest.h"

#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Digest.h"
#include "platform/foundation/Format.h"

bool RankRequest::answersAction(const ZTApiRoutine& routine, const std::string& action) {
    return routine.requestUrl && routine.requestUrl->find("/studyrank/" + action) != std::string::npos;
}

void RankRequest::answersWith(const pf::fw::ClassInfo& record, const pf::fw::ClassInfo& envelope) {
    setResultClass1(&envelope);
    setResultClass2(&record);
}

void RankRequest::sendRank(const std::string& action, const std::vector<Param>& params) {
    if (mpApi) {
        // An unset id marked `leftOutWhenUnset` is deleted rather than skipped, so a value the
        // routine already holds under that name does not go out.
        for (const auto& param : params) {
            if (param.value) mpApi->addParam_key(std::string(param.name), pf::Value(*param.value));
            else if (param.leftOutWhenUnset) mpApi->delParam_key(param.name);
            else mpApi->addParam_key(std::string(param.name), pf::Value(""));
        }
    }
    postWithUrl(projectPath("studyrank/" + action));
}

std::string RankRequest::rankCacheKey(const std::vector<std::optional<std::int64_t>>& ids) const {
    std::string text = pf::format("%@&%@", modelClassName(), lastLoginAccountText());
    // For ids {7, unset} this adds "&7&(null)", so an unset id and 0 give different keys.
    for (const auto& id : ids) text += "&" + (id ? std::to_string(*id) : std::string("(null)"));
    return pf::md5Upper(text);
}
