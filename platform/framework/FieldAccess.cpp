// Reading and writing a member by its kind: the mapping rules of number, text and list fields.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/foundation/JsonDocument.h"
#include "platform/framework/ActiveObject.h"

namespace pf::fw {
namespace {

// The number a JSON value gives a number field: numbers as they are, texts as the number they
// spell, null as 0; anything else leaves the field empty.
std::optional<pf::Value> jsonNumber(const pf::Value& v) {
    if (v.isNumber()) return v;
    if (v.isNull()) return pf::Value(0);
    if (const auto* t = v.text()) {
        std::int64_t i = 0;
        auto [end, ec] = std::from_chars(t->data(), t->data() + t->size(), i);
        if (ec == std::errc() && end == t->data() + t->size()) return pf::Value(i);
        return pf::Value(v.toDouble());
    }
    return std::nullopt;
}

// The whole number a JSON number gives a field of type T, doubles cut toward zero; none for what
// lies outside T's range or is no finite number, since converting those is undefined (or wraps
// into a wrong value).
template <class T>
std::optional<T> wholeNumber(const pf::Value& n) {
    constexpr double kLowest = static_cast<double>(std::numeric_limits<T>::min());  // -2^(bits-1), exact
    if (!n.isDouble()) {
        const std::int64_t i = n.toInt();
        if (i < std::numeric_limits<T>::min() || i > std::numeric_limits<T>::max()) return std::nullopt;
        return static_cast<T>(i);
    }
    const double d = std::trunc(n.toDouble());
    if (!(d >= kLowest && d < -kLowest)) return std::nullopt;
    return static_cast<T>(d);
}

// Values that may stand in a number field set by key: numbers, and texts read as JSON would be.
std::optional<pf::Value> keyNumber(const std::optional<Object>& v) {
    if (!v || !v->value() || v->isNull()) return std::nullopt;
    return jsonNumber(*v->value());
}

}  // namespace

namespace detail {

std::optional<Object> load(const std::optional<int>& m) { return m ? std::optional<Object>(pf::Value(*m)) : std::nullopt; }
std::optional<Object> load(const std::optional<std::int64_t>& m) { return m ? std::optional<Object>(pf::Value(*m)) : std::nullopt; }
std::optional<Object> load(const std::optional<double>& m) { return m ? std::optional<Object>(pf::Value(*m)) : std::nullopt; }
std::optional<Object> load(const std::optional<std::string>& m) { return m ? std::optional<Object>(pf::Value(*m)) : std::nullopt; }
std::optional<Object> load(const std::optional<ObjectList>& m) { return m ? std::optional<Object>(Object(*m)) : std::nullopt; }
std::optional<Object> load(const std::optional<Dictionary>& m) { return m ? std::optional<Object>(Object(*m)) : std::nullopt; }
std::optional<Object> load(const std::optional<Object>& m) { return m; }
std::optional<Object> load(const std::optional<MutableList>& m) {
    return m ? std::optional<Object>(Object(ObjectList(*m))) : std::nullopt;
}
std::optional<Object> load(int m) { return Object(pf::Value(m)); }
std::optional<Object> load(std::int64_t m) { return Object(pf::Value(m)); }
std::optional<Object> load(bool m) { return Object(pf::Value(m)); }

namespace {

// A list held by the value, or the JSON list it carries, moved out of it.
std::optional<ObjectList> listOf(Object& o) {
    if (auto* l = o.list()) return std::move(*l);
    if (auto* v = o.value(); v && v->listValue()) return valuesOf(std::move(*v->listValue()));
    return std::nullopt;
}

bool isEmpty(const std::optional<Object>& v) { return !v || v->isNull(); }

}  // namespace

// The mapping rules of number and text fields; a value that does not fit leaves the field alone.
void readJson(std::optional<int>& m, const pf::Value& v) {
    if (auto n = jsonNumber(v))
        if (auto whole = wholeNumber<int>(*n)) m = whole;
}

void readJson(std::optional<std::int64_t>& m, const pf::Value& v) {
    if (auto n = jsonNumber(v))
        if (auto whole = wholeNumber<std::int64_t>(*n)) m = whole;
}

void readJson(std::optional<double>& m, const pf::Value& v) {
    if (auto n = jsonNumber(v)) m = n->toDouble();
}

void readJson(std::optional<std::string>& m, const pf::Value& v) {
    if (v.isNull()) return;
    if (const auto* text = v.text()) m = *text;
    else m = v.toText();
}

void readJson(std::optional<std::string>& m, pf::Value&& v) {
    if (auto* text = v.text()) m = std::move(*text);
    else readJson(m, std::as_const(v));
}

// Numbers and texts as the node holds them, anything else through its Value.
void readJson(std::optional<int>& m, const simdjson::dom::element& node) {
    std::int64_t number = 0;
    if (node.get(number) == simdjson::SUCCESS) readJson(m, pf::Value(number));
    else readJson(m, pf::jsonValue(node));
}

void readJson(std::optional<std::int64_t>& m, const simdjson::dom::element& node) {
    std::int64_t number = 0;
    if (node.get(number) == simdjson::SUCCESS) m = number;
    else readJson(m, pf::jsonValue(node));
}

void readJson(std::optional<double>& m, const simdjson::dom::element& node) {
    double number = 0;
    if (node.get(number) == simdjson::SUCCESS) m = number;
    else readJson(m, pf::jsonValue(node));
}

void readJson(std::optional<std::string>& m, const simdjson::dom::element& node) {
    std::string_view text;
    if (node.get(text) == simdjson::SUCCESS) m.emplace(text);
    else readJson(m, pf::jsonValue(node));
}

bool store(std::optional<int>& m, std::optional<Object> v) {
    if (isEmpty(v)) return m.reset(), true;
    auto n = keyNumber(v);
    if (!n) return false;
    readJson(m, *n);
    return true;
}

bool store(std::optional<std::int64_t>& m, std::optional<Object> v) {
    if (isEmpty(v)) return m.reset(), true;
    auto n = keyNumber(v);
    if (!n) return false;
    readJson(m, *n);
    return true;
}

bool store(std::optional<double>& m, std::optional<Object> v) {
    if (isEmpty(v)) return m.reset(), true;
    auto n = keyNumber(v);
    if (!n) return false;
    readJson(m, *n);
    return true;
}

bool store(std::optional<std::string>& m, std::optional<Object> v) {
    if (isEmpty(v)) return m.reset(), true;
    auto* value = v->value();
    if (!value) return false;
    if (auto* text = value->text()) m = std::move(*text);
    else m = value->toText();
    return true;
}

bool store(std::optional<ObjectList>& m, std::optional<Object> v) {
    if (isEmpty(v)) return m.reset(), true;
    auto l = listOf(*v);
    if (!l) return false;
    m = std::move(*l);
    return true;
}

bool store(std::optional<MutableList>& m, std::optional<Object> v) {
    if (isEmpty(v)) return m.reset(), true;
    auto l = listOf(*v);
    if (!l) return false;
    m = MutableList(std::move(*l));
    return true;
}

bool store(std::optional<Dictionary>& m, std::optional<Object> v) {
    if (isEmpty(v)) return m.reset(), true;
    if (!v->isEntity() && !(v->value() && v->value()->isObject())) return false;
    m = Dictionary(std::move(*v));
    return true;
}

bool store(std::optional<Object>& m, std::optional<Object> v) {
    m = std::move(v);
    return true;
}

bool store(int& m, std::optional<Object> v) {
    auto n = keyNumber(v);
    if (!n) return false;
    m = static_cast<int>(n->toInt());
    return true;
}

bool store(std::int64_t& m, std::optional<Object> v) {
    auto n = keyNumber(v);
    if (!n) return false;
    m = n->toInt();
    return true;
}

bool store(bool& m, std::optional<Object> v) {
    auto n = keyNumber(v);
    if (!n) return false;
    m = n->toBool();
    return true;
}

}  // namespace detail
}  // namespace pf::fw
