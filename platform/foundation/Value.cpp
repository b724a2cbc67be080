#include "platform/foundation/Value.h"
#include "platform/foundation/ValueDescription.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/foundation/Base64.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/ValueWalk.h"

namespace pf {

ValueObject::ValueObject(std::initializer_list<Entry> entries) {
    for (const auto& e : entries) set(e.first, e.second);
}

const Value* ValueObject::find(std::string_view key) const {
    for (const auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

Value* ValueObject::find(std::string_view key) {
    for (auto& e : entries_)
        if (e.first == key) return &e.second;
    return nullptr;
}

void ValueObject::set(std::string key, Value value) {
    if (Value* existing = find(key)) {
        *existing = std::move(value);
        return;
    }
    entries_.emplace_back(std::move(key), std::move(value));
}

bool ValueObject::remove(std::string_view key) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if (it->first == key) {
            entries_.erase(it);
            return true;
        }
    }
    return false;
}

Value& ValueObject::operator[](std::string_view key) {
    if (Value* existing = find(key)) return *existing;
    entries_.emplace_back(std::string(key), Value());
    return entries_.back().second;
}

std::vector<std::string> ValueObject::keys() const {
    std::vector<std::string> out;
    out.reserve(entries_.size());
    for (const auto& e : entries_) out.push_back(e.first);
    return out;
}

bool operator==(const ValueObject& a, const ValueObject& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [k, v] : a) {
        const Value* other = b.find(k);
        if (!other || !(*other == v)) return false;
    }
    return true;
}

namespace {

// Trees nested this deep are freed by plain recursion; deeper ones from a flat list.
constexpr int kRecursiveFreeDepth = 64;
thread_local int freeDepth = 0;

}  // namespace

// A shallow tree (every answer) is freed by recursion, last element first, which touches each
// node once and hands memory back to the allocator in the reverse order of its taking. Past
// kRecursiveFreeDepth the nested containers are moved out into one flat list before they die, so
// no destructor runs inside another's list deeper than one level however deep the tree goes.
void Value::freeNested() {
    if (freeDepth < kRecursiveFreeDepth) {
        ++freeDepth;
        if (ValueList* list = listValue()) {
            while (!list->empty()) list->pop_back();
        } else {
            ValueObject::Entries& entries = objectValue()->entries_;
            while (!entries.empty()) entries.pop_back();
        }
        --freeDepth;
        return;
    }
    auto holdsContainers = [](const Value& v) {
        auto isContainer = [](const Value& item) { return item.isList() || item.isObject(); };
        if (const ValueList* list = v.listValue()) return std::any_of(list->begin(), list->end(), isContainer);
        if (const ValueObject* object = v.objectValue())
            return std::any_of(object->begin(), object->end(), [&](const auto& e) { return isContainer(e.second); });
        return false;
    };
    if (!holdsContainers(*this)) return;
    std::vector<Value> pending;
    auto takeChildren = [&pending](Value& v) {
        if (ValueList* list = v.listValue()) {
            for (Value& item : *list)
                if (item.isList() || item.isObject()) pending.push_back(std::move(item));
            list->clear();
        } else if (ValueObject* object = v.objectValue()) {
            for (auto& entry : *object)
                if (entry.second.isList() || entry.second.isObject()) pending.push_back(std::move(entry.second));
            object->clear();
        }
    };
    takeChildren(*this);
    while (!pending.empty()) {
        Value next = std::move(pending.back());
        pending.pop_back();
        takeChildren(next);
    }
}

bool operator==(const Value& a, const Value& b) {
    // Numbers compare by value whatever their kind: "-0" and "3" read back as integers.
    bool aNumber = a.isInt() || a.isDouble();
    bool bNumber = b.isInt() || b.isDouble();
    if (aNumber && bNumber && a.kind() != b.kind()) return a.toDouble() == b.toDouble();
    return a.v_ == b.v_;
}

std::optional<Date> Value::date() const {
    if (const Date* d = std::get_if<Date>(&v_)) return *d;
    return std::nullopt;
}

namespace {

std::size_t skipBlanks(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r' || s[i] == '\v' || s[i] == '\f'))
        ++i;
    return i;
}

// Leading blanks, an optional sign, then digits; anything else stops the scan.
std::int64_t scanInt(std::string_view s) {
    std::size_t i = skipBlanks(s);
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    std::int64_t v = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
        int digit = s[i] - '0';
        if (v > (INT64_MAX - digit) / 10) return negative ? INT64_MIN : INT64_MAX;
        v = v * 10 + digit;
    }
    return negative ? -v : v;
}

double scanDouble(std::string_view s) {
    std::string copy(s.substr(skipBlanks(s)));
    if (copy.empty()) return 0;
    char* end = nullptr;
    double d = std::strtod(copy.c_str(), &end);
    return end == copy.c_str() ? 0 : d;
}

// The whole number nearest to `x`, for |x| below 2^51: adding and taking away 1.5 * 2^52 leaves no
// bits below the unit, rounded to nearest. (std::nearbyint is a call that saves and restores the
// floating-point environment; which way a tie goes does not matter to fewDecimals, where a tie
// never reads back.)
double nearestWhole(double x) {
    constexpr double kShift = 0x1.8p52;
    return (x + kShift) - kShift;
}

// A double of one to four decimals between 0.001 and 1e9 (a score, a price, a percentage), in the
// digits std::to_chars would choose, which costs ten times as much: the fewest decimals that read
// back as the same double. In that range the candidates lie so far apart against the double's
// precision that the nearest is the only one that can read back, and the fixed form is never
// longer than the exponent form. Empty when the double is not of that kind.
std::string_view fewDecimals(double d, char (&buf)[32]) {
    static constexpr double kScales[] = {10, 100, 1000, 10000};
    double magnitude = std::fabs(d);
    if (!(magnitude >= 1e-3 && magnitude < 1e9)) return {};
    for (std::size_t k = 0; k < std::size(kScales); ++k) {
        double scaled = nearestWhole(d * kScales[k]);
        if (scaled / kScales[k] != d) continue;
        auto digits = static_cast<std::int64_t>(std::fabs(scaled));
        auto unit = static_cast<std::int64_t>(kScales[k]);
        char* p = buf;
        if (d < 0) *p++ = '-';
        p = std::to_chars(p, buf + sizeof buf, digits / unit).ptr;
        *p++ = '.';
        std::int64_t fraction = digits % unit;
        for (std::int64_t place = unit / 10; place > 0; place /= 10) *p++ = static_cast<char>('0' + fraction / place % 10);
        return {buf, static_cast<std::size_t>(p - buf)};
    }
    return {};
}

}  // namespace

std::string_view shortestDoubleText(double d, char (&buf)[32]) {
    if (std::isnan(d)) return "nan";
    if (std::isinf(d)) return d > 0 ? "inf" : "-inf";
    auto written = [&buf](std::to_chars_result r) { return std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)); };
    if (d == std::floor(d) && std::fabs(d) < 1e15)
        return written(std::to_chars(buf, buf + sizeof buf, d, std::chars_format::fixed, 0));
    if (std::string_view few = fewDecimals(d, buf); !few.empty()) return few;
    return written(std::to_chars(buf, buf + sizeof buf, d));
}

namespace {

std::string shortestDouble(double d) {
    char buf[32];
    return std::string(shortestDoubleText(d, buf));
}

}  // namespace

std::int64_t Value::toInt() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Kind::Int: return std::get<std::int64_t>(v_);
        case Kind::Double: {
            double d = std::get<double>(v_);
            if (std::isnan(d)) return 0;
            if (d >= 9.2e18) return INT64_MAX;
            if (d <= -9.2e18) return INT64_MIN;
            return static_cast<std::int64_t>(d);
        }
        case Kind::Text: return scanInt(std::get<std::string>(v_));
        case Kind::Date: return static_cast<std::int64_t>(std::get<Date>(v_).seconds);
        default: return 0;
    }
}

double Value::toDouble() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(v_) ? 1 : 0;
        case Kind::Int: return static_cast<double>(std::get<std::int64_t>(v_));
        case Kind::Double: return std::get<double>(v_);
        case Kind::Text: return scanDouble(std::get<std::string>(v_));
        case Kind::Date: return std::get<Date>(v_).seconds;
        default: return 0;
    }
}

bool Value::toBool() const {
    switch (kind()) {
        case Kind::Bool: return std::get<bool>(v_);
        case Kind::Int: return std::get<std::int64_t>(v_) != 0;
        case Kind::Double: return std::get<double>(v_) != 0;
        case Kind::Text: {
            // After leading blanks: Y, y, T, t or a digit 1-9 is true.
            const std::string& s = std::get<std::string>(v_);
            std::size_t i = skipBlanks(s);
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
            while (i < s.size() && s[i] == '0') ++i;
            if (i >= s.size()) return false;
            char c = s[i];
            return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
        }
        default: return false;
    }
}

std::string Value::toText() const {
    switch (kind()) {
        case Kind::Null: return "<null>";
        case Kind::Bool: return std::get<bool>(v_) ? "1" : "0";
        case Kind::Int: return std::to_string(std::get<std::int64_t>(v_));
        case Kind::Double: return shortestDouble(std::get<double>(v_));
        case Kind::Text: return std::get<std::string>(v_);
        case Kind::Date: return shortestDouble(std::get<Date>(v_).seconds);
        case Kind::Data: return "<" + base64Encode(std::get<Bytes>(v_)) + ">";
        case Kind::List:
        case Kind::Object: return description();
    }
    return {};
}

std::string Value::textOr(std::string fallback) const {
    if (const std::string* s = text()) return *s;
    return fallback;
}

const Value* Value::get(std::string_view key) const {
    const ValueObject* o = objectValue();
    return o ? o->find(key) : nullptr;
}

Value* Value::get(std::string_view key) {
    ValueObject* o = objectValue();
    return o ? o->find(key) : nullptr;
}

Value& Value::operator[](std::string_view key) {
    if (!isObject()) v_ = ValueObject();
    return std::get<ValueObject>(v_)[key];
}

void Value::set(std::string key, Value value) {
    if (!isObject()) v_ = ValueObject();
    std::get<ValueObject>(v_).set(std::move(key), std::move(value));
}

void Value::append(Value item) {
    if (!isList()) v_ = ValueList();
    std::get<ValueList>(v_).push_back(std::move(item));
}

std::size_t Value::size() const {
    if (const ValueList* l = listValue()) return l->size();
    if (const ValueObject* o = objectValue()) return o->size();
    return 0;
}

namespace {

// The description format, written by a walk rather than by recursion.
struct DescriptionWriter {
    std::string out;
    void open(const Value& container, std::size_t) { out += container.isList() ? '(' : '{'; }
    void element(const Value& container, std::size_t index, const std::string* key, std::size_t) {
        if (index) out += container.isList() ? ", " : "; ";
        if (key) out.append(*key).append(" = ");
    }
    void scalar(const Value& value) {
        if (const std::string* text = value.text()) {
            out += *text;
        } else if (value.isInt()) {
            char digits[24];
            out.append(digits, std::to_chars(digits, digits + sizeof digits, value.toInt()).ptr);
        } else if (value.isDouble()) {
            char digits[32];
            out += shortestDoubleText(value.toDouble(), digits);
        } else {
            out += value.toText();
        }
    }
    void close(const Value& container, std::size_t) {
        if (container.isObject() && container.size()) out += ';';
        out += container.isList() ? ')' : '}';
    }
};

}  // namespace

std::string Value::description() const {
    DescriptionWriter writer;
    walkValue(*this, writer);
    return std::move(writer.out);
}

namespace {

// DescriptionWriter's text up to a limit: once the head holds that much the walk stops.
struct DescriptionHeadWriter {
    DescriptionWriter head;
    std::size_t limit = 0;

    bool stopped() const { return head.out.size() >= limit; }
    void open(const Value& container, std::size_t depth) {
        if (!stopped()) head.open(container, depth);
    }
    void element(const Value& container, std::size_t index, const std::string* key, std::size_t depth) {
        if (!stopped()) head.element(container, index, key, depth);
    }
    void scalar(const Value& value) {
        if (!stopped()) head.scalar(value);
    }
    void close(const Value& container, std::size_t depth) {
        if (!stopped()) head.close(container, depth);
    }
};

std::size_t describedScalarLength(const Value& value) {
    if (const std::string* text = value.text()) return text->size();
    if (value.isInt()) {
        char digits[24];
        return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value.toInt()).ptr - digits);
    }
    if (value.isDouble()) {
        char digits[32];
        return shortestDoubleText(value.toDouble(), digits).size();
    }
    return value.toText().size();
}

// The same lengths counted by a walk, for trees too deep for countedLength's recursion.
struct DescriptionLengthCounter {
    std::size_t length = 0;
    void open(const Value&, std::size_t) { ++length; }
    void element(const Value&, std::size_t index, const std::string* key, std::size_t) {
        if (index) length += 2;
        if (key) length += key->size() + 3;
    }
    void scalar(const Value& value) { length += describedScalarLength(value); }
    void close(const Value& container, std::size_t) { length += container.isObject() && container.size() ? 2 : 1; }
};

// Trees up to this depth are counted by recursion.
constexpr std::size_t kRecursiveCountDepth = 64;

// The byte length of description(), without writing it: "(a, b)", "{k = v; l = w;}".
std::size_t countedLength(const Value& value, std::size_t depth);

std::size_t countedMembersLength(const ValueObject& members, std::size_t depth) {
    std::size_t length = 2 + (members.empty() ? 0 : 2 * members.size() - 1);
    for (const auto& [key, item] : members) length += key.size() + 3 + countedLength(item, depth + 1);
    return length;
}

std::size_t countedLength(const Value& value, std::size_t depth) {
    if (!value.isList() && !value.isObject()) return describedScalarLength(value);
    if (depth >= kRecursiveCountDepth) {
        DescriptionLengthCounter counter;
        walkValue(value, counter);
        return counter.length;
    }
    if (const ValueObject* members = value.objectValue()) return countedMembersLength(*members, depth);
    const ValueList& list = *value.listValue();
    std::size_t length = 2 + (list.empty() ? 0 : 2 * (list.size() - 1));
    for (const Value& item : list) length += countedLength(item, depth + 1);
    return length;
}

}  // namespace

std::string describedHead(const Value& value, std::size_t limit) {
    DescriptionHeadWriter writer;
    writer.limit = limit;
    walkValue(value, writer);
    return std::move(writer.head.out);
}

std::size_t describedLength(const Value& value) { return countedLength(value, 0); }

std::size_t describedLength(const ValueObject& members) { return countedMembersLength(members, 0); }

}  // namespace pf
