// SubRip files into timed items: the devserver's two sample files (one UTF-8 with a byte-order
// mark and CR LF), other encodings, broken blocks and unreadable input.
#include <gtest/gtest.h>

#include <string>

#include "platform/media/SrtReader.h"
#include "tests/support/TestEnv.h"

using pf::media::SrtReader;
using pf::media::Subtitles;

namespace {

std::filesystem::path sampleSubtitle(const char* name) { return tc::test::sourceDir() / "devserver/data/subtitles" / name; }

// Turns a null item into a text, so a gap between cues is compared in the same way as a cue.
std::string textAt(const Subtitles& subtitles, double seconds) {
    const auto* item = subtitles.itemAt(seconds);
    return item ? item->text : std::string("(none)");
}

TEST(SrtReaderTest, TheSampleFilesGiveTheCueOfASecondAndNoneBetweenCues) {
    const auto chinese = SrtReader::readFile(sampleSubtitle("sample_zh.srt"));
    ASSERT_TRUE(chinese);
    ASSERT_EQ(chinese->items.size(), 2u);
    // Start and end count milliseconds while itemAt takes seconds: 0.5 is 500 and lies within 0 to
    // 1200, but 1.3 is 1300 and lies past it.
    EXPECT_EQ(chinese->timescale, 1000);
    EXPECT_EQ(chinese->items[0].index, 1);  // the byte-order mark does not hide the first index
    EXPECT_EQ(chinese->items[0].start, 0);
    EXPECT_EQ(chinese->items[0].end, 1200);
    EXPECT_EQ(textAt(*chinese, 0.5), "安全第一\n预防为主");  // two lines, no CR left
    EXPECT_EQ(textAt(*chinese, 1.3), "(none)");
    EXPECT_EQ(textAt(*chinese, 2.0), "请戴好安全帽");
    EXPECT_EQ(textAt(*chinese, 2.8), "(none)");  // the end is not shown

    const auto english = SrtReader::readFile(sampleSubtitle("sample_en.srt"));
    ASSERT_TRUE(english);
    ASSERT_EQ(english->items.size(), 2u);  // the broken block between them is skipped
    EXPECT_EQ(english->items[1].index, 2);
    EXPECT_EQ(textAt(*english, 1.5), "Wear your helmet\nat all times");
}

struct BlockCase {
    // Also the suffix of the test's name, so it has to be unique within the suite and made of
    // letters, digits and underscores.
    const char* name;
    const char* data;
    std::size_t items;
};

class SrtBlockTest : public ::testing::TestWithParam<BlockCase> {};

TEST_P(SrtBlockTest, ABadBlockIsSkippedAlone) {
    const auto subtitles = SrtReader::parse(GetParam().data);
    // A text without one good block still gives a result, an empty list; having no result at all
    // is kept for input that cannot be read or converted.
    ASSERT_TRUE(subtitles);
    EXPECT_EQ(subtitles->items.size(), GetParam().items);
}

// Where a good block follows a bad one, the count of 1 shows that reading picks up again after the
// blank line. A block without text still counts as an item. A dot is taken for the comma and a
// lone CR for a line end, but the number of digits is held to: ten in the index, four in the
// hours, one in the minutes or four in the start's milliseconds each lose the block.
INSTANTIATE_TEST_SUITE_P(
    Blocks, SrtBlockTest,
    ::testing::Values(BlockCase{"empty", "", 0},
                      BlockCase{"noIndex", "x\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n", 1},
                      BlockCase{"badTime", "1\n00:00:01 -> 00:00:02\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n", 1},
                      BlockCase{"endBeforeStart", "1\n00:00:05,000 --> 00:00:02,000\nA\n", 0},
                      BlockCase{"dotMillisAndCROnly", "1\r00:00:01.5 --> 00:00:02.000\rA\r\r", 1},
                      BlockCase{"manyBlankLines", "\n\n1\n00:00:01,000 --> 00:00:02,000\nA\n\n\n\n", 1},
                      BlockCase{"noText", "1\n00:00:01,000 --> 00:00:02,000\n", 1},
                      BlockCase{"indexOfTenDigits", "1234567890\n00:00:01,000 --> 00:00:02,000\nA\n", 0},
                      BlockCase{"indexWithText", "1 a\n00:00:01,000 --> 00:00:02,000\nA\n", 0},
                      BlockCase{"fourDigitHours", "1\n0000:00:01,000 --> 00:00:02,000\nA\n", 0},
                      BlockCase{"oneDigitMinutes", "1\n00:0:01,000 --> 00:00:02,000\nA\n", 0},
                      BlockCase{"fourDigitStartMillis", "1\n00:00:01,0000 --> 00:00:02,000\nA\n", 0},
                      BlockCase{"noMillis", "1\n00:00:01, --> 00:00:02,000\nA\n", 0},
                      BlockCase{"noEndTime", "1\n00:00:01,000 -->\nA\n", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SrtReaderTest, ShortMillisecondsAreFractionsOfASecond) {
    // The digits are filled up on the right, not read as a plain number: .5 is 500 ms and ,25 is
    // 250 ms. The start is 3723 s and 500 ms, so 3723500.
    const auto subtitles = SrtReader::parse("1\n01:02:03.5 --> 01:02:04,25\nA\n");
    // The count is checked along with the result, since reading items[0] of an empty list would be
    // undefined.
    ASSERT_TRUE(subtitles && subtitles->items.size() == 1);
    EXPECT_EQ(subtitles->items[0].start, ((1 * 60 + 2) * 60 + 3) * 1000 + 500);
    EXPECT_EQ(subtitles->items[0].end, ((1 * 60 + 2) * 60 + 4) * 1000 + 250);
}

struct LongLineCase {
    const char* name;
    std::string firstBlock;
};

class SrtLongLineTest : public ::testing::TestWithParam<LongLineCase> {};

// A garbled server file with one huge line must neither bring the player down nor hide the cues
// after it.
TEST_P(SrtLongLineTest, AHugeLineIsReadWithoutHarmAndTheNextBlockStillReads) {
    // The blank line closes the long block and a good one follows. Only the last item is checked,
    // so the long block may or may not give an item of its own.
    const auto subtitles = SrtReader::parse(GetParam().firstBlock + "\n\n2\n00:00:03,000 --> 00:00:04,000\ny\n");
    ASSERT_TRUE(subtitles);
    ASSERT_FALSE(subtitles->items.empty());
    const auto& last = subtitles->items.back();
    EXPECT_EQ(last.index, 2);
    EXPECT_EQ(last.start, 3000);
    EXPECT_EQ(last.text, "y");
}

// Each case puts 100 KB or 1 MB of one character at a different place: after the end time, after
// the index and before the arrow. A matcher that recurses or backtracks for each character would
// run out of stack or time on them.
INSTANTIATE_TEST_SUITE_P(
    LongLines, SrtLongLineTest,
    ::testing::Values(LongLineCase{"textAfterTheTimes", "1\n00:00:01,000 --> 00:00:02,000" + std::string(1 << 20, 'a') + "\nx"},
                      LongLineCase{"spacesAfterTheIndex", "1" + std::string(100 * 1024, ' ') + "z\n00:00:01,000 --> 00:00:02,000\nx"},
                      LongLineCase{"spacesBeforeTheArrow", "1\n00:00:01,000" + std::string(100 * 1024, ' ') + "x-->\nx"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SrtReaderTest, TextAfterTheEndTimeIsIgnored) {
    // Spaces around the index and missing ones around the arrow are allowed. The end time takes
    // three digits of 0005, giving 2000 ms, and the 5 falls to the ignored text, whereas a fourth
    // digit in the start time loses the block.
    const auto subtitles = SrtReader::parse("  7 \n 00:00:01,000-->00:00:02,0005 X1:Y2 \nA\n");
    ASSERT_TRUE(subtitles && subtitles->items.size() == 1);
    EXPECT_EQ(subtitles->items[0].index, 7);
    EXPECT_EQ(subtitles->items[0].start, 1000);
    EXPECT_EQ(subtitles->items[0].end, 2000);
}

TEST(SrtReaderTest, OtherEncodingsAreConverted) {
    // "字幕" in GB18030 and in UTF-16LE with its byte-order mark.
    const std::string gb = "1\r\n00:00:00,000 --> 00:00:01,000\r\n\xD7\xD6\xC4\xBB\r\n";
    const auto fromGb = SrtReader::parse(gb, "GB18030");
    ASSERT_TRUE(fromGb && fromGb->items.size() == 1);
    EXPECT_EQ(fromGb->items[0].text, "字幕");

    std::string utf16 = "\xFF\xFE";
    // Each ASCII character becomes two bytes, its own value first and then a zero, as
    // little-endian order asks.
    for (char c : std::string("1\n00:00:00,000 --> 00:00:01,000\n")) utf16 += std::string{c, '\0'};
    // The low byte comes first here too: 57 5B is U+5B57 and 55 5E is U+5E55.
    utf16 += std::string("\x57\x5B\x55\x5E", 4);
    const auto fromUtf16 = SrtReader::parse(utf16, "UTF-16LE");
    ASSERT_TRUE(fromUtf16 && fromUtf16->items.size() == 1);
    EXPECT_EQ(fromUtf16->items[0].text, "字幕");
}

TEST(SrtReaderTest, UnreadableInputGivesNothing) {
    tc::test::TempDir dir;
    EXPECT_FALSE(SrtReader::readFile(dir.path() / "missing.srt"));
    EXPECT_FALSE(SrtReader::readFile(dir.path()));  // a folder
    // The text itself is fine, but an unknown encoding name gives no result instead of the bytes
    // unconverted.
    EXPECT_FALSE(SrtReader::parse("1\n00:00:00,000 --> 00:00:01,000\nA\n", "no-such-encoding"));
}

}  // namespace
