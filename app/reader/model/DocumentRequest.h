#pragma once
// What the document requests share: the form request with "accessToken" first (left out when
// nobody is signed in) and the fields in order (unset ones left out), the answer's debug lines,
// the course path and the per-account cache keys.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/service/model/BaseModel.h"
#include "app/service/model/TokenRequest.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/Value.h"

namespace document {

using Params = RequestParams;

// Cancels every unfinished routine of the model's answer class when asked, then sends a new one.
std::shared_ptr<ApiRoutine> send(BaseModel& model, const std::string& path, const Params& params,
                                 bool cancelOwnClass = true);
// "v1/<project>/<course>/<tail>", the course as "%@" prints a number ("(null)" for none).
std::string coursePath(const std::optional<std::int64_t>& courseId, const std::string& tail);
// The request line when sending (the token left out) and "<Model>.ApiRoutine.succeed  >  <class>"
// or its failed form when answered.
void logRoutine(const BaseModel& model, const ApiRoutine& routine);
// The key digest of "<type>&<account>&<document>".
std::string accountKey(const std::string& typeName, std::int64_t documentId);

}  // namespace document
