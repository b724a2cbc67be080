#include "devserver/src/DiscussRoutes.h"

namespace devserver::discuss {
namespace {

std::int64_t integer(const pf::Value& object, const char* key) {
    const pf::Value* value = object.get(key);
    return value && !value->isNull() ? value->toInt() : 0;
}

}  // namespace

pf::ValueList boards(const pf::Value& sample) {
    const pf::Value* list = sample.get("Boards");
    return list && list->listValue() ? *list->listValue() : pf::ValueList{};
}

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
