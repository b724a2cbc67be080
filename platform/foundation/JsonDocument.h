#pragma once
// A JSON text read strictly once and kept as simdjson's document, so that a reader takes what it
// needs straight from the parse and makes Values only of what it keeps as JSON: an answer's
// records are built from the document, and its lists become Values only when someone asks.
#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace pf {

using JsonNode = simdjson::dom::element;

struct JsonReading {
    // Bytes past the text's end that may be read (the spare capacity of the string holding it):
    // with as many as the parser reads past a text, the text is read where it stands, else from
    // a copy.
    std::size_t readablePast = 0;
};

class JsonDocument {
public:
    // What parsePlainJson reads (the same parser, the same nesting cap); nullptr for anything else.
    static std::shared_ptr<const JsonDocument> read(std::string_view text, JsonReading how = {});

    JsonNode root() const { return root_; }
    // describedLength() of the value read (counted on each call: a walk of the whole document), and
    // its describedHead(). Both only read the document, so any thread may ask.
    std::size_t describedLength() const;
    std::string describedHead(std::size_t limit) const;

private:
    simdjson::dom::document document_;
    JsonNode root_;
};

// The Value a node reads as: what parsePlainJson gives for the text the node was read from.
Value jsonValue(JsonNode node);
// A scalar node's Value; null for a list or an object.
Value jsonScalar(JsonNode node);
// How many elements a list or object holds: simdjson's own count stops at 0xFFFFFF, past which
// the elements are counted one by one.
template <class Container>
std::size_t jsonCount(const Container& container) {
    constexpr std::size_t kSaturated = 0xFFFFFF;
    std::size_t count = container.size();
    if (count < kSaturated) return count;
    count = 0;
    for (auto it = container.begin(); it != container.end(); ++it) ++count;
    return count;
}
// A key's length and end bytes, which the readers compare before the keys' texts.
inline std::uint64_t jsonKeyFingerprint(std::string_view key) {
    if (key.empty()) return 0;
    return (std::uint64_t{key.size()} << 24) | (std::uint64_t{static_cast<unsigned char>(key.front())} << 8) |
           static_cast<unsigned char>(key.back());
}
// Whether an object names a key twice (its Value keeps the key's first place and last value).
bool repeatsAKey(simdjson::dom::object object);

}  // namespace pf
