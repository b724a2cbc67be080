// JSON reading and writing for Value. simdjson reads plain JSON; what it refuses goes to
// nlohmann's SAX parser, after the lenient pre-pass (invalid UTF-8 replaced, U+2028 and U+2029
// between tokens turned into blanks) that is ours.
#include <simdjson.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/foundation/Base64.h"
#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/JsonParseBuffers.h"
#include "platform/foundation/JsonPlain.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/ValueDescription.h"
#include "platform/foundation/ValueWalk.h"

namespace pf {
namespace {

// Turns U+2028 and U+2029 outside strings and comments into blanks; inside a string they are text.
std::string blankLineSeparators(std::string text) {
    enum class State { Code, String, Escape, LineComment, BlockComment } state = State::Code;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        switch (state) {
            case State::Code:
                if (c == '"') state = State::String;
                else if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') state = State::LineComment;
                else if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') state = State::BlockComment, ++i;
                else if (c == '\xE2' && i + 2 < text.size() && text[i + 1] == '\x80' &&
                         (text[i + 2] == '\xA8' || text[i + 2] == '\xA9')) {
                    text.replace(i, 3, "   ");
                    i += 2;
                }
                break;
            case State::String:
                if (c == '\\') state = State::Escape;
                else if (c == '"') state = State::Code;
                break;
            case State::Escape: state = State::String; break;
            case State::LineComment:
                if (c == '\n' || c == '\r') state = State::Code;
                break;
            case State::BlockComment:
                if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') state = State::Code, ++i;
                break;
        }
    }
    return text;
}

// Builds a Value straight from the parser's events, keeping integers and floats apart.
class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    std::optional<Value> result;

    bool null() override { return add(Value()); }
    bool boolean(bool b) override { return add(Value(b)); }
    bool number_integer(number_integer_t v) override { return add(Value(static_cast<long long>(v))); }
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(INT64_MAX)) return add(Value(static_cast<double>(v)));
        return add(Value(static_cast<long long>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return add(Value(v)); }
    bool string(string_t& s) override { return add(Value(std::move(s))); }
    bool binary(binary_t&) override { return add(Value()); }
    bool start_object(std::size_t) override { return open(Value(ValueObject())); }
    bool key(string_t& k) override {
        keys_.push_back(std::move(k));
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Value(ValueList())); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        result.reset();
        return false;
    }

private:
    std::vector<Value> stack_;
    std::vector<std::string> keys_;

    bool add(Value v) {
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Value& top = stack_.back();
        if (top.isList()) {
            top.listValue()->push_back(std::move(v));
        } else {
            top.objectValue()->set(std::move(keys_.back()), std::move(v));
            keys_.pop_back();
        }
        return true;
    }
    // Deeper nesting is refused as malformed: no reader of ours hands on a tree deeper than this.
    bool open(Value container) {
        if (stack_.size() >= kMaxValueNesting) {
            result.reset();
            return false;
        }
        stack_.push_back(std::move(container));
        return true;
    }
    bool close() {
        Value done = std::move(stack_.back());
        stack_.pop_back();
        return add(std::move(done));
    }
};

// One strict reading by simdjson, turned into a Value. Nesting is capped as the lenient reader
// caps it (the document's own limit lies above ours), so what fails here fails there too.
class StrictReader {
public:
    // With `describedLength`, the byte length of the value's description() is counted as the
    // value is built, while each part is at hand.
    std::optional<Value> read(std::string_view text, std::size_t* describedLength = nullptr) {
        ParseBuffers& buffers = buffersFor(text.size());
        simdjson::dom::element root;
        if (buffers.parser.parse(buffers.padded(text), text.size(), false).get(root) != simdjson::SUCCESS)
            return std::nullopt;
        return convert(root, describedLength);
    }

    // A node already read; nothing when it nests too deep.
    std::optional<Value> convert(simdjson::dom::element root, std::size_t* describedLength = nullptr) {
        counting_ = describedLength != nullptr;
        Value out;
        std::size_t length =
            emit(root, 0, [&out](auto&&... made) -> Value& { return out = Value(std::forward<decltype(made)>(made)...); });
        if (refused_) return std::nullopt;
        if (describedLength) *describedLength = length;
        return out;
    }

private:
    // How many of an object's keys are first compared by fingerprint, kept on the stack.
    static constexpr std::size_t kFingerprintedMembers = 16;

    std::optional<ParseBuffers> own_;
    bool refused_ = false;  // nested too deep
    bool counting_ = false;

    ParseBuffers& buffersFor(std::size_t size) {
        thread_local ParseBuffers kept;
        return size <= kKeptParserCapacity ? kept : own_.emplace();
    }

    // Each value is constructed where it will stay: `place` makes the Value from its arguments
    // in its list or member slot and gives it back, so that no element or member is built aside
    // and moved in (only the root and a repeated key's value are assigned). Gives the length of
    // the value's description when counting.
    template <class Place>
    std::size_t emit(simdjson::dom::element e, std::size_t depth, Place&& place) {
        using Type = simdjson::dom::element_type;
        switch (e.type()) {
            case Type::ARRAY:
                if (depth >= kMaxValueNesting) return refuse();
                return fillList(*place(ValueList()).listValue(), e.get_array().value_unsafe(), depth);
            case Type::OBJECT:
                if (depth >= kMaxValueNesting) return refuse();
                return fillObject(*place(ValueObject()).objectValue(), e.get_object().value_unsafe(), depth);
            case Type::STRING: {
                std::string_view text = e.get_string().value_unsafe();
                place(text);
                return text.size();
            }
            default: return counted(place(jsonScalar(e)));
        }
    }
    std::size_t refuse() {
        refused_ = true;
        return 0;
    }
    std::size_t counted(const Value& scalar) {
        return counting_ ? describedLength(scalar) : 0;
    }

    // "(a, b)"
    std::size_t fillList(ValueList& list, simdjson::dom::array array, std::size_t depth) {
        list.reserve(array.size());
        auto append = [&list](auto&&... made) -> Value& { return list.emplace_back(std::forward<decltype(made)>(made)...); };
        std::size_t length = 2;
        for (simdjson::dom::element item : array) {
            if (!list.empty()) length += 2;
            length += emit(item, depth + 1, append);
            if (refused_) return 0;
        }
        return length;
    }

    // "{k = v; l = w;}". A repeated key keeps its first place and its last value. The first keys
    // of an object are told apart by length and end bytes first, so a key that cannot repeat one
    // of them is appended without comparing texts; past them every key is looked for.
    std::size_t fillObject(ValueObject& members, simdjson::dom::object object, std::size_t depth) {
        members.reserve(object.size());
        std::uint64_t prints[kFingerprintedMembers];
        std::size_t printed = 0;
        std::size_t length = 2;
        bool repeated = false;
        for (simdjson::dom::key_value_pair member : object) {
            std::string_view key = member.key;
            std::uint64_t print = jsonKeyFingerprint(key);
            bool mayRepeat =
                printed == kFingerprintedMembers || std::find(prints, prints + printed, print) != prints + printed;
            if (printed < kFingerprintedMembers) prints[printed++] = print;
            if (Value* existing = mayRepeat ? members.find(key) : nullptr) {
                repeated = true;
                emit(member.value, depth + 1, [existing](auto&&... made) -> Value& {
                    return *existing = Value(std::forward<decltype(made)>(made)...);
                });
            } else {
                length += (members.empty() ? 0 : 2) + key.size() + 3;
                length += emit(member.value, depth + 1, [&members, key](auto&&... made) -> Value& {
                    return members.appendNew(key, std::forward<decltype(made)>(made)...);
                });
            }
            if (refused_) return 0;
        }
        if (!members.empty()) ++length;
        // A value replaced by a later one under its key no longer counts: the rare object with
        // a repeated key is counted again as it stands.
        return repeated && counting_ ? describedLength(members) : length;
    }
};

std::optional<Value> readWithNlohmann(std::string_view text, bool lenient) {
    Builder builder;
    if (!lenient) {
        nlohmann::json::sax_parse(text, &builder, nlohmann::json::input_format_t::json, true, false);
        return std::move(builder.result);
    }
    std::string cleaned = blankLineSeparators(sanitizeUtf8(text));
    nlohmann::json::sax_parse(cleaned, &builder, nlohmann::json::input_format_t::json, false, true);
    return std::move(builder.result);
}

void writeString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

void writeNumber(std::string& out, double d) {
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    out += Value(d).toText();
}

void writeScalar(std::string& out, const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null: out += "null"; break;
        case Value::Kind::Bool: out += v.toBool() ? "true" : "false"; break;
        case Value::Kind::Int: out += std::to_string(v.toInt()); break;
        case Value::Kind::Double: writeNumber(out, v.toDouble()); break;
        case Value::Kind::Text: writeString(out, *v.text()); break;
        case Value::Kind::Date: writeNumber(out, v.date()->seconds); break;
        case Value::Kind::Data: writeString(out, base64Encode(*v.data())); break;
        case Value::Kind::List:
        case Value::Kind::Object: break;
    }
}

// JSON by a walk rather than by recursion; indented by two spaces a level when pretty.
struct JsonWriter {
    std::string out;
    bool pretty = false;

    void newline(std::size_t depth) {
        if (!pretty) return;
        out += '\n';
        out.append(depth * 2, ' ');
    }
    void open(const Value& container, std::size_t) { out += container.isList() ? '[' : '{'; }
    void element(const Value&, std::size_t index, const std::string* key, std::size_t depth) {
        if (index) out += ',';
        newline(depth);
        if (!key) return;
        writeString(out, *key);
        out += pretty ? ": " : ":";
    }
    void scalar(const Value& value) { writeScalar(out, value); }
    void close(const Value& container, std::size_t depth) {
        if (container.size()) newline(depth);
        out += container.isList() ? ']' : '}';
    }
};

}  // namespace

std::optional<Value> parseJson(std::string_view text, JsonReadOptions options) {
    // Nearly every text is plain JSON: simdjson reads it as it stands, and only what it refuses
    // goes to nlohmann, strictly or, for a lenient read, over a cleaned copy (invalid UTF-8, line
    // separators). A text that reads strictly reads the same either way, as the lenient pass only
    // changes what strict refuses; nlohmann also takes the integers past 64 bits that simdjson
    // refuses, as doubles.
    if (auto fast = StrictReader().read(text)) return fast;
    return readWithNlohmann(text, options.lenient);
}

std::optional<Value> parsePlainJson(std::string_view text, std::size_t* describedLength) {
    return StrictReader().read(text, describedLength);
}

Value jsonValue(JsonNode node) {
    if (!node.is_array() && !node.is_object()) return jsonScalar(node);
    return StrictReader().convert(node).value_or(Value());
}

std::string writeJson(const Value& value, JsonLayout layout) {
    JsonWriter writer;
    writer.pretty = layout == JsonLayout::Indented;
    walkValue(value, writer);
    return std::move(writer.out);
}

}  // namespace pf
