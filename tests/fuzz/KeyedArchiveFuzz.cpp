// The keyed archive's bytes: anything gives a value or nothing, and what decodes encodes to bytes
// that decode to the same value.
#include "platform/foundation/KeyedArchive.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto value = pf::decodeArchivedValue(fuzz::text(data, size));
    if (!value) return 0;
    auto again = pf::decodeArchivedValue(pf::encodeArchivedValue(*value));
    fuzz::check(again && *again == *value, "an archived value decodes to itself");
    if (value->isObject()) pf::KeyedArchive::fromValue(*value);
    return 0;
}
