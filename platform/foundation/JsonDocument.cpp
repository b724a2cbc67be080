#include "platform/foundation/JsonDocument.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/foundation/JsonParseBuffers.h"
#include "platform/foundation/ValueDescription.h"

namespace pf {
namespace {

// The parser's depth counts a scalar inside the innermost container as a level of its own, so
// it refuses most of what nests deeper than the Value readers take; nestsWithin finds the rest
// (lists and objects left empty one level deeper).
struct DocumentBuffers : ParseBuffers {
    DocumentBuffers() {
        if (parser.allocate(4096, kMaxValueNesting + 1) != simdjson::SUCCESS) throw std::bad_alloc();
    }
};

bool isContainer(JsonNode node) { return node.is_array() || node.is_object(); }

// Whether no list or object stands at kMaxValueNesting or deeper (the root at 0). Only the
// values of objects are looked at, never their keys.
bool nestsWithin(JsonNode node, std::size_t depth) {
    if (depth >= kMaxValueNesting) return false;
    simdjson::dom::array list;
    if (node.get(list) == simdjson::SUCCESS) {
        for (JsonNode item : list)
            if (isContainer(item) && !nestsWithin(item, depth + 1)) return false;
        return true;
    }
    simdjson::dom::object object = node.get_object().value_unsafe();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (isContainer(it.value()) && !nestsWithin(it.value(), depth + 1)) return false;
    return true;
}

// The keys of an object with few of them met so far, told apart by length and end bytes first.
class FewKeys {
public:
    static constexpr std::size_t kMost = 16;
    // Whether the key was met before; it is kept when not.
    bool repeats(std::string_view key) {
        const std::uint64_t print = jsonKeyFingerprint(key);
        for (std::size_t i = 0; i < count_; ++i)
            if (prints_[i] == print && keys_[i] == key) return true;
        keys_[count_] = key;
        prints_[count_++] = print;
        return false;
    }

private:
    std::string_view keys_[kMost];
    std::uint64_t prints_[kMost];
    std::size_t count_ = 0;
};

std::size_t countDescribed(JsonNode node);

// "{k = v; l = w;}". A repeated key keeps its first place and its last value: such an object is
// counted as the Value made of it. A few keys are looked for repeats while counting.
std::size_t countMembers(JsonNode node) {
    simdjson::dom::object object = node.get_object().value_unsafe();
    const bool few = object.size() <= FewKeys::kMost;
    if (!few && repeatsAKey(object)) return describedLength(jsonValue(node));
    FewKeys met;
    const std::size_t members = jsonCount(object);
    std::size_t length = 2 + (members ? 2 * members - 1 : 0);
    for (simdjson::dom::key_value_pair member : object) {
        if (few && met.repeats(member.key)) return describedLength(jsonValue(node));
        length += member.key.size() + 3 + countDescribed(member.value);
    }
    return length;
}

std::size_t countDescribed(JsonNode node) {
    using Type = simdjson::dom::element_type;
    switch (node.type()) {
        case Type::STRING: return node.get_string().value_unsafe().size();
        case Type::ARRAY: {
            simdjson::dom::array list = node.get_array().value_unsafe();
            const std::size_t items = jsonCount(list);
            std::size_t length = 2 + (items ? 2 * (items - 1) : 0);
            for (JsonNode item : list) length += countDescribed(item);
            return length;
        }
        case Type::OBJECT: return countMembers(node);
        default: return describedLength(jsonScalar(node));
    }
}

}  // namespace

std::shared_ptr<const JsonDocument> JsonDocument::read(std::string_view text) {
    thread_local DocumentBuffers kept;
    std::optional<DocumentBuffers> own;
    DocumentBuffers& buffers = text.size() <= kKeptParserCapacity ? kept : own.emplace();
    auto document = std::make_shared<JsonDocument>();
    if (buffers.parser.parse_into_document(document->document_, buffers.padded(text), text.size(), false)
            .get(document->root_) != simdjson::SUCCESS)
        return nullptr;
    if (isContainer(document->root_) && !nestsWithin(document->root_, 0)) return nullptr;
    return document;
}

std::size_t JsonDocument::describedLength() const {
    if (!describedLength_) describedLength_ = countDescribed(root_);
    return *describedLength_;
}

Value jsonScalar(JsonNode node) {
    using Type = simdjson::dom::element_type;
    switch (node.type()) {
        case Type::INT64: return Value(static_cast<long long>(node.get_int64().value_unsafe()));
        // Only integers above INT64_MAX come as unsigned.
        case Type::UINT64: return Value(static_cast<double>(node.get_uint64().value_unsafe()));
        case Type::DOUBLE: return Value(node.get_double().value_unsafe());
        case Type::STRING: return Value(node.get_string().value_unsafe());
        case Type::BOOL: return Value(node.get_bool().value_unsafe());
        default: return Value();
    }
}

std::size_t describedLength(JsonNode node) { return countDescribed(node); }

bool repeatsAKey(simdjson::dom::object object) {
    if (object.size() <= FewKeys::kMost) {
        FewKeys met;
        for (simdjson::dom::key_value_pair member : object)
            if (met.repeats(member.key)) return true;
        return false;
    }
    std::vector<std::string_view> keys;
    keys.reserve(object.size());
    for (simdjson::dom::key_value_pair member : object) keys.push_back(member.key);
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) != keys.end();
}

}  // namespace pf
