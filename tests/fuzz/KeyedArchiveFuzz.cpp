// The keyed archive's bytes: anything gives a value or nothing, and what decodes encodes to bytes
// that decode and encode to the same bytes (compared as bytes: a NaN is not equal to itself).
#include "platform/foundation/KeyedArchive.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto value = pf::decodeArchivedValue(fuzz::text(data, size));
    if (!value) return 0;
    pf::Bytes encoded = pf::encodeArchivedValue(*value);
    auto again = pf::decodeArchivedValue(encoded);
    fuzz::check(again && pf::encodeArchivedValue(*again) == encoded, "an archived value decodes to itself");
    if (value->isObject()) pf::KeyedArchive::fromValue(*value);
    return 0;
}
