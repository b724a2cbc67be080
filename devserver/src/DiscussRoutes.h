#pragma once
// The discussion forms' rules over the qa area's store (QARoutes.cpp): the boards of
// devserver/data/discuss.json, the discussion facts of a topic and how a sample entry sets them;
// and the ground both the qa area and the topic area (TopicRoutes.cpp) answer on: the learner
// behind a request's token, the write envelopes, the refused sensitive word and the paging.
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>

#include "devserver/src/DevServer.h"
#include "devserver/src/RouteValues.h"
#include "platform/foundation/Value.h"

namespace devserver::discuss {

// A topic created in a board that takes no new topics.
constexpr std::int64_t kClosedBoard = 5;

struct TopicFacts {
    std::int64_t boardId = 0;  // 0: a course topic
    std::int64_t catalogId = 0;
    std::string title;
    bool stick = false;
    // The accounts that liked the topic.
    std::set<std::string> diggers;
    // A shown count in place of the answers held (the sample's 999 and 1000).
    std::optional<std::int64_t> replyCount;
    // Listed without a last-reply time.
    bool noLastReply = false;
};

pf::ValueList boards(const pf::Value& sample);
const pf::Value* board(const pf::Value& sample, std::int64_t id);
std::string boardTitle(const pf::Value& sample, std::int64_t id);
bool isManager(const pf::Value& sample, const std::string& author);
// Board, Stick, Title, ReplyCount, NoLastReply, CatalogId and DiggBy of a sample topic.
void fillTopic(const pf::Value& entry, TopicFacts& facts);

// The account behind the request's access token; none answers "请先登录" with kSignedOut.
std::optional<std::string> learner(const DevServer& server, const Request& req, Response& res);
// Refuses with kSensitiveWord when the request's "content" holds the sample's "SensitiveWord".
bool refusedText(const pf::Value& sample, const Request& req, Response& res);
// The write envelopes: Code 0 with Result 1, or the code and message with Result 0.
void ok(Response& res);
void refuse(Response& res, std::int64_t code, const std::string& message);
// One page of `rows` by the request's pageIndex (from 0) and pageSize (10 when missing), with
// the rows' count as TotalCount.
pf::Value page(const Request& req, pf::ValueList rows);
// The same of `count` rows, making only the page's, by their place in the whole list.
pf::Value page(const Request& req, std::size_t count, const std::function<pf::Value(std::size_t)>& row);

}  // namespace devserver::discuss
