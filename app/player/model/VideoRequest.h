#pragma once
// What the video requests share: the form request with the access token first (left out when
// nobody is signed in), the answer's debug lines, and the two keys of the cached records.
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/service/model/BaseModel.h"
#include "app/service/model/TokenRequest.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/Value.h"

namespace video {

using Params = RequestParams;

// A new routine of the model's answer class with "accessToken" and `params` in order, sent as a
// form POST to `path`.
std::shared_ptr<ApiRoutine> send(BaseModel& model, const std::string& path, const Params& params);

// A number as the path format prints it: decimal, "(null)" for none.
std::string numberText(const std::optional<std::int64_t>& number);

// "<Model>.ApiRoutine.succeed  >  <class>" or the failed form; nothing for other states.
void logAnswer(const BaseModel& model, const ApiRoutine& routine);

// The key digest of "<type>&<video id>", shared by every account, and of the same with
// "&<account>" added: the learner's own.
std::string sharedKey(const std::string& typeName, std::int64_t videoId);
std::string accountKey(const std::string& typeName, std::int64_t videoId);

// The JSON list stored under a user-defaults key; an empty list when it is missing or no list.
pf::ValueList storedList(const std::string& key);
void storeList(const std::string& key, const pf::Value& list);

}  // namespace video
