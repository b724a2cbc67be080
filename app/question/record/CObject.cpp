/*
 * Provides the lenient lookups the question records use to parse JSON maps, and the conversion of
 * text lists to and from archive values. Each lookup checks the kind of a value before reading it
 * and returns an empty result or 0 otherwise, so the parsers need no checks of their own.
 */
#include "app/question/record/CObject.h"

namespace CObjectRead {

std::string text(const pf::Value& dictionary, std::string_view key) {
    const pf::Value* value = dictionary.get(key);
    if (!value) return {};
    if (value->isText()) return *value->text();
    if (value->isInt() || value->isDouble()) return value->toText();
    return {};
}

bool hasText(const pf::Value& dictionary, std::string_view key) {
    const pf::Value* value = dictionary.get(key);
    return value && value->isText();
}

std::int64_t integer(const pf::Value& dictionary, std::string_view key) {
    const pf::Value* value = dictionary.get(key);
    if (!value || !(value->isNumber() || value->isText())) return 0;
    return value->toInt();
}

const pf::ValueList& list(const pf::Value& dictionary, std::string_view key) {
    // The shared empty list lets the function return a reference even when the key is missing; a
    // found list is valid only as long as its dictionary.
    static const pf::ValueList none;
    const pf::Value* value = dictionary.get(key);
    return value && value->isList() ? *value->listValue() : none;
}

std::vector<std::string> texts(const pf::Value& dictionary, std::string_view key) {
    std::vector<std::string> items;
    // Every element keeps its place, a null as an empty text, because options are told apart by
    // position: "A", null, "C" gives three items, not two.
    for (const pf::Value& item : list(dictionary, key)) items.push_back(item.isText() ? *item.text() : item.isNull() ? std::string() : item.toText());
    return items;
}

}  // namespace CObjectRead

namespace CObjectArchive {

pf::Value texts(const std::vector<std::string>& items) {
    pf::ValueList list(items.begin(), items.end());
    return pf::Value(std::move(list));
}

std::vector<std::string> texts(const pf::KeyedArchive& archive, std::string_view key) {
    std::vector<std::string> items;
    const pf::Value* list = archive.value(key);
    if (!list || !list->isList()) return items;
    // Adds one text per stored element, so the length of the list survives the round trip.
    for (const pf::Value& item : *list->listValue()) items.push_back(item.textOr());
    return items;
}

}  // namespace CObjectArchive
