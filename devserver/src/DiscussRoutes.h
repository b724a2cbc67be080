#pragma once
// The discussion forms' rules over the qa area's store (QARoutes.cpp): the boards of
// devserver/data/discuss.json, the discussion facts of a topic and how a sample entry sets them.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "platform/foundation/Value.h"

namespace devserver::discuss {

// A topic created in a board that takes no new topics.
constexpr std::int64_t kClosedBoard = 5;
// A like given before by the same account.
constexpr std::int64_t kLikedBefore = 50000;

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

}  // namespace devserver::discuss
