/*
 * Describes a parsed JSON document as text, or gives just the length or the head of that text,
 * straight from simdjson's tape and without building Values. The walks start at the root word and
 * move by index; the measuring one hands back where each value ended, so its parent carries on
 * from there. Measuring and writing follow one layout and one treatment of repeated keys, so a
 * change to either belongs in both. Measuring keeps its depth limit and failure flag in the
 * JsonTape object, while writing only appends to the string passed down.
 */
#include "platform/foundation/JsonTape.h"

#include <algorithm>
#include <charconv>
#include <unordered_map>

#include "platform/foundation/ValueDescription.h"

namespace pf {
namespace {

// Strings at namespace scope, because scalarText returns views that must outlive the call.
const std::string kTrueText = Value(true).toText();
const std::string kFalseText = Value(false).toText();
const std::string kNullText = Value().toText();

// The pieces of "(a, b)" and "{k = v; l = w;}" between the values.
constexpr std::string_view kItemGap = ", ";
constexpr std::string_view kMemberGap = "; ";
constexpr std::string_view kKeyGap = " = ";
constexpr std::string_view kFilledEnd = ";}";
constexpr std::string_view kEmptyEnd = "}";

// The word after a number's tag holds its raw 64 bits; memcpy reads them as the wanted type
// without breaking the aliasing rules.
template <class Number>
Number numberAfter(const std::uint64_t* word) {
    Number number;
    std::memcpy(&number, word + 1, sizeof number);
    return number;
}

}  // namespace

void JsonKeysMet::addMany(std::string_view key) {
    // The first key past the stack arrays finds many_ empty and brings in the sixteen held there,
    // so the sort covers them too.
    if (many_.empty())
        for (std::size_t i = 0; i < count_; ++i) many_.emplace_back(starts_[i], sizes_[i]);
    many_.push_back(key);
}

bool JsonKeysMet::repeated() {
    if (repeated_ || many_.empty()) return repeated_;
    std::sort(many_.begin(), many_.end());
    repeated_ = std::adjacent_find(many_.begin(), many_.end()) != many_.end();
    // With the list emptied, a second call returns the stored answer without sorting. Ask only
    // after the last key is added.
    many_.clear();
    return repeated_;
}

bool JsonTape::nestsWithin(std::size_t depth) const {
    // The root's word holds the index of the tape's closing word.
    const std::size_t end = words_[0] & kPayload;
    // Containers open around the current word. With depth 1, [1] passes because its bracket finds
    // open at 0, while [[]] fails because the inner bracket finds it at 1.
    std::size_t open = 0;
    for (std::size_t at = kRoot; at < end; ++at) {
        switch (type(at)) {
            case '[':
            case '{':
                if (open++ >= depth) return false;
                break;
            case ']':
            case '}': --open; break;
            // Steps over the number's raw bits, whose top byte could otherwise pass for a bracket.
            case 'l':
            case 'u':
            case 'd': ++at; break;
            default: break;
        }
    }
    return true;
}

// As jsonScalar makes them: integers past INT64_MAX are doubles.
std::string_view JsonTape::scalarText(std::size_t at, char (&digits)[32]) const {
    // For scalars only: a list or object would fall to the default and read as null. A number's
    // view points into digits, so the caller's buffer must outlive it.
    switch (type(at)) {
        case '"': return text(at);
        case 'l': {
            auto written = std::to_chars(digits, digits + sizeof digits, numberAfter<std::int64_t>(words_ + at));
            return {digits, static_cast<std::size_t>(written.ptr - digits)};
        }
        case 'u': return shortestDoubleText(static_cast<double>(numberAfter<std::uint64_t>(words_ + at)), digits);
        case 'd': return shortestDoubleText(numberAfter<double>(words_ + at), digits);
        case 't': return kTrueText;
        case 'f': return kFalseText;
        default: return kNullText;
    }
}

bool JsonTape::repeatsAKey(std::size_t object) const {
    JsonKeysMet met;
    for (std::size_t key = object + 1; type(key) != '}'; key = after(key + 1)) met.add(text(key));
    return met.repeated();
}

// A repeated key keeps its first place and its last value.
std::vector<std::pair<std::string_view, std::size_t>> JsonTape::membersInValueOrder(std::size_t object) const {
    std::vector<std::pair<std::string_view, std::size_t>> members;
    std::unordered_map<std::string_view, std::size_t> places;
    for (std::size_t key = object + 1; type(key) != '}'; key = after(key + 1)) {
        // For {"a":1,"b":2,"a":3} the second a finds place 0 and overwrites its value index,
        // giving a = 3, then b = 2.
        auto [place, fresh] = places.try_emplace(text(key), members.size());
        if (fresh) members.emplace_back(text(key), key + 1);
        else members[place->second].second = key + 1;
    }
    return members;
}

template <class Visit>
void JsonTape::forEachMember(std::size_t object, Visit&& visit) const {
    // Objects without a repeat are walked on the tape again, which spares them the vector and the
    // map.
    if (!repeatsAKey(object)) {
        std::size_t index = 0;
        for (std::size_t key = object + 1; type(key) != '}'; key = after(key + 1)) visit(index++, text(key), key + 1);
        return;
    }
    const auto members = membersInValueOrder(object);
    for (std::size_t index = 0; index < members.size(); ++index) visit(index, members[index].first, members[index].second);
}

std::optional<std::size_t> JsonTape::describedLengthWithin(std::size_t depth) {
    // Both fields are set afresh on each call, so an earlier measurement cannot leak into this
    // one.
    depthLimit_ = depth;
    tooDeep_ = false;
    std::size_t next;
    const std::size_t length = measure(kRoot, next, 0);
    if (tooDeep_) return std::nullopt;
    return length;
}

// "(a, b)"
std::size_t JsonTape::measure(std::size_t at, std::size_t& next, std::size_t depth) {
    switch (type(at)) {
        case '[': {
            // The container is still stepped over, so the callers' loops stay in place; the zero
            // does not matter, since a set tooDeep_ discards the total.
            if (depth >= depthLimit_) return tooDeep_ = true, next = after(at), 0;
            // Two for the parentheses, then two for each gap: (1, 20) counts 2 + 1 + 2 + 2 = 7.
            std::size_t length = 2;
            std::size_t item = at + 1;
            if (type(item) != ']') length += measure(item, item, depth + 1);
            while (type(item) != ']') length += 2 + measure(item, item, depth + 1);
            next = item + 1;
            return length;
        }
        case '{':
            if (depth >= depthLimit_) return tooDeep_ = true, next = after(at), 0;
            return measureObject(at, next, depth);
        case '"':
            next = at + 1;
            return text(at).size();
        default: {
            next = after(at);
            char digits[32];
            return scalarText(at, digits).size();
        }
    }
}

// "{k = v; l = w;}". Counted as the keys come; the rare object that repeats one is counted again
// as its Value stands.
std::size_t JsonTape::measureObject(std::size_t object, std::size_t& next, std::size_t depth) {
    JsonKeysMet met;
    std::size_t length = 2;
    std::size_t key = object + 1;
    for (bool first = true; type(key) != '}'; first = false) {
        const std::string_view name = text(key);
        met.add(name);
        // Four is " = " and the closing semicolon; later members add the space before them. {a =
        // 1; b = 2;} counts 2 + 6 + 7 = 15.
        length += name.size() + (first ? 4 : 5) + measure(key + 1, key, depth + 1);
    }
    next = key + 1;
    if (!met.repeated()) return length;
    length = 2;
    bool first = true;
    for (const auto& [name, value] : membersInValueOrder(object)) {
        // This end is dropped: next was already set by the first pass, and these members need not
        // stand in tape order.
        std::size_t past;
        length += name.size() + (first ? 4 : 5) + measure(value, past, depth + 1);
        first = false;
    }
    return length;
}

std::string JsonTape::describedHead(std::size_t limit) const {
    std::string head;
    writeHead(kRoot, head, limit);
    return head;
}

// Whole pieces are written until the head holds `limit` bytes, and nothing after.
void JsonTape::writeHead(std::size_t at, std::string& out, std::size_t limit) const {
    if (out.size() >= limit) return;
    switch (type(at)) {
        case '[':
            out += '(';
            // With limit 5, the list (10, 20) gives "(10, ": the gap brings the head to 5 bytes,
            // so neither 20 nor the parenthesis follows.
            for (std::size_t item = at + 1, index = 0; type(item) != ']' && out.size() < limit; item = after(item), ++index) {
                if (index) out += kItemGap;
                writeHead(item, out, limit);
            }
            if (out.size() < limit) out += ')';
            return;
        case '{': {
            out += '{';
            bool any = false;
            forEachMember(at, [&](std::size_t index, std::string_view key, std::size_t value) {
                any = true;
                // The visitor cannot stop the walk, so the members left over pass through here
                // without writing.
                if (out.size() >= limit) return;
                if (index) out += kMemberGap;
                out.append(key).append(kKeyGap);
                writeHead(value, out, limit);
            });
            if (out.size() < limit) out += any ? kFilledEnd : kEmptyEnd;
            return;
        }
        default: {
            char digits[32];
            out += scalarText(at, digits);
        }
    }
}

}  // namespace pf
