/*
 * Turns property-list bytes into a Value tree, refusing the whole list when one node cannot be
 * converted. The bytes pass a size check and a scan of the raw binary form before libplist parses
 * them into nodes. A recursive walk then sends arrays and dictionaries to their own converters,
 * which call back into the walk one level deeper, and leaves to the scalar converter. An empty
 * optional from a child travels up through each level to the caller.
 */
#include "platform/foundation/PropertyList.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

#include "platform/foundation/FileManager.h"

namespace pf {
namespace {

// Property-list dates count from 2001-01-01; Date counts from 1970-01-01.
constexpr double secondsFrom1970To2001 = 978307200.0;
// Deeper than any configuration file; keeps a hostile file from exhausting the stack.
constexpr int plistMaxDepth = 64;

// Freeing a root node frees its children too, so only the root may be given an owner.
struct PlistFree {
    void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};

std::optional<Value> plistValue(plist_t node, int depth);

// Big-endian unsigned integer of 1 to 8 bytes at `at`; nothing when it runs past the end.
std::optional<std::uint64_t> bigEndian(std::string_view bytes, std::uint64_t at, std::uint64_t width) {
    // The order matters: once `at` is known to be within the size, the subtraction cannot wrap,
    // whereas `at + width` could for an offset read from the file.
    if (width == 0 || width > 8 || at > bytes.size() || width > bytes.size() - at) return std::nullopt;
    std::uint64_t n = 0;
    // The cast keeps bytes from 0x80 up from being sign-extended over the higher bits. Bytes 01 02
    // give 1 << 8 | 2 = 258.
    for (std::uint64_t i = 0; i < width; ++i) n = n << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return n;
}

bool isUtf16WithNul(std::string_view bytes, std::uint64_t at) {
    const auto marker = bigEndian(bytes, at, 1);
    if (!marker || (*marker >> 4) != 0x6) return false;
    std::uint64_t units = *marker & 0xF;
    std::uint64_t text = at + 1;
    // A low nibble of 0xF means the count follows as an integer object. For 6F 11 01 00 the width
    // is 2, the count 256, and the text starts at `at + 4`.
    if (units == 0xF) {
        const auto sizeMarker = bigEndian(bytes, text, 1);
        if (!sizeMarker || (*sizeMarker >> 4) != 0x1) return false;
        const std::uint64_t width = std::uint64_t{1} << (*sizeMarker & 0xF);
        const auto count = bigEndian(bytes, text + 1, width);
        if (!count) return false;
        units = *count;
        text += 1 + width;
    }
    // A count larger than the file can hold ends at the first unit past the end, not after `units`
    // rounds.
    for (std::uint64_t i = 0; i < units; ++i) {
        const auto unit = bigEndian(bytes, text + 2 * i, 2);
        if (!unit) return false;
        if (*unit == 0) return true;
    }
    return false;
}

// libplist 2.2 aborts when it hands out a dictionary key whose UTF-16 text holds a NUL, so a
// binary list with such text anywhere is refused before libplist builds it. What else is wrong
// with the offsets libplist finds itself.
bool binaryHoldsUtf16Nul(std::string_view bytes) {
    constexpr std::uint64_t trailer = 32;
    if (!bytes.starts_with("bplist") || bytes.size() < trailer) return false;
    const std::uint64_t end = bytes.size() - trailer;
    // Offsets within the 32-byte trailer: the width of an offset-table entry at 6, the object
    // count at 8, the table's position at 24.
    const auto offsetWidth = bigEndian(bytes, end + 6, 1);
    const auto objects = bigEndian(bytes, end + 8, 8);
    const auto table = bigEndian(bytes, end + 24, 8);
    if (!offsetWidth || !objects || !table) return false;
    for (std::uint64_t i = 0; i < *objects; ++i) {
        const auto offset = bigEndian(bytes, *table + i * *offsetWidth, *offsetWidth);
        if (!offset) return false;
        if (isUtf16WithNul(bytes, *offset)) return true;
    }
    return false;
}

std::optional<Value> convertArray(plist_t node, int depth) {
    ValueList items;
    const std::uint32_t n = plist_array_get_size(node);
    for (std::uint32_t i = 0; i < n; ++i) {
        auto item = plistValue(plist_array_get_item(node, i), depth + 1);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
    }
    return Value(std::move(items));
}

std::optional<Value> convertDict(plist_t node, int depth) {
    ValueObject fields;
    plist_dict_iter it = nullptr;
    plist_dict_new_iter(node, &it);
    std::optional<Value> result;
    for (;;) {
        char* key = nullptr;
        plist_t item = nullptr;
        plist_dict_next_item(node, it, &key, &item);
        // A null item marks the end of the dictionary. Only here is `result` set, so leaving the
        // loop after a failed value returns nothing.
        if (!item) {
            std::free(key);
            result = Value(std::move(fields));
            break;
        }
        auto value = plistValue(item, depth + 1);
        if (value && key) fields.set(key, std::move(*value));
        // The key is the caller's to free in each round, whether or not its value converted.
        std::free(key);
        if (!value) break;
    }
    std::free(it);
    return result;
}

std::optional<Value> convertScalar(plist_t node) {
    switch (plist_get_node_type(node)) {
        case PLIST_BOOLEAN: {
            std::uint8_t b = 0;
            plist_get_bool_val(node, &b);
            return Value(b != 0);
        }
        case PLIST_UINT: {
            // Stored as 64 bits; a negative integer of the file comes back as its two's complement.
            std::uint64_t u = 0;
            plist_get_uint_val(node, &u);
            return Value(static_cast<std::int64_t>(u));
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(node, &d);
            return Value(d);
        }
        case PLIST_STRING: {
            std::uint64_t length = 0;
            const char* s = plist_get_string_ptr(node, &length);
            // The explicit length keeps text after an embedded NUL.
            return Value(std::string(s ? s : "", s ? length : 0));
        }
        case PLIST_DATE: {
            std::int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // A stored 86400 seconds, one day into 2001, becomes 978393600.
            return Value(Date{secondsFrom1970To2001 + sec + usec / 1e6});
        }
        case PLIST_DATA: {
            std::uint64_t length = 0;
            const char* p = plist_get_data_ptr(node, &length);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(p);
            return Value(p ? Bytes(bytes, bytes + length) : Bytes{});
        }
        default: return std::nullopt;
    }
}

std::optional<Value> plistValue(plist_t node, int depth) {
    // The root has depth 0, so nodes at depth 64 still convert and one at 65 refuses the list.
    if (!node || depth > plistMaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_ARRAY: return convertArray(node, depth);
        case PLIST_DICT: return convertDict(node, depth);
        default: return convertScalar(node);
    }
}

}  // namespace

std::optional<Value> parsePropertyList(std::string_view bytes) {
    // libplist takes a 32-bit length, so a larger size would be cut by the cast below.
    if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
    if (binaryHoldsUtf16Nul(bytes)) return std::nullopt;
    plist_t root = nullptr;
    plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &root);
    // Frees the tree after the conversion has returned. When parsing fails, root stays null and
    // plistValue answers with nothing.
    std::unique_ptr<void, PlistFree> owner(root);
    return plistValue(root, 0);
}

// An unreadable file and one that does not parse give the same empty result.
std::optional<Value> readPropertyList(const std::filesystem::path& file) {
    auto bytes = FileManager::read(file);
    return bytes ? parsePropertyList(*bytes) : std::nullopt;
}

}  // namespace pf
