// The lenient JSON reader: any bytes give a value or nothing, never a crash; what it gives writes
// and reads back as an equal value.
#include <cmath>

#include "platform/foundation/Value.h"
#include "platform/foundation/ValueWalk.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

// Out-of-range numbers read as infinities, which JSON cannot write.
struct FiniteCheck {
    bool finite = true;
    void open(const pf::Value&, std::size_t) {}
    void element(const pf::Value&, std::size_t, const std::string*, std::size_t) {}
    void scalar(const pf::Value& v) { finite = finite && (!v.isDouble() || std::isfinite(v.toDouble())); }
    void close(const pf::Value&, std::size_t) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input = fuzz::text(data, size);
    pf::parseJson(input, pf::JsonReadOptions{false});
    auto value = pf::parseJson(input);
    if (!value) return 0;
    std::string written = pf::writeJson(*value);
    auto again = pf::parseJson(written);
    fuzz::check(again.has_value(), "written JSON reads again");
    FiniteCheck finite;
    pf::walkValue(*value, finite);
    if (finite.finite) fuzz::check(*again == *value, "a value reads back equal to what was written");
    // Compared on one value: "-0e9" reads as a double but its written "-0" reads back as an integer.
    std::string indented = pf::writeJson(*again, pf::JsonLayout::Indented);
    fuzz::check(indented.size() >= pf::writeJson(*again).size(), "indented JSON is no shorter");
    value->description();
    return 0;
}
