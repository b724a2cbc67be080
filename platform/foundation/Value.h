#pragma once
// One dynamic value for JSON and property-list data: object, list, text, integer, floating number,
// boolean, date, data and the null marker. Absent is told apart from null by std::optional<Value>.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <variant>
#include <vector>

namespace pf {

class Value;

// A point in time as seconds since 1970-01-01 00:00:00 UTC.
struct Date {
    double seconds = 0;
    friend bool operator==(const Date&, const Date&) = default;
};

using Bytes = std::vector<std::uint8_t>;
using ValueList = std::vector<Value>;

// Keys keep their insertion order; JSON written from an object follows it.
class ValueObject {
public:
    using Entry = std::pair<std::string, Value>;
    ValueObject() = default;
    ValueObject(std::initializer_list<Entry> entries);

    const Value* find(std::string_view key) const;
    Value* find(std::string_view key);
    bool contains(std::string_view key) const { return find(key) != nullptr; }
    // Replaces the value in place when the key exists, else appends.
    void set(std::string key, Value value);
    // Appends a member whose key the caller knows to be new, its value made in place from `made`.
    template <class... Made>
    Value& appendNew(std::string_view key, Made&&... made);
    bool remove(std::string_view key);
    Value& operator[](std::string_view key);
    void reserve(std::size_t count);

    // Defined after Value: an entry's type is complete only there.
    using Entries = std::vector<Entry>;
    std::size_t size() const;
    bool empty() const;
    Entries::const_iterator begin() const;
    Entries::const_iterator end() const;
    Entries::iterator begin();
    Entries::iterator end();
    void clear();
    std::vector<std::string> keys() const;

    friend bool operator==(const ValueObject& a, const ValueObject& b);

private:
    friend class Value;  // frees the entries last first
    Entries entries_;
};

// How deep lists and objects may nest in what the readers accept (JSON, property lists, archives).
inline constexpr std::size_t kMaxValueNesting = 512;

class Value {
public:
    enum class Kind { Null, Bool, Int, Double, Text, Date, Data, List, Object };

    Value() = default;  // the null marker
    Value(const Value&) = default;
    Value(Value&&) noexcept = default;
    Value& operator=(const Value&) = default;
    Value& operator=(Value&&) noexcept = default;
    // Frees nested lists and objects without recursion, however deep they nest.
    ~Value() {
        if (isList() || isObject()) freeNested();
    }
    Value(std::nullptr_t) {}
    Value(bool b) : v_(b) {}
    Value(int i) : v_(std::int64_t{i}) {}
    Value(long i) : v_(std::int64_t{i}) {}
    Value(long long i) : v_(std::int64_t{i}) {}
    Value(unsigned i) : v_(std::int64_t{i}) {}
    Value(unsigned long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(unsigned long long i) : v_(static_cast<std::int64_t>(i)) {}
    Value(double d) : v_(d) {}
    Value(const char* s) : v_(std::in_place_type<std::string>, s) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::in_place_type<std::string>, s) {}
    Value(Date d) : v_(d) {}
    Value(Bytes b) : v_(std::move(b)) {}
    Value(ValueList l) : v_(std::move(l)) {}
    Value(ValueObject o) : v_(std::move(o)) {}

    static Value list(std::initializer_list<Value> items) { return Value(ValueList(items)); }
    static Value object(std::initializer_list<ValueObject::Entry> entries) { return Value(ValueObject(entries)); }

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInt() const { return kind() == Kind::Int; }
    bool isDouble() const { return kind() == Kind::Double; }
    bool isNumber() const { return isInt() || isDouble() || isBool(); }
    bool isText() const { return kind() == Kind::Text; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isData() const { return kind() == Kind::Data; }
    bool isList() const { return kind() == Kind::List; }
    bool isObject() const { return kind() == Kind::Object; }

    // Exact accessors: nullptr when the kind differs.
    const std::string* text() const { return std::get_if<std::string>(&v_); }
    std::string* text() { return std::get_if<std::string>(&v_); }
    const ValueList* listValue() const { return std::get_if<ValueList>(&v_); }
    ValueList* listValue() { return std::get_if<ValueList>(&v_); }
    const ValueObject* objectValue() const { return std::get_if<ValueObject>(&v_); }
    ValueObject* objectValue() { return std::get_if<ValueObject>(&v_); }
    const Bytes* data() const { return std::get_if<Bytes>(&v_); }
    std::optional<Date> date() const;

    // Conversions with the platform's semantics (numbers and texts convert; others give 0/false).
    std::int64_t toInt() const;
    double toDouble() const;
    bool toBool() const;
    // The "%@" display text: integers without decimals, doubles in shortest form, lists and
    // objects in the description format.
    std::string toText() const;
    // Text value or empty text when the value is not a text.
    std::string textOr(std::string fallback = {}) const;

    // Object member access; a missing key or a non-object gives nullptr.
    const Value* get(std::string_view key) const;
    Value* get(std::string_view key);
    // Turns a null into an empty object first; other kinds are replaced by an object.
    Value& operator[](std::string_view key);
    void set(std::string key, Value value);
    void append(Value item);  // turns a null into an empty list first
    std::size_t size() const;  // elements of a list or object, 0 otherwise

    // The deterministic description used inside cache keys: fixed once, never changed.
    //   text  -> as is;  number -> toText();  null -> "<null>"
    //   list  -> "(" + items joined by ", " + ")"
    //   object-> "{" + "key = value;" pairs in insertion order joined by " " + "}"
    std::string description() const;

    friend bool operator==(const Value& a, const Value& b);

private:
    std::variant<std::monostate, bool, std::int64_t, double, std::string, Date, Bytes, ValueList, ValueObject> v_;

    void freeNested();
};

inline std::size_t ValueObject::size() const { return entries_.size(); }
inline bool ValueObject::empty() const { return entries_.empty(); }
inline ValueObject::Entries::const_iterator ValueObject::begin() const { return entries_.begin(); }
inline ValueObject::Entries::const_iterator ValueObject::end() const { return entries_.end(); }
inline ValueObject::Entries::iterator ValueObject::begin() { return entries_.begin(); }
inline ValueObject::Entries::iterator ValueObject::end() { return entries_.end(); }
inline void ValueObject::clear() { entries_.clear(); }
inline void ValueObject::reserve(std::size_t count) { entries_.reserve(count); }
template <class... Made>
Value& ValueObject::appendNew(std::string_view key, Made&&... made) {
    return entries_
        .emplace_back(std::piecewise_construct, std::forward_as_tuple(key), std::forward_as_tuple(std::forward<Made>(made)...))
        .second;
}

// Reading and writing JSON.
struct JsonReadOptions {
    bool lenient = true;  // comments, U+2028/U+2029 as blanks, invalid UTF-8 replaced, trailing text ignored
};

// Reads one JSON value; an empty or blank text, a text that does not parse, or one that nests lists
// and objects deeper than kMaxValueNesting gives no value.
std::optional<Value> parseJson(std::string_view text, JsonReadOptions options = {});
// Compact or indented JSON in UTF-8. Dates are written as their seconds, data as Base64 text.
enum class JsonLayout { Compact, Indented };  // indented by two spaces a level
std::string writeJson(const Value& value, JsonLayout layout = JsonLayout::Compact);

// "%@" of an absent object.
inline std::string describe(const std::optional<Value>& v) { return v ? v->toText() : "(null)"; }

}  // namespace pf
