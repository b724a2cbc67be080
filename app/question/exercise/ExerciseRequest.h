#pragma once
// What the exercise and in-video question requests share: their paths under the course, query
// texts whose values are percent-encoded one by one, the JSON body with its two headers, and the
// debug lines of sending and answering, none of which carries the access token.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/service/model/BaseModel.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/Value.h"

namespace exercise {

using QueryPairs = std::vector<std::pair<std::string, std::string>>;

// A number as the path format prints it: decimal, or "(null)" for none.
std::string numberText(const std::optional<std::int64_t>& number);
// "v1/<project>/<course>/<tail>".
std::string coursePath(const std::optional<std::int64_t>& courseId, const std::string& tail);
// The path followed by "?" and the pairs, each name and value percent-encoded, in the order given.
std::string withQuery(const std::string& path, const QueryPairs& pairs);
// The account client's current token, empty when nobody is signed in.
std::string accessToken();

struct Field {
    std::string name;
    std::optional<pf::Value> value;  // none leaves the field out
};
// A form POST to "v1/<project>/<course>/<tail>" from a new routine of the model, "accessToken" first.
void sendForm(BaseModel& model, const std::optional<std::int64_t>& courseId, const std::string& tail,
              const std::vector<Field>& fields);
// The upper-case MD5 of "<name>&<account>&<unit resource id>", the per-account cache keys.
std::string accountUnitKey(const std::string& name, const std::optional<std::int64_t>& unitResourceId);

// The body as JSON text, sent with "Content-Type" "application/json;encoding=utf-8" and "Accept"
// "application/json".
void setJsonBody(ApiRoutine& routine, const pf::Value& body);

// "<Model>.firstPage  >  <path>", the token's value masked where the path carries it.
void logSending(const BaseModel& model, const std::string& path);
// "<Model>.ApiRoutine.succeed  >  <class>" or the failed form; nothing for the other states.
void logAnswer(const BaseModel& model, const ApiRoutine& routine);

}  // namespace exercise
