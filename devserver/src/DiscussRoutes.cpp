/*
 * Answers the shared part of a discussion request and reads the sample's boards, managers and
 * topic entries. A handler first asks for the learner, then may test the text, and goes on only
 * when neither has filled the response with a refusal. Reads then end in a page of rows, writes in
 * one of the two short envelopes. No state is held here: the sample, request and response come
 * from the caller.
 */
#include "devserver/src/DiscussRoutes.h"

#include <algorithm>

namespace devserver::discuss {

std::optional<std::string> learner(const DevServer& server, const Request& req, Response& res) {
    auto who = server.accountOfToken(req.param("accessToken").value_or(""));
    if (!who) res.setEnvelope(pf::Value(), kSignedOut, "请先登录");
    return who;
}

// True means the refusal is already written and the caller must stop. The empty word is ruled out
// first, since searching for an empty string succeeds at position 0 and would refuse every text.
bool refusedText(const pf::Value& sample, const Request& req, Response& res) {
    const std::string word = text(sample, "SensitiveWord");
    if (word.empty() || req.param("content").value_or("").find(word) == std::string::npos) return false;
    refuse(res, kSensitiveWord, "内容包含敏感词，请修改后再提交");
    return true;
}

void ok(Response& res) { res.setJson(pf::Value::object({{"Code", 0}, {"Message", ""}, {"Result", 1}})); }

void refuse(Response& res, std::int64_t code, const std::string& message) {
    res.setJson(pf::Value::object({{"Code", code}, {"Message", message}, {"Result", 0}}));
}

pf::Value page(const Request& req, pf::ValueList rows) {
    // Moving out of `rows` is sound because it is this call's own copy and each index is asked for
    // at most once.
    return page(req, rows.size(), [&rows](std::size_t i) { return std::move(rows[i]); });
}

pf::Value page(const Request& req, std::size_t count, const std::function<pf::Value(std::size_t)>& row) {
    const auto size = static_cast<std::size_t>(std::max<std::int64_t>(1, number(req.param("pageSize"), 10)));
    // The clamps keep a negative index from wrapping to a huge unsigned one. With pageIndex 2,
    // pageSize 10 and 25 rows, first is 20 and rows 20 to 24 go out; pageIndex 3 gives empty Items
    // with TotalCount still 25.
    const auto first = static_cast<std::size_t>(std::max<std::int64_t>(0, number(req.param("pageIndex")))) * size;
    pf::ValueList items;
    for (std::size_t i = first; i < count && i < first + size; ++i) items.push_back(row(i));
    return pf::Value::object({{"TotalCount", static_cast<std::int64_t>(count)}, {"Items", pf::Value(std::move(items))}});
}

pf::ValueList boards(const pf::Value& sample) {
    const pf::Value* list = sample.get("Boards");
    return list && list->listValue() ? *list->listValue() : pf::ValueList{};
}

// The pointer leads into `sample`, so it must not outlive it.
const pf::Value* board(const pf::Value& sample, std::int64_t id) {
    const pf::Value* list = sample.get("Boards");
    if (!list || !list->listValue()) return nullptr;
    for (const auto& entry : *list->listValue())
        if (integer(entry, "Id") == id) return &entry;
    return nullptr;
}

std::string boardTitle(const pf::Value& sample, std::int64_t id) {
    const pf::Value* entry = board(sample, id);
    const pf::Value* title = entry ? entry->get("Title") : nullptr;
    return title ? title->toText() : std::string();
}

bool isManager(const pf::Value& sample, const std::string& author) {
    const pf::Value* managers = sample.get("Managers");
    if (!managers || !managers->listValue()) return false;
    for (const auto& name : *managers->listValue())
        if (name.toText() == author) return true;
    return false;
}

// Title and ReplyCount are left as they were when the entry lacks them, and likers are added to
// those already in the set.
void fillTopic(const pf::Value& entry, TopicFacts& facts) {
    facts.boardId = integer(entry, "Board");
    facts.catalogId = integer(entry, "CatalogId");
    if (const pf::Value* title = entry.get("Title")) facts.title = title->toText();
    facts.stick = integer(entry, "Stick") != 0;
    facts.noLastReply = integer(entry, "NoLastReply") != 0;
    if (entry.get("ReplyCount")) facts.replyCount = integer(entry, "ReplyCount");
    if (const pf::Value* likers = entry.get("DiggBy"); likers && likers->listValue())
        for (const auto& name : *likers->listValue()) facts.diggers.insert(name.toText());
}

}  // namespace devserver::discuss
