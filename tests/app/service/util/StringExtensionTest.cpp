// The text operations of the feature screens, with absent texts told apart from empty ones.
#include "app/service/util/StringExtension.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Locale.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/TextMetrics.h"
#include "platform/ui/View.h"
#include "tests/support/TestEnv.h"

namespace {

namespace se = StringExtension;
using Opt = std::optional<std::string>;

// An absent text answers false to every yes-or-no question here, isEmpty included, so callers that
// want to treat absent like empty must test for both. Number results fall back to 0, which for the
// version comparison is also the answer for equal versions.
TEST(StringExtensionTests, AbsentIsNeitherEmptyNorAllSpace) {
    EXPECT_FALSE(se::isEmpty(std::nullopt));
    EXPECT_FALSE(se::isAllSpace(std::nullopt));
    EXPECT_FALSE(se::isHttpUrl(std::nullopt));
    EXPECT_FALSE(se::isPureFloat(std::nullopt));
    EXPECT_EQ(se::offBlankSpace(std::nullopt), std::nullopt);
    EXPECT_EQ(se::compareWithVersions(std::nullopt, "1"), 0);
    EXPECT_EQ(se::getFileSizeFromPath(std::nullopt), 0);

    EXPECT_TRUE(se::isEmpty(""));
    EXPECT_FALSE(se::isEmpty(" "));
    // An optional that holds an empty string is present, and must not be confused with one that
    // holds nothing.
    Opt stored = std::string();
    EXPECT_TRUE(se::isEmpty(stored));
}

// Only U+0020 counts. Tabs, line breaks and the wide ideographic space make the answer false,
// although offBlankSpace trims them. The empty text is true because it holds no other character.
TEST(StringExtensionTests, AllSpaceMeansOnlyPlainSpaces) {
    struct Case {
        const char* text;
        bool allSpace;
    } cases[] = {{"", true}, {" ", true}, {"   ", true}, {" \t", false}, {"\n", false}, {"　", false}, {" a ", false}};
    for (const Case& c : cases) EXPECT_EQ(se::isAllSpace(c.text), c.allSpace) << '"' << c.text << '"';
}

// offBlankSpace trims the ends and keeps inner spaces, while clearBlank removes plain spaces
// everywhere and leaves the tab.
TEST(StringExtensionTests, TrimmingAndBlankRemoval) {
    EXPECT_EQ(se::offBlankSpace(" \t课程 一\n"), "课程 一");
    EXPECT_EQ(se::offBlankSpace("\u3000a\u3000"), "a");  // ideographic spaces are white space
    EXPECT_EQ(se::clearBlank(" a b\tc "), "ab\tc");
    // "://" becomes "00", later slashes become "0" and the space goes, so the name has no folder
    // separators left and can serve as a single file name.
    EXPECT_EQ(se::urlToCacheName("http://h.example.com/a b/c.png"), "http00h.example.com0ab0c.png");
    EXPECT_EQ(se::convertNull(std::nullopt), pf::Value(""));
    EXPECT_EQ(se::convertNull(pf::Value(5)), pf::Value(5));
    // A null value that is present passes through unchanged; only an absent one is replaced by the
    // empty text.
    EXPECT_EQ(se::convertNull(pf::Value()), pf::Value());
}

TEST(StringExtensionTests, KindsOfText) {
    struct Case {
        const char* text;
        bool http, pdf, pureInt, pureFloat;
    } cases[] = {
        {"http://a/b.pdf", true, true, false, false},
        {"https://a/b.PDF", false, true, false, false},
        {"HTTP://a", false, false, false, false},
        {" 12 ", false, false, true, true},
        {"-3.5e2", false, false, false, true},
        {"12a", false, false, false, false},
        {"", false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(se::isHttpUrl(c.text), c.http) << c.text;
        EXPECT_EQ(se::isPDF(c.text), c.pdf) << c.text;
        EXPECT_EQ(se::isPureInt(c.text), c.pureInt) << c.text;
        EXPECT_EQ(se::isPureFloat(c.text), c.pureFloat) << c.text;
    }
}

// The text is read as a float and then either rounded or cut. Rounding sends exact halves to the
// even digit: 0.125 gives 0.12 and 0.375 gives 0.38. Cutting goes downward, so -1.234 becomes
// -1.24, and works on the stored float, so 0.7 becomes 0.6. Rounding pads with zeros (12.5 gives
// 12.50), cutting doesn't. Negative decimals work left of the point: with -1, 129 is cut to 120.
// Text that isn't a number gives no result.
TEST(StringExtensionTests, StudyHourNumbers) {
    struct Case {
        Opt text;
        // keepWhole drops the decimals when they are zero after shortening: 12.001 cut to two
        // places is 12.00 and so shows as 12, while 12.5 stays.
        bool keepWhole, rounding;
        int decimals;
        Opt shown;
    } cases[] = {
        {"12.5", false, true, 2, "12.50"},
        {"12.0", true, true, 2, "12"},
        {"12.345", false, false, 2, "12.34"},
        {"12.999", false, false, 2, "12.99"},
        {"0.7", false, false, 1, "0.6"},  // the float nearest 0.7 lies just below it
        {"0.125", false, true, 2, "0.12"},  // half to even
        {"0.375", false, true, 2, "0.38"},
        {"2.5", false, true, 0, "2"},
        {"-1.234", false, false, 2, "-1.24"},  // cut toward the lower value
        {"12.001", true, false, 2, "12"},
        {"12.5", true, false, 2, "12.5"},
        {"7", true, false, 2, "7"},
        {" 3.5 ", false, false, 1, "3.5"},
        {"120", false, false, -1, "120"},
        {"129", false, false, -1, "120"},
        {"abc", false, true, 2, std::nullopt},
        {"", false, true, 2, std::nullopt},
        {std::nullopt, true, true, 2, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(se::isRemainInt(c.text, c.keepWhole, c.rounding, c.decimals), c.shown) << c.text.value_or("(null)");
    EXPECT_EQ(se::notRounding(5.0f, 3), "5");
    // 3.25 is exact in a float, a true half, so it goes to the even digit 2.
    EXPECT_EQ(se::decimalwithFormat("0.0", 3.25f), "3.2");
}

// Runs of digits compare as numbers, so 1.2 comes before 1.10 because 2 < 10. When one version
// continues where the other ends, the longer is the later: 1.0 is after 1 and before 1.0.0. Hence
// 1.0 and 1.0.0 aren't equal. 1.01 and 1.1 have equal numbers but still get an order.
TEST(StringExtensionTests, VersionComparison) {
    struct Case {
        const char* mine;
        const char* other;
        int order;
    } cases[] = {
        {"1.2", "1.10", -1}, {"2.0", "1.9.9", 1}, {"1.0", "1", 1},      {"1.2", "1.2", 0},
        {"1.0", "1.0.0", -1}, {"1.01", "1.1", -1}, {"10.2", "9.3", 1}, {"1.2a", "1.2", 1},
    };
    for (const Case& c : cases) EXPECT_EQ(se::compareWithVersions(c.mine, c.other), c.order) << c.mine << " " << c.other;
}

// The config text is split at the first "@@", and a later one stays in the message. Without a
// separator both halves are absent. The forced update text behaves otherwise: without "----" the
// whole text is the message and just the second half is absent, so a plain message can still be
// shown.
TEST(StringExtensionTests, UpdateConfigTexts) {
    EXPECT_EQ(se::getUpdateConfigType("1@@new version@@x"), "1");
    EXPECT_EQ(se::getUpdateConfigMessage("1@@new version@@x"), "new version@@x");
    EXPECT_EQ(se::getUpdateConfigType("no separator"), std::nullopt);
    EXPECT_EQ(se::getUpdateConfigMessage("no separator"), std::nullopt);
    EXPECT_EQ(se::forceUpdateMessage("update----2.0"), "update");
    EXPECT_EQ(se::forceUpdateNextInfo("update----2.0"), "2.0");
    EXPECT_EQ(se::forceUpdateMessage("just text"), "just text");
    EXPECT_EQ(se::forceUpdateNextInfo("just text"), std::nullopt);
}

// The type picks the letter between "!" and the size. Type 2 has no letter, and the unlisted 9
// gives the same form.
TEST(StringExtensionTests, ImageServerSizeSuffix) {
    struct Case {
        int type;
        const char* address;
    } cases[] = {{0, "a.png!c100x80.jpg"}, {1, "a.png!m100x80.jpg"}, {2, "a.png!100x80.jpg"}, {3, "a.png!t100x80.jpg"},
                 {4, "a.png!w100x80.jpg"}, {5, "a.png!f100x80.jpg"}, {9, "a.png!100x80.jpg"}};
    for (const Case& c : cases) EXPECT_EQ(se::convertUrl("a.png", c.type, 100, 80), c.address) << c.type;
    EXPECT_EQ(se::convertUrlwithWidth("a.png", 10, 20), "a.png!t10x20.jpg");

    auto view = pf::ui::make<pf::ui::View>(pf::ui::Rect(0, 0, 50.7, 40.2));
    // The view's size is doubled before it is made whole: 50.7 * 2 = 101.4 gives 101, where
    // shortening first would give 100. Without a state the letter is t, as for type 3.
    EXPECT_EQ(se::convertUrlWithImageView("a.png", view.get()), "a.png!t101x80.jpg");
    EXPECT_EQ(se::convertUrlWithImageView_withState("a.png", view.get(), 0), "a.png!c101x80.jpg");
    EXPECT_EQ(se::convertUrl(std::nullopt, 3, 1, 1), std::nullopt);
}

// The wrap width is lowered to a multiple of 4, so that no group of four characters is split
// between lines. The 27 bytes make 36 characters: four lines of 8 and one of 4, with no line break
// after the last. The decoder must skip the breaks to get the text back.
TEST(StringExtensionTests, DigestAndBase64WithLineWrapping) {
    EXPECT_EQ(se::sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(se::sha1(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709");
    EXPECT_EQ(se::sha1(std::nullopt), std::nullopt);

    const std::string text = "Many hands make light work.";
    EXPECT_EQ(se::base64EncodedString(text), "TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu");
    // Width 10 is rounded down to 8.
    std::optional<std::string> wrapped = se::base64EncodedStringWithWrapWidth(text, 10);
    EXPECT_EQ(wrapped, "TWFueSBo\r\nYW5kcyBt\r\nYWtlIGxp\r\nZ2h0IHdv\r\ncmsu");
    // 3 is lowered to 0, which means no wrapping.
    EXPECT_EQ(se::base64EncodedStringWithWrapWidth(text, 3), "TWFueSBoYW5kcyBtYWtlIGxpZ2h0IHdvcmsu");
    EXPECT_EQ(se::base64DecodedString(wrapped), text);
    EXPECT_EQ(se::stringWithBase64EncodedString("5Lit5paH"), "中文");

    EXPECT_EQ(se::stringWithBase64EncodedString("!!!!"), std::nullopt);
    EXPECT_EQ(se::stringWithBase64EncodedString("/w=="), std::nullopt);  // 0xFF is not UTF-8
    // The same input that gives no text still gives its one byte, so binary content must be read
    // through the data form.
    EXPECT_EQ(se::base64DecodedData("/w=="), (pf::Bytes{0xFF}));
    EXPECT_EQ(se::base64DecodedData(std::nullopt), std::nullopt);
}

// Leading units that are zero are left out, but once a larger unit is written the smaller ones
// follow even at zero, as in 1小时0分钟5秒.
TEST(StringExtensionTests, StudyTimeRequirement) {
    EXPECT_EQ(se::stringBytransferStudyTimeHour(1, 0, 5), "要求学满1小时0分钟5秒才可以获得学时");
    EXPECT_EQ(se::stringBytransferStudyTimeHour(0, 2, 0), "要求学满2分钟0秒才可以获得学时");
    EXPECT_EQ(se::stringBytransferStudyTimeHour(0, 0, 30), "要求学满30秒才可以获得学时");
}

// getNullStr returns the fewest spaces whose measured width reaches the given one. The last two
// checks pin this from both sides: the result reaches 40, and one space less doesn't. Exact counts
// are avoided because they depend on the font's metrics.
TEST(StringExtensionTests, SpacesMeasuredToAWidth) {
    pf::ui::Font font = pf::ui::Font::systemFont(17);
    EXPECT_EQ(se::getNullStr("", 0, font), "");
    EXPECT_EQ(se::getNullStr("", -3, font), "");
    EXPECT_EQ(se::getNullStr(std::nullopt, 40, font), std::nullopt);

    std::string spaces = *se::getNullStr("", 40, font);
    ASSERT_FALSE(spaces.empty());
    EXPECT_EQ(spaces.find_first_not_of(' '), std::string::npos);
    // The 1000 wide limit leaves room for the spaces on one line, so the width isn't cut by
    // wrapping.
    auto widthOf = [&](const std::string& s) { return pf::ui::TextMetrics::sizeOf(s, font, {1000, 40}).width; };
    EXPECT_GE(widthOf(spaces), 40);
    EXPECT_LT(widthOf(spaces.substr(1)), 40);
}

// The stream is a temporary and closes at the end of its statement, so the ten bytes are written
// before they are measured. A missing file gives 0, like an empty one.
TEST(StringExtensionTests, FileSizeBySeeking) {
    tc::test::TempDir dir;
    std::ofstream((dir.path() / "f").string(), std::ios::binary) << "0123456789";
    EXPECT_EQ(se::getFileSizeFromPath((dir.path() / "f").string()), 10);
    EXPECT_EQ(se::getFileSizeFromPath((dir.path() / "missing").string()), 0);
}

// Relative post times in Shanghai: the clock is set to each case's "now".
class IntervalSinceNow : public ::testing::Test {
protected:
    void SetUp() override { pf::Locale::setTimeZone("Asia/Shanghai"); }
    void TearDown() override {
        pf::WallClock::useSystem();
        pf::Locale::resetForTests();
    }
    // The text is read in the zone that SetUp chose, so this must run after it. It must also match
    // the pattern, as the result is dereferenced unchecked.
    void setNow(const std::string& local) {
        pf::WallClock::set(pf::parseDate(local, "yyyy-MM-dd HH:mm:ss")->seconds);
    }
};

// Under 60 seconds, and for future times, the text is 刚刚; under an hour it is whole minutes, so
// 3599 seconds give 59. Beyond that the calendar matters more than the elapsed time: today shows
// the clock time, the day before adds 昨天 even at 24.5 hours, older days show month and day.
// Another year always shows the full date, even when it was last night. Text in another format
// gives no result.
TEST_F(IntervalSinceNow, FromJustNowToTheFullDate) {
    struct Case {
        const char* now;
        Opt time;
        Opt shown;
    } cases[] = {
        {"2024-04-02 08:00:00", "2024-04-02 07:59:30", "刚刚"},
        {"2024-04-02 08:00:00", "2024-04-02 09:00:00", "刚刚"},  // the future
        {"2024-04-02 08:00:00", "2024-04-02 07:00:01", "59分钟前"},
        {"2024-04-02 08:00:00", "2024-04-02 07:59:00", "1分钟前"},
        {"2024-04-02 08:00:00", "2024-04-02 05:00:00", "05:00"},
        {"2024-04-02 08:00:00", "2024-04-01 23:30:00", "昨天 23:30"},
        {"2024-04-02 08:00:00", "2024-04-01 07:30:00", "昨天 07:30"},  // within 48 hours, day before
        {"2024-04-03 08:00:00", "2024-04-01 09:00:00", "04-01"},     // within 48 hours, two days before
        {"2024-04-01 08:00:00", "2024-03-31 23:30:00", "03-31"},     // across a month boundary
        {"2024-04-02 08:00:00", "2024-03-01 07:00:00", "03-01"},
        {"2024-01-01 08:00:00", "2023-12-31 23:30:00", "2023-12-31"},  // another year
        {"2024-01-01 08:00:00", "2023-06-01 10:00:00", "2023-06-01"},
        {"2024-04-02 08:00:00", "2024/04/02 07:00:00", std::nullopt},
        {"2024-04-02 08:00:00", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // The clock must be moved before the call, since each row has its own "now".
        setNow(c.now);
        EXPECT_EQ(se::intervalSinceNow(c.time), c.shown) << c.now << " / " << c.time.value_or("(null)");
    }
}

}  // namespace
