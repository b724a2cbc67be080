#include "platform/foundation/Utf8.h"

#include <gtest/gtest.h>

namespace {

// "a中😀b": one, three, four and one bytes; one, one, two and one UTF-16 units.
TEST(Utf8, Utf16IndexesMapToByteOffsets) {
    const std::string text = "a中😀b";
    struct Case {
        std::size_t utf16Index;
        std::size_t byteOffset;
    } cases[] = {{0, 0}, {1, 1}, {2, 4}, {3, 8}, {4, 8}, {5, 9}, {99, 9}};
    for (const Case& c : cases) EXPECT_EQ(pf::utf16ToByteOffset(text, c.utf16Index), c.byteOffset) << c.utf16Index;
    EXPECT_EQ(pf::utf16Boundaries(text), (std::vector<std::size_t>{1, 2, 4, 5}));
    EXPECT_TRUE(pf::utf16Boundaries("").empty());
    // A stray byte counts as one replacement character, as utf16Length counts it.
    EXPECT_EQ(pf::utf16Boundaries("a\xff"), (std::vector<std::size_t>{1, 2}));
    EXPECT_EQ(pf::utf16ToByteOffset("\xff" "b", 1), 1u);
}

}  // namespace
