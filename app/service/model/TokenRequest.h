#pragma once
// The form request most feature models send: "accessToken" first, left out when nobody is signed
// in (the empty token that a logout stores counts as none), then the parameters in order, an unset
// value leaving its parameter out.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/service/model/BaseModel.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/Value.h"

using RequestParams = std::vector<std::pair<std::string, std::optional<pf::Value>>>;

// A new routine of the model's answer class, sent to `path`; with `cancelOwnClass` the unfinished
// routines of that class are cancelled first.
std::shared_ptr<ApiRoutine> sendWithAccessToken(BaseModel& model, const std::string& path, const RequestParams& params,
                                                bool cancelOwnClass);
