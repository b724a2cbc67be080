// Property lists, XML and binary: any bytes give a value or nothing.
#include "platform/foundation/PropertyList.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (auto value = pf::parsePropertyList(fuzz::text(data, size))) {
        value->description();
        pf::writeJson(*value);
    }
    return 0;
}
