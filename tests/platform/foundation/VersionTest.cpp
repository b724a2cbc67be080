/*
 * Runs a table of version pairs in both orders against the expected sign, then tries the operators
 * of the version type on two pairs.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Version.h"

namespace {

struct VersionCase {
    const char* a;
    const char* b;
    int expected;
};

TEST(Version, ComparesNumericallyPerComponent) {
    // "1.2" comes before "1.10" because 2 is less than 10, though as text it would come after. A
    // component that is absent counts as zero, so "8" equals "8.0".
    const VersionCase cases[] = {
        {"10.0", "7.0", 1},  {"1.2", "1.10", -1}, {"7.0", "10.2", -1}, {"9.3", "9.3", 0},
        {"8", "8.0", 0},     {"8.0.1", "8.0", 1}, {"6.1", "7", -1},     {"10.2", "10.10", -1},
        {"007.1", "7.1", 0}, {"1.0b", "1.0a", 1}, {"", "0", 0},         {"2.0", "10.0.0", -1},
    };
    for (const VersionCase& c : cases) {
        EXPECT_EQ(pf::compareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapped operands must give the negated result; 0 stays 0.
        EXPECT_EQ(pf::compareVersions(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
    }
    EXPECT_TRUE(pf::Version("10.0") > pf::Version("7.0"));
    EXPECT_TRUE(pf::Version("8") == pf::Version("8.0.0"));
}

}  // namespace
