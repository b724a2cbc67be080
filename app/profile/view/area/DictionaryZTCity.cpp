/*
 * Looks for the area data in the user defaults first and falls back to the bundle, and both paths
 * end in one parse, so a caller cannot tell which source answered.
 */
#include "app/profile/view/area/DictionaryZTCity.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/UserDefaults.h"

namespace {

constexpr const char* kStoreKey = "city";

std::optional<pf::Bytes> bundledBytes() {
    auto path = pf::Bundle::main().pathForResource("city", "json");
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    return pf::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

namespace DictionaryZTCity {

std::optional<pf::Value> getCityJson() {
    auto& defaults = pf::UserDefaults::standard();
    auto stored = defaults.object(kStoreKey);
    std::optional<pf::Bytes> bytes;
    if (stored && stored->data()) bytes = *stored->data();
    if (!bytes) {
        bytes = bundledBytes();
        if (!bytes) return std::nullopt;
        defaults.set(kStoreKey, pf::Value(*bytes));
        defaults.synchronize();
    }
    // The view only borrows the bytes, which stay alive until this function returns, and it
    // carries the length since the bytes have no terminator.
    return pf::parseJson(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

}  // namespace DictionaryZTCity
