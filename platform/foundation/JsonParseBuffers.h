#pragma once
// The parser and the padded copy of the text that simdjson reads from, shared by the JSON readers
// of the foundation. A thread keeps its own for the texts it reads, so that reading an answer
// allocates neither.
#include <simdjson.h>

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace pf {

// Texts past this size are read by a parser of their own, so that no thread keeps the buffers
// of its largest answer for the rest of its life.
inline constexpr std::size_t kKeptParserCapacity = 8u << 20;

struct ParseBuffers {
    simdjson::dom::parser parser;
    std::unique_ptr<char[]> text;
    std::size_t capacity = 0;

    const char* padded(std::string_view from) {
        if (!text || capacity < from.size()) {
            text = std::make_unique_for_overwrite<char[]>(from.size() + simdjson::SIMDJSON_PADDING);
            capacity = from.size();
        }
        // An empty view may have no buffer at all, and memcpy takes no null source even for 0 bytes.
        if (!from.empty()) std::memcpy(text.get(), from.data(), from.size());
        return text.get();
    }
};

}  // namespace pf
