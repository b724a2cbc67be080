/*
 * Pins the text of a log record: name, address, status, number and message, joined by tabs with a
 * blank on either side. The name column is twenty characters wide, and address and status ten
 * each, filled with blanks or cut, while number and message keep their length.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/service/log/ZtFormatLogRecord.h"

namespace {

// Empty fields are kept and the rest after the last tab is added too, so four tabs give five parts
// and an empty text gives one.
std::vector<std::string> splitAtTabs(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', start)) {
        parts.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Makes a pointer from a number for printing. It points at nothing and must not be read through.
const void* address(std::uintptr_t value) { return reinterpret_cast<const void*>(value); }

TEST(ZtFormatLogRecordTest, FieldsAreFilledOrCutToTheirWidths) {
    std::string record =
        ZtFormatLogRecord("ABCDEFGHIJKLMNOPQRSTUVWXY", address(0xbeef), "init", 0, std::string("   SENDING: u"));
    EXPECT_EQ(record, "ABCDEFGHIJKLMNOPQRST \t 0xbeef     \t init       \t 0 \t    SENDING: u");
    auto parts = splitAtTabs(record);
    ASSERT_EQ(parts.size(), 5u);
    EXPECT_EQ(parts[1], " 0xbeef     ");
    EXPECT_EQ(parts[2], " init       ");
}

TEST(ZtFormatLogRecordTest, AddressShowsOnlyItsLow32Bits) {
    // The value below needs more than 32 bits, so a narrower pointer could not hold it.
    if (sizeof(std::uintptr_t) < 8) GTEST_SKIP() << "addresses are 32 bits here";
    std::string record = ZtFormatLogRecord("X", address(static_cast<std::uintptr_t>(0x7f12abcdef01ULL)), "start", 0,
                                           std::nullopt);
    // "0x" and eight digits fill the ten-character column exactly. The upper part, 7f12, is lost,
    // so two objects can show the same address.
    EXPECT_EQ(splitAtTabs(record)[1], " 0xabcdef01 ");
}

TEST(ZtFormatLogRecordTest, MissingMessageReadsNullAndLongStatusIsCut) {
    std::string record = ZtFormatLogRecord("BaseViewController", address(0x10), "start(LoadView)", 7, std::nullopt);
    EXPECT_EQ(record, "BaseViewController   \t 0x10       \t start(Load \t 7 \t (null)");
}

TEST(ZtFormatLogRecordTest, WidthsCountCharactersNotBytes) {
    std::string record = ZtFormatLogRecord("课程列表", address(0x1), "成功", 0, std::string("m"));
    // Four characters need 20 - 4 = 16 blanks. Counted as twelve UTF-8 bytes they would get 8, and
    // the columns would no longer line up. The last blank belongs to the separator.
    EXPECT_EQ(splitAtTabs(record)[0], "课程列表" + std::string(16, ' ') + " ");
    EXPECT_EQ(splitAtTabs(record)[2], " 成功" + std::string(8, ' ') + " ");
}

}  // namespace
