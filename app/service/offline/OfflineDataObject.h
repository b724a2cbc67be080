#pragma once
// One request kept by the offline queue: the parameters, headers, addresses and body of a
// single-page routine, its answer class and its kind (0 exercise, 1 study time, 2 posts, 3 exam).
// The routine's file attachment, answer and error are not kept.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/ApiRoutine.h"
#include "app/service/request/RequestActiveObject.h"
#include "platform/framework/ActiveObject.h"

class OfflineDataObject : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(OfflineDataObject, pf::fw::ActiveObject)
public:
    static constexpr int kExercise = 0;
    static constexpr int kStudyTime = 1;
    static constexpr int kPosts = 2;
    static constexpr int kExam = 3;

    std::shared_ptr<RequestActiveObject> request;
    std::optional<std::string> resClassName;
    std::optional<std::string> requestMode;
    std::optional<std::string> httpBaseUrl;
    std::optional<std::string> requestUrl;
    std::optional<std::string> postBodyString;
    std::optional<std::int64_t> dataType;
    PF_FIELDS(request, resClassName, requestMode, httpBaseUrl, requestUrl, postBodyString, dataType)

    static std::shared_ptr<OfflineDataObject> offlineDataObjectWithApiRoutine(const ApiRoutine& routine, int type);

    // A new routine with the six request fields; the base address is the stored one. The access
    // token it carries (parameter and query) is the one the account client holds now, so a token
    // renewed since the request was queued does not fail the replay.
    std::shared_ptr<ApiRoutine> getApiRoute() const;

    // A copy whose parameters and query hold an empty access token: the form the queue stores.
    std::shared_ptr<OfflineDataObject> withoutAccessToken() const;

    int kind() const { return static_cast<int>(dataType.value_or(0)); }
};
PF_REGISTER_CLASS(OfflineDataObject)
