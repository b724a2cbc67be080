#pragma once
// A read document walked on simdjson's tape (its documented layout): a word per value, two for a
// number, a container's first word holding the index just past its last one. Walked by index, a
// reader passes over the whole answer without the element API's checks on every step, and skips
// a container it does not need in one step.
#include <simdjson.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/JsonDocument.h"

namespace pf {

// Whether one object names a key twice (its Value keeps the key's first place and last value).
// The first keys are told apart by length and end bytes on the stack; past them the keys are
// gathered and sorted.
class JsonKeysMet {
public:
    void add(std::string_view key) {
        if (repeated_) return;
        if (count_ < kFew) addFew(key);
        else addMany(key);
    }
    bool repeated();

private:
    static constexpr std::size_t kFew = 16;
    // Left unset until used: an object is met for every one in the answer.
    const char* starts_[kFew];
    std::size_t sizes_[kFew];
    std::uint64_t prints_[kFew];
    std::size_t count_ = 0;
    std::vector<std::string_view> many_;
    bool repeated_ = false;

    void addFew(std::string_view key) {
        const std::uint64_t print = jsonKeyFingerprint(key);
        for (std::size_t i = 0; i < count_; ++i)
            if (prints_[i] == print && std::string_view(starts_[i], sizes_[i]) == key) repeated_ = true;
        starts_[count_] = key.data();
        sizes_[count_] = key.size();
        prints_[count_++] = print;
    }
    void addMany(std::string_view key);
};

class JsonTape {
public:
    explicit JsonTape(const simdjson::dom::document& document) : words_(document.tape.get()), strings_(document.string_buf.get()) {}

    // Where the document's value stands.
    static constexpr std::size_t kRoot = 1;

    // Whether no list or object stands at `depth` or deeper (the root at 0).
    bool nestsWithin(std::size_t depth) const;
    // The byte length of the description of the document's value, as a Value made of it would
    // give it; nothing when a list or object stands at `depth` or deeper.
    std::optional<std::size_t> describedLengthWithin(std::size_t depth);
    // That description up to about `limit` bytes: what describedHead gives for the Value.
    std::string describedHead(std::size_t limit) const;

private:
    static constexpr std::uint64_t kPayload = (std::uint64_t{1} << 56) - 1;
    const std::uint64_t* words_;
    const std::uint8_t* strings_;
    std::size_t depthLimit_ = SIZE_MAX;
    bool tooDeep_ = false;

    char type(std::size_t at) const { return static_cast<char>(words_[at] >> 56); }
    std::size_t after(std::size_t at) const {
        switch (type(at)) {
            case '[':
            case '{': return static_cast<std::uint32_t>(words_[at]);
            case 'l':
            case 'u':
            case 'd': return at + 2;
            default: return at + 1;
        }
    }
    std::string_view text(std::size_t at) const {
        const std::uint8_t* start = strings_ + (words_[at] & kPayload);
        std::uint32_t length;
        std::memcpy(&length, start, sizeof length);
        return {reinterpret_cast<const char*>(start + sizeof length), length};
    }
    // A scalar's description; `digits` holds a number's text.
    std::string_view scalarText(std::size_t at, char (&digits)[32]) const;
    // The description's length of the value at `at`, with `next` set past the value.
    std::size_t measure(std::size_t at, std::size_t& next, std::size_t depth);
    std::size_t measureObject(std::size_t object, std::size_t& next, std::size_t depth);
    bool repeatsAKey(std::size_t object) const;
    std::vector<std::pair<std::string_view, std::size_t>> membersInValueOrder(std::size_t object) const;
    template <class Visit>
    void forEachMember(std::size_t object, Visit&& visit) const;
    void writeHead(std::size_t at, std::string& out, std::size_t limit) const;
};

}  // namespace pf
