/*
 * Checks the string helpers against literal answers: trimming, case, search, splitting, paths and
 * HTML escaping, along with a seeded random source. Substring search is also compared with the
 * standard library over generated texts. Many rows pin down edge cases such as empty input, text
 * outside ASCII and dots that do not start an extension.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/foundation/Text.h"

namespace {

TEST(Text, TrimsUnicodeBlanksAndLineBreaks) {
    EXPECT_EQ(pf::trim("  \t\r\n abc def \n"), "abc def");
    EXPECT_EQ(pf::trim("\u3000\u00a0请输入\u2028\u0085"), "请输入");  // ideographic space, NBSP, separators
    EXPECT_EQ(pf::trim(" \n "), "");
    EXPECT_EQ(pf::trim("x"), "x");
}

TEST(Text, CaseMappingAndComparison) {
    EXPECT_EQ(pf::toLower("ÀBC Ünï 中"), "àbc ünï 中");
    // Upper-casing can lengthen the text, as one ß becomes two letters. The comparison below
    // likewise treats ß and SS as equal.
    EXPECT_EQ(pf::toUpper("straße"), "STRASSE");
    EXPECT_EQ(pf::compareCaseInsensitive("Hello", "hELLO"), 0);
    EXPECT_LT(pf::compareCaseInsensitive("apple", "Banana"), 0);
    EXPECT_TRUE(pf::equalsCaseInsensitive("STRASSE", "straße"));
    // Code-unit order puts U+FF01 (one unit) above U+1F600 (a surrogate pair, 0xD83D first),
    // where byte order of UTF-8 would put it below.
    EXPECT_GT(pf::compareCodeUnits("\uFF01", "\U0001F600"), 0);
    // Compared unit by unit, not as numbers: "1" sorts before "9", whatever follows.
    EXPECT_LT(pf::compareCodeUnits("10", "9"), 0);
}

// The search against std::string_view::find: parts of one to twenty bytes, found at every place
// of texts around the sixteen-byte blocks it scans, over a two-letter alphabet that makes many
// near misses.
TEST(Text, ContainsFindsWhatFindFinds) {
    // A fixed seed makes a failing round come up again on the next run.
    std::mt19937 random(20261218);
    std::uniform_int_distribution<int> letter(0, 1);
    for (int round = 0; round < 3000; ++round) {
        std::string text(static_cast<std::size_t>(round % 70), ' ');
        for (char& c : text) c = letter(random) ? 'a' : 'b';
        std::string part(static_cast<std::size_t>(1 + round % 20), ' ');
        for (char& c : part) c = letter(random) ? 'a' : 'b';
        // Every third round plants the part so that real hits are common. Round 69 has 69 letters
        // of text and a part of 10, so it lands at 69 % 60 = 9 and covers bytes 9 to 18, across
        // the first block edge. The size check also keeps the unsigned subtraction from wrapping.
        if (round % 3 == 0 && part.size() <= text.size())
            text.replace(static_cast<std::size_t>(round) % (text.size() - part.size() + 1), part.size(), part);
        ASSERT_EQ(pf::contains(text, part), text.find(part) != std::string::npos) << text << " / " << part;
    }
    EXPECT_TRUE(pf::contains(std::string(40, 'x') + "secret", "ecret"));
    // The text ends one letter short of a match, so a search that read past the end could go wrong
    // here.
    EXPECT_FALSE(pf::contains(std::string(40, 'x') + "secre", "ecret"));
    EXPECT_TRUE(pf::contains("abc", ""));
}

TEST(Text, SearchReplaceSplit) {
    EXPECT_TRUE(pf::hasPrefix("http://x", "http"));
    EXPECT_TRUE(pf::hasSuffix("a.mp4", ".mp4"));
    EXPECT_TRUE(pf::contains("请输入密码", "密码"));
    EXPECT_FALSE(pf::contains("abc", "abd"));
    EXPECT_EQ(pf::replaceAll("a--b--c", "--", "+"), "a+b+c");
    // Matches are taken from the left without overlap: the first two letters become "b" and the
    // third is left over.
    EXPECT_EQ(pf::replaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(pf::replaceAll("abc", "", "x"), "abc");
    struct Case {
        const char* text;
        const char* separator;
        std::vector<std::string> parts;
    } cases[] = {
        {"a@@b@@c", "@@", {"a", "b", "c"}},
        {"q----a----", "----", {"q", "a", ""}},
        {"", "@@", {""}},
        {"abc", "@@", {"abc"}},
        {"abc", "", {"abc"}},
    };
    for (const Case& c : cases) EXPECT_EQ(pf::split(c.text, c.separator), c.parts) << c.text;
    EXPECT_EQ(pf::join({"a", "b", ""}, "@@"), "a@@b@@");
}

TEST(Text, PathHelpers) {
    // The leading and the trailing slash each count as a component, while a doubled slash inside a
    // path adds nothing.
    EXPECT_EQ(pf::pathComponents("/a/b/"), (std::vector<std::string>{"/", "a", "b", "/"}));
    EXPECT_EQ(pf::pathComponents("a//b"), (std::vector<std::string>{"a", "b"}));
    struct Case {
        const char* path;
        const char* last;
        const char* extension;
        const char* withoutExtension;
    } cases[] = {
        {"/var/data/video.mp4", "video.mp4", "mp4", "/var/data/video"},
        {"/var/data/", "data", "", "/var/data/"},
        {"/", "/", "", "/"},
        {"archive.tar.gz", "archive.tar.gz", "gz", "archive.tar"},
        {"/home/.profile", ".profile", "", "/home/.profile"},
        {"http://cdn.example.com/v/a.mp4?t=1.5#x", "a.mp4?t=1.5#x", "mp4", "http://cdn.example.com/v/a?t=1.5#x"},
        {"http://www.example.com", "www.example.com", "", "http://www.example.com"},
        {"http://www.example.com/?f=a.pdf", "?f=a.pdf", "", "http://www.example.com/?f=a.pdf"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf::lastPathComponent(c.path), c.last) << c.path;
        EXPECT_EQ(pf::pathExtension(c.path), c.extension) << c.path;
        EXPECT_EQ(pf::deletingPathExtension(c.path), c.withoutExtension) << c.path;
    }
    // Slashes on both sides of the joint collapse into one, and an empty side adds none.
    EXPECT_EQ(pf::appendingPathComponent("/a/", "/b.txt"), "/a/b.txt");
    EXPECT_EQ(pf::appendingPathComponent("/", "b"), "/b");
    EXPECT_EQ(pf::appendingPathComponent("", "b"), "b");
    EXPECT_EQ(pf::appendingPathComponent("a", ""), "a");
    EXPECT_EQ(pf::expandTilde("~/Documents", "/home/u"), "/home/u/Documents");
    EXPECT_EQ(pf::expandTilde("~", "/home/u"), "/home/u");
    // Only a tilde that stands alone or comes directly before a slash is expanded; another user's
    // home is left as written.
    EXPECT_EQ(pf::expandTilde("~other/x", "/home/u"), "~other/x");
    EXPECT_EQ(pf::expandTilde("/abs/~", "/home/u"), "/abs/~");
}

TEST(Text, RandomSourceRepeatsForASeed) {
    pf::RandomSource a(42);
    pf::RandomSource b(42);
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 20; ++i) {
        first.push_back(a.uniform(3));
        EXPECT_EQ(first.back(), b.uniform(3));
        EXPECT_LT(first.back(), 3u);
    }
    EXPECT_NE(std::count(first.begin(), first.end(), first[0]), 20);  // not stuck on one value
    // Seeding again restarts the sequence, so the next draw equals the very first one.
    a.seed(42);
    EXPECT_EQ(a.uniform(3), first[0]);
    // A bound of zero leaves no valid result below it, and the answer is 0.
    EXPECT_EQ(a.uniform(0), 0u);
}

TEST(EscapeHtmlTest, OutsideTextIsEscaped) {
    // The ampersands of the inserted entities must not be escaped again, or "&lt;" would come out
    // as "&amp;lt;".
    EXPECT_EQ(pf::escapeHtml("<b>\"x\" & 'y'</b>"), "&lt;b&gt;&quot;x&quot; &amp; &#39;y&#39;&lt;/b&gt;");
}

}  // namespace
