#pragma once
// Records stored as data: a record writes its fields under exact keys into a KeyedArchive, which
// turns into bytes of our own versioned, self-describing form and back. Data that does not decode
// (another format, a damaged or truncated file, a newer version) gives nothing, never a half record.
//
// Byte form, version 1: "PFKA", the version byte, then one tagged value. Tags: 0 null, 1 false,
// 2 true, 3 integer (zig-zag LEB128), 4 double (8 bytes IEEE 754, little-endian), 5 text (LEB128
// length + UTF-8), 6 date (as 4), 7 data (length + bytes), 8 list (count + values), 9 object
// (count + key text and value pairs, keys unique). Nothing may follow the value.
// Texts and keys that are not valid UTF-8 are written with each invalid sequence as U+FFFD (of keys
// that then read alike, the first is written). Lists and objects nest at most kMaxValueNesting
// deep, as in every reader of values: data nested deeper does not decode, so a value nested deeper
// must not be archived.
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace pf {

Bytes encodeArchivedValue(const Value& value);
std::optional<Value> decodeArchivedValue(std::string_view bytes);
std::optional<Value> decodeArchivedValue(const Bytes& bytes);

class KeyedArchive {
public:
    KeyedArchive() = default;
    explicit KeyedArchive(ValueObject fields) : fields_(std::move(fields)) {}

    // Absent optionals write nothing, so they read back absent.
    void encode(std::string key, Value value) { fields_.set(std::move(key), std::move(value)); }
    template <class T>
    void encode(std::string key, const std::optional<T>& value) {
        if (value) encode(std::move(key), Value(*value));
    }
    void encode(std::string key, const KeyedArchive& nested) { encode(std::move(key), Value(nested.fields_)); }

    bool contains(std::string_view key) const { return fields_.contains(key); }
    const Value* value(std::string_view key) const { return fields_.find(key); }
    std::optional<std::string> text(std::string_view key) const;
    std::int64_t integer(std::string_view key) const;  // absent or not a number: 0
    double number(std::string_view key) const;
    bool boolean(std::string_view key) const;
    std::optional<KeyedArchive> archive(std::string_view key) const;
    const ValueObject& fields() const { return fields_; }

    Bytes data() const { return encodeArchivedValue(Value(fields_)); }
    static std::optional<KeyedArchive> fromData(const Bytes& data);
    static std::optional<KeyedArchive> fromValue(const Value& value);

private:
    ValueObject fields_;
};

// A record kept as archived data: it writes its fields and builds itself back from them
// (nullptr when what it needs is missing).
template <class T>
concept Archivable = requires(const T& record, KeyedArchive& out, const KeyedArchive& in) {
    record.encodeWithCoder(out);
    { T::initWithCoder(in) } -> std::convertible_to<std::shared_ptr<T>>;
};

template <Archivable T>
Bytes archivedData(const T& record) {
    KeyedArchive archive;
    record.encodeWithCoder(archive);
    return archive.data();
}

template <Archivable T>
std::shared_ptr<T> unarchive(const Bytes& data) {
    auto archive = KeyedArchive::fromData(data);
    return archive ? T::initWithCoder(*archive) : nullptr;
}

template <Archivable T>
Bytes archivedList(const std::vector<std::shared_ptr<T>>& records) {
    ValueList items;
    for (const auto& record : records) {
        if (!record) continue;
        KeyedArchive archive;
        record->encodeWithCoder(archive);
        items.emplace_back(archive.fields());
    }
    return encodeArchivedValue(Value(std::move(items)));
}

// Nothing unless the data is a list of records that all decode.
template <Archivable T>
std::optional<std::vector<std::shared_ptr<T>>> unarchiveList(const Bytes& data) {
    auto value = decodeArchivedValue(data);
    if (!value || !value->isList()) return std::nullopt;
    std::vector<std::shared_ptr<T>> records;
    for (const Value& item : *value->listValue()) {
        auto archive = KeyedArchive::fromValue(item);
        auto record = archive ? T::initWithCoder(*archive) : nullptr;
        if (!record) return std::nullopt;
        records.push_back(std::move(record));
    }
    return records;
}

}  // namespace pf
