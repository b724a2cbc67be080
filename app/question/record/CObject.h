#pragma once
// The protocol of the question records: a class-level constructor from a decoded JSON map, which
// gives no record when there is no map. Shared readers keep every record's parse forgiving: a
// null or a value of another kind reads as missing, so a damaged answer never stops a parse.
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Value.h"

template <class T>
concept CObject = requires(const pf::Value* dictionary) {
    { T::objectWithDictionary(dictionary) } -> std::convertible_to<std::shared_ptr<T>>;
};

namespace CObjectRead {

// A text, or a number in its display form; anything else (null included) is empty.
std::string text(const pf::Value& dictionary, std::string_view key);
// A text that is present and not null.
bool hasText(const pf::Value& dictionary, std::string_view key);
// The integer of a number or numeric text; anything else is 0.
std::int64_t integer(const pf::Value& dictionary, std::string_view key);
// The elements of a list; anything else gives none.
const pf::ValueList& list(const pf::Value& dictionary, std::string_view key);
std::vector<std::string> texts(const pf::Value& dictionary, std::string_view key);

}  // namespace CObjectRead

namespace CObjectArchive {

pf::Value texts(const std::vector<std::string>& items);
std::vector<std::string> texts(const pf::KeyedArchive& archive, std::string_view key);

// Nested records of a list field, written as their archive maps.
template <pf::Archivable T>
pf::Value records(const std::vector<std::shared_ptr<T>>& items) {
    pf::ValueList list;
    for (const auto& item : items) {
        if (!item) continue;
        pf::KeyedArchive archive;
        item->encodeWithCoder(archive);
        list.emplace_back(archive.fields());
    }
    return pf::Value(std::move(list));
}

template <pf::Archivable T>
std::vector<std::shared_ptr<T>> records(const pf::KeyedArchive& archive, std::string_view key) {
    std::vector<std::shared_ptr<T>> items;
    const pf::Value* list = archive.value(key);
    if (!list || !list->isList()) return items;
    for (const pf::Value& element : *list->listValue()) {
        auto nested = pf::KeyedArchive::fromValue(element);
        if (auto record = nested ? T::initWithCoder(*nested) : nullptr) items.push_back(std::move(record));
    }
    return items;
}

}  // namespace CObjectArchive
