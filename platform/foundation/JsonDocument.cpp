#include "platform/foundation/JsonDocument.h"

#include "platform/foundation/JsonParseBuffers.h"
#include "platform/foundation/JsonTape.h"

namespace pf {
namespace {

// The parser's depth counts a scalar inside the innermost container as a level of its own, so
// it refuses most of what nests deeper than the Value readers take; the tape's walk finds the
// rest (lists and objects left empty one level deeper).
struct DocumentBuffers : ParseBuffers {
    DocumentBuffers() {
        if (parser.allocate(4096, kMaxValueNesting + 1) != simdjson::SUCCESS) throw std::bad_alloc();
    }
};

}  // namespace

std::shared_ptr<const JsonDocument> JsonDocument::read(std::string_view text, JsonReading how) {
    thread_local DocumentBuffers kept;
    std::optional<DocumentBuffers> own;
    DocumentBuffers& buffers = text.size() <= kKeptParserCapacity ? kept : own.emplace();
    const char* bytes = how.readablePast >= simdjson::SIMDJSON_PADDING ? text.data() : buffers.padded(text);
    auto document = std::make_shared<JsonDocument>();
    if (buffers.parser.parse_into_document(document->document_, bytes, text.size(), false).get(document->root_) !=
        simdjson::SUCCESS)
        return nullptr;
    return JsonTape(document->document_).nestsWithin(kMaxValueNesting) ? document : nullptr;
}

// A document read holds nothing nested too deep, so the count always comes.
std::size_t JsonDocument::describedLength() const {
    return JsonTape(document_).describedLengthWithin(kMaxValueNesting).value_or(0);
}

std::string JsonDocument::describedHead(std::size_t limit) const { return JsonTape(document_).describedHead(limit); }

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

bool repeatsAKey(simdjson::dom::object object) {
    JsonKeysMet met;
    for (simdjson::dom::key_value_pair member : object) met.add(member.key);
    return met.repeated();
}

}  // namespace pf
