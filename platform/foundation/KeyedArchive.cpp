/*
 * Turns a Value tree into a compact run of bytes and back, and offers typed lookups by key over an
 * object. An archive is a magic, a version byte and one value; a value is a tag byte and its
 * payload, with lists and objects holding further values in place. Writer and Reader mirror each
 * other, so a change to one needs the same change in the other. A failure anywhere in decoding
 * travels up through the recursion and yields no value rather than a partial one.
 */
#include "platform/foundation/KeyedArchive.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <deque>

#include "platform/foundation/Utf8.h"

namespace pf {
namespace {

constexpr std::string_view archiveMagic = "PFKA";
// Decoding accepts this number alone, so raising it makes every archive written before unreadable
// unless the check there is widened.
constexpr std::uint8_t archiveVersion = 1;

// The positions are the bytes stored, from Null as 0 to Object as 9, so a new tag goes at the end:
// moving one changes how existing archives read. An enumerator called Date would hide the Date
// type that Reader builds.
enum Tag : std::uint8_t { Null, False, True, Integer, Double, Text, DateTag, Data, List, Object };

class Writer {
public:
    // Holds the header before value() is first called, since everything here only appends.
    Bytes out;

    void value(const Value& v) {
        switch (v.kind()) {
            case Value::Kind::Null: out.push_back(Null); break;
            case Value::Kind::Bool: out.push_back(v.toBool() ? True : False); break;
            case Value::Kind::Int:
                out.push_back(Integer);
                signedNumber(v.toInt());
                break;
            case Value::Kind::Double:
                out.push_back(Double);
                real(v.toDouble());
                break;
            case Value::Kind::Text:
                out.push_back(Text);
                text(*v.text());
                break;
            case Value::Kind::Date:
                out.push_back(DateTag);
                real(v.date()->seconds);
                break;
            case Value::Kind::Data:
                out.push_back(Data);
                // Written like a text, with its length in front, but without the UTF-8 check, so
                // arbitrary bytes come back unchanged.
                bytes({reinterpret_cast<const char*>(v.data()->data()), v.data()->size()});
                break;
            case Value::Kind::List:
                out.push_back(List);
                unsignedNumber(v.listValue()->size());
                for (const Value& item : *v.listValue()) value(item);
                break;
            case Value::Kind::Object: object(*v.objectValue()); break;
        }
    }

private:
    // The reader takes only UTF-8, so a text holding other bytes would make the whole archive
    // unreadable; it is written as the lenient JSON reader would have read it.
    void text(std::string_view s) {
        if (isValidUtf8(s)) bytes(s);
        else bytes(sanitizeUtf8(s));
    }
    // Keys that differ only in invalid bytes read back alike, and the reader refuses a repeated
    // key: the first of them is kept.
    void object(const ValueObject& fields) {
        std::deque<std::string> cleaned;  // stays in place as it grows, under the views kept
        std::vector<std::pair<std::string_view, const Value*>> kept;
        kept.reserve(fields.size());
        for (const auto& [key, item] : fields) {
            if (isValidUtf8(key)) {
                kept.emplace_back(key, &item);
                continue;
            }
            std::string clean = sanitizeUtf8(key);
            // A valid key that already has the cleaned spelling wins wherever it stands in the
            // object, even after this one; kept is searched for earlier cleaned keys.
            const bool taken = fields.contains(clean) ||
                               std::ranges::any_of(kept, [&](const auto& field) { return field.first == clean; });
            if (!taken) kept.emplace_back(cleaned.emplace_back(std::move(clean)), &item);
        }
        out.push_back(Object);
        // The count comes from the kept fields, not from fields.size(): the reader expects exactly
        // this many pairs, and dropped keys would leave it short.
        unsignedNumber(kept.size());
        for (const auto& [key, item] : kept) {
            bytes(key);
            value(*item);
        }
    }
    // Seven bits a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
    // The loop runs once even for 0, which takes a single zero byte.
    void unsignedNumber(std::uint64_t n) {
        do {
            std::uint8_t b = n & 0x7F;
            n >>= 7;
            out.push_back(n ? b | 0x80 : b);
        } while (n);
    }
    // Moves the sign into the lowest bit so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. Without it -1 would have all 64 bits set and take ten bytes.
    void signedNumber(std::int64_t n) {
        auto u = static_cast<std::uint64_t>(n);
        unsignedNumber((u << 1) ^ (n < 0 ? ~std::uint64_t{0} : 0));
    }
    void real(double d) {
        auto bits = std::bit_cast<std::uint64_t>(d);
        // Lowest byte first by shifting, so the bytes do not depend on the machine's own order.
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void bytes(std::string_view s) {
        unsignedNumber(s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
};

// Every read checks what is left, so truncated or hostile data fails instead of overreading.
class Reader {
public:
    // Only a view is kept, so the bytes must outlive the reader. pos_ never passes the end, which
    // keeps the subtractions from in_.size() below from wrapping.
    explicit Reader(std::string_view in) : in_(in) {}
    bool atEnd() const { return pos_ == in_.size(); }

    // depth: the lists and objects around the value. The cap keeps hostile data from exhausting the
    // stack and is the one every reader of values shares, so what JSON brings in can be archived.
    std::optional<Value> value(std::size_t depth) {
        if (atEnd()) return std::nullopt;
        // The tag is consumed before its payload is read. Nothing rewinds after a failure, since
        // the whole decoding is then given up.
        switch (static_cast<std::uint8_t>(in_[pos_++])) {
            case Null: return Value();
            case False: return Value(false);
            case True: return Value(true);
            case Integer: return wrap(signedNumber());
            case Double: return wrap(real());
            case Text: {
                auto s = bytes();
                if (!s || !isValidUtf8(*s)) return std::nullopt;
                return Value(std::string(*s));
            }
            case DateTag: {
                auto d = real();
                if (!d) return std::nullopt;
                return Value(Date{*d});
            }
            case Data: {
                auto s = bytes();
                if (!s) return std::nullopt;
                return Value(Bytes(s->begin(), s->end()));
            }
            // The root comes with depth 0, so containers may stand at depths 0 to kMaxValueNesting
            // - 1; scalars are not limited.
            case List: return depth < kMaxValueNesting ? list(depth) : std::nullopt;
            case Object: return depth < kMaxValueNesting ? object(depth) : std::nullopt;
            default: return std::nullopt;
        }
    }

private:
    template <class T>
    static std::optional<Value> wrap(std::optional<T> v) {
        return v ? std::optional<Value>(Value(*v)) : std::nullopt;
    }

    std::optional<std::uint64_t> unsignedNumber() {
        std::uint64_t n = 0;
        // Stops after ten bytes, the most a 64-bit number needs, so a run of continuation bytes
        // cannot push the shift past 63.
        for (int shift = 0; shift < 64 && !atEnd(); shift += 7) {
            auto b = static_cast<std::uint8_t>(in_[pos_++]);
            n |= std::uint64_t{b & 0x7Fu} << shift;
            if (!(b & 0x80)) return n;
        }
        return std::nullopt;
    }
    std::optional<std::int64_t> signedNumber() {
        auto u = unsignedNumber();
        if (!u) return std::nullopt;
        // The second operand is all ones when the lowest bit is set, else 0. For 5 that gives 2
        // with every bit flipped, which is -3.
        return static_cast<std::int64_t>((*u >> 1) ^ (~(*u & 1) + 1));
    }
    std::optional<double> real() {
        if (in_.size() - pos_ < 8) return std::nullopt;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits |= std::uint64_t{static_cast<std::uint8_t>(in_[pos_ + i])} << (8 * i);
        pos_ += 8;
        return std::bit_cast<double>(bits);
    }
    std::optional<std::string_view> bytes() {
        auto n = unsignedNumber();
        // Compared with what is left rather than by adding to pos_, because a huge length could
        // overflow the sum and seem to fit.
        if (!n || *n > in_.size() - pos_) return std::nullopt;
        std::string_view s = in_.substr(pos_, *n);
        pos_ += *n;
        return s;
    }
    // Each element takes at least one byte, which bounds a hostile count.
    std::optional<std::uint64_t> count() {
        auto n = unsignedNumber();
        if (!n || *n > in_.size() - pos_) return std::nullopt;
        return n;
    }
    std::optional<Value> list(std::size_t depth) {
        auto n = count();
        if (!n) return std::nullopt;
        // Grows as the items decode, with nothing reserved from the count, so memory follows the
        // values really present.
        ValueList items;
        for (std::uint64_t i = 0; i < *n; ++i) {
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            items.push_back(std::move(*item));
        }
        return Value(std::move(items));
    }
    std::optional<Value> object(std::size_t depth) {
        auto n = count();
        if (!n) return std::nullopt;
        ValueObject fields;
        for (std::uint64_t i = 0; i < *n; ++i) {
            auto key = bytes();
            // A repeated key is refused rather than overwritten. Writer's objects pass, as it
            // drops the keys that would collide after cleaning.
            if (!key || !isValidUtf8(*key) || fields.contains(*key)) return std::nullopt;
            auto item = value(depth + 1);
            if (!item) return std::nullopt;
            fields.set(std::string(*key), std::move(*item));
        }
        return Value(std::move(fields));
    }

    std::string_view in_;
    std::size_t pos_ = 0;
};

}  // namespace

Bytes encodeArchivedValue(const Value& value) {
    Writer writer;
    writer.out.assign(archiveMagic.begin(), archiveMagic.end());
    writer.out.push_back(archiveVersion);
    writer.value(value);
    // The move is spelled out because a member of a local object is not moved from implicitly on
    // return.
    return std::move(writer.out);
}

std::optional<Value> decodeArchivedValue(std::string_view bytes) {
    // The size test comes first: it guarantees that the version byte indexed below exists.
    if (bytes.size() <= archiveMagic.size() || !bytes.starts_with(archiveMagic) ||
        static_cast<std::uint8_t>(bytes[archiveMagic.size()]) != archiveVersion)
        return std::nullopt;
    Reader reader(bytes.substr(archiveMagic.size() + 1));
    auto value = reader.value(0);
    // Bytes left after the root value make the archive invalid, even if the value itself read
    // well.
    if (!value || !reader.atEnd()) return std::nullopt;
    return value;
}

std::optional<Value> decodeArchivedValue(const Bytes& bytes) {
    return decodeArchivedValue(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Nothing for a missing key and for a value of another kind alike; numbers are not turned into
// text.
std::optional<std::string> KeyedArchive::text(std::string_view key) const {
    const Value* v = fields_.find(key);
    if (!v || !v->isText()) return std::nullopt;
    return *v->text();
}

// Zero stands for a missing key and for a value that is no number, so the caller cannot tell
// either from a stored 0.
std::int64_t KeyedArchive::integer(std::string_view key) const {
    const Value* v = fields_.find(key);
    return v && v->isNumber() ? v->toInt() : 0;
}

double KeyedArchive::number(std::string_view key) const {
    const Value* v = fields_.find(key);
    return v && v->isNumber() ? v->toDouble() : 0;
}

// A value must pass isNumber() before toBool() is asked; whatever does not pass reads as false,
// like a missing key.
bool KeyedArchive::boolean(std::string_view key) const {
    const Value* v = fields_.find(key);
    return v && v->isNumber() && v->toBool();
}

// A nested archive is an object stored as a plain field, not a second encoded run of bytes, so no
// decoding happens here.
std::optional<KeyedArchive> KeyedArchive::archive(std::string_view key) const {
    const Value* v = fields_.find(key);
    return v ? fromValue(*v) : std::nullopt;
}

// Data that decodes well still gives nothing when its root is a list or a scalar, because
// fromValue takes objects only.
std::optional<KeyedArchive> KeyedArchive::fromData(const Bytes& data) {
    auto value = decodeArchivedValue(data);
    return value ? fromValue(*value) : std::nullopt;
}

std::optional<KeyedArchive> KeyedArchive::fromValue(const Value& value) {
    if (!value.isObject()) return std::nullopt;
    return KeyedArchive(*value.objectValue());
}

}  // namespace pf
