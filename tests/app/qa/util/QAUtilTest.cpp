// The relative time of the lists, the three-byte character test and the page of learner text.
#include <gtest/gtest.h>

#include "app/qa/util/LearnerTextPage.h"
#include "app/qa/util/QARelativeTime.h"
#include "platform/foundation/DateFormat.h"

namespace {

struct TimeCase {
    const char* now;
    const char* then;
    const char* shown;
};

class RelativeTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(RelativeTimeTest, FormsByDistanceAndCalendarDay) {
    // The current time is passed in, so the results don't depend on the machine's clock. The
    // ASSERT keeps an unreadable now from being dereferenced.
    const auto now = pf::parseDate(GetParam().now, "yyyy-MM-dd HH:mm:ss");
    ASSERT_TRUE(now);
    EXPECT_EQ(qa::relativeTime(std::string(GetParam().then), *now), GetParam().shown);
}

// Half a minute ago, or a time still to come, counts as 刚刚; 5 minutes 50 seconds is cut down to 5.
// Earlier the same day shows the clock time, and the day before adds 昨天. May 31 seen from June 1
// gives the date instead, although it is just 10.5 hours back. Text that isn't a time gives an
// empty string.
INSTANTIATE_TEST_SUITE_P(
    Forms, RelativeTimeTest,
    ::testing::Values(TimeCase{"2026-05-10 10:00:00", "2026-05-10 09:59:30", "刚刚"},
                      TimeCase{"2026-05-10 10:00:00", "2026-05-10 10:05:00", "刚刚"},
                      TimeCase{"2026-05-10 10:00:00", "2026-05-10 09:54:10", "5分钟前"},
                      TimeCase{"2026-05-10 10:00:00", "2026-05-10 07:15:00", "07:15"},
                      TimeCase{"2026-05-10 08:00:00", "2026-05-09 21:30:00", "昨天 21:30"},
                      TimeCase{"2026-06-01 08:00:00", "2026-05-31 21:30:00", "2026-05-31"},
                      TimeCase{"2026-05-10 08:00:00", "2026-05-08 09:00:00", "2026-05-08"},
                      TimeCase{"2026-05-10 08:00:00", "2025-01-02 09:00:00", "2025-01-02"},
                      TimeCase{"2026-05-10 08:00:00", "yesterday", ""}));

// The length in UTF-8 decides: 笔 and € take three bytes, é two and 😀 four. One such character
// among ASCII is enough.
TEST(ThreeByteCharacterTest, CjkAndOtherBmpCharactersCountEmojiAndLatinDoNot) {
    EXPECT_TRUE(qa::holdsThreeByteCharacter("note 笔记"));
    EXPECT_TRUE(qa::holdsThreeByteCharacter("€"));
    EXPECT_FALSE(qa::holdsThreeByteCharacter("café"));
    EXPECT_FALSE(qa::holdsThreeByteCharacter("😀"));
    EXPECT_FALSE(qa::holdsThreeByteCharacter(""));
}

struct MarkupCase {
    const char* in;
    const char* out;
};

class LearnerMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(LearnerMarkupTest, OnlyTheShortListStaysMarkup) {
    EXPECT_EQ(qa::safeLearnerMarkup(GetParam().in, true), GetParam().out);
}

// Newline and carriage return each become a br tag. A kept tag loses its event handlers and gets
// double quotes. A javascript: address turns the whole img or a tag into text, closing tag
// included, while a style with url() is just dropped from its div. An opening script tag gets a
// space after the escaped bracket, its closing tag doesn't. An entity already written as one isn't
// escaped again.
INSTANTIATE_TEST_SUITE_P(
    Cases, LearnerMarkupTest,
    ::testing::Values(MarkupCase{"一\n二\r三", "一<br/>二<br/>三"},
                      MarkupCase{"a<script>alert(1)</script>", "a&lt; script&gt;alert(1)&lt;/script&gt;"},
                      MarkupCase{"<ScRiPt src=x>", "&lt; ScRiPt src=x&gt;"},
                      MarkupCase{"<b>粗</b><i>i</i><u>u</u><br>", "<b>粗</b><i>i</i><u>u</u><br>"},
                      MarkupCase{"<font color='red' onclick='x()'>f</font>", "<font color=\"red\">f</font>"},
                      MarkupCase{"<span style=\"color:red\" onmouseover=steal()>s</span>",
                                 "<span style=\"color:red\">s</span>"},
                      MarkupCase{"<img src=\"https://a/b.png\" onerror=\"x()\">", "<img src=\"https://a/b.png\">"},
                      MarkupCase{"<img src=\"javascript:x()\">", "&lt;img src=\"javascript:x()\"&gt;"},
                      MarkupCase{"<a href=\"javascript:x()\">go</a>", "&lt;a href=\"javascript:x()\"&gt;go&lt;/a&gt;"},
                      MarkupCase{"<iframe src=https://x>", "&lt;iframe src=https://x&gt;"},
                      MarkupCase{"1 < 2 & 3 > 2 &amp;", "1 &lt; 2 &amp; 3 &gt; 2 &amp;"},
                      MarkupCase{"<div style=\"background:url(javascript:x)\">d</div>", "<div>d</div>"}));

TEST(NotePageTest, TheNoteSitsInTheStyledPage) {
    const std::string page = qa::notePage(std::string("一\n<script>"));
    // The size is printed with six decimals, as std::to_string writes a double, so the text
    // searched for must have that form.
    EXPECT_NE(page.find("font-family: \"Helvetica\"; font-size: 15.000000;"), std::string::npos);
    EXPECT_NE(page.find("<div style=\"word-wrap:break-word;word-break:break-all;\"><font color='#333333'>一<br/>&lt; "
                        "script&gt;</font></div>"),
              std::string::npos);
}

TEST(NotePageTest, OnlyTheOwnPageLoads) {
    // The address alone doesn't decide: about:blank passes with the flag false and is refused with
    // it true.
    EXPECT_TRUE(qa::isOwnPageLoad("about:blank", false));
    EXPECT_FALSE(qa::isOwnPageLoad("https://evil.example/", false));
    EXPECT_FALSE(qa::isOwnPageLoad("about:blank", true));
}

}  // namespace
