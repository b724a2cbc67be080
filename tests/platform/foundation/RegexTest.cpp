/*
 * Checks pattern matching, replacement and match ranges through temporary or local pattern
 * objects, by comparing each result with a literal answer.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Regex.h"

namespace {

TEST(Regex, MobileNumberPattern) {
    // One leading 1 plus ten digits makes eleven characters. Both ends are anchored, so searching
    // and whole matching must agree on each row, including the one with a leading space.
    pf::Regex mobile(R"(^(1)\d{10}$)");
    ASSERT_TRUE(mobile.isValid());
    struct Case {
        const char* text;
        bool expected;
    } cases[] = {
        {"13812345678", true}, {"23812345678", false}, {"1381234567", false}, {"138123456789", false},
        {"1381234567a", false}, {"", false},           {" 13812345678", false},
        {"1３８12345678", true},  // \d is Unicode-aware: full-width digits count
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mobile.matchesWhole(c.text), c.expected) << c.text;
        EXPECT_EQ(mobile.search(c.text), c.expected) << c.text;
    }
}

TEST(Regex, PatternThatDoesNotCompileMatchesNothing) {
    // An unclosed group, an unclosed class, a quantifier with nothing to repeat, and a lone
    // backslash.
    for (const char* bad : {"(unclosed", "[a-", "*x", R"(\)"}) {
        pf::Regex r(bad);
        EXPECT_FALSE(r.isValid()) << bad;
        EXPECT_FALSE(r.search("anything (unclosed [a- *x")) << bad;
        EXPECT_FALSE(r.matchesWhole("")) << bad;
        EXPECT_TRUE(r.matches("(unclosed").empty()) << bad;
        EXPECT_EQ(r.replaceAll("keep me", "x"), "keep me") << bad;
    }
}

TEST(Regex, SearchReplaceAndRanges) {
    EXPECT_EQ(pf::Regex("<[^>]*>").replaceAll("<p>你好<br/>world</p>", ""), "你好world");
    // The group number ends at the underscore, so $0 gives "ab" and "_7" stays literal.
    EXPECT_EQ(pf::Regex("ab").replaceAll("ab-ab", "$0_7"), "ab_7-ab_7");
    EXPECT_EQ(pf::Regex(R"((\w+)@(\w+))").replaceAll("mail 张三@例子 now", "$2/$1"), "mail 例子/张三 now");
    EXPECT_TRUE(pf::Regex("HELLO", pf::Regex::Option::CaseInsensitive).search("say hello"));
    EXPECT_FALSE(pf::Regex("HELLO").search("say hello"));
    EXPECT_TRUE(pf::Regex(R"(^(?=.*\d)(?=.*[a-z]).{6,}$)").matchesWhole("abc123"));
    EXPECT_FALSE(pf::Regex(R"(^(?=.*\d)(?=.*[a-z]).{6,}$)").matchesWhole("abcdef"));

    // Ranges count UTF-16 units: the emoji takes two.
    auto hits = pf::Regex("b").matches("😀ab");
    // The emoji fills units 0 and 1 and "a" is unit 2, which puts "b" at 3.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].location, 3u);
    EXPECT_EQ(hits[0].length, 1u);
    auto groups = pf::Regex(R"((\d+)-(x)?)").matches("12- 34-x");
    ASSERT_EQ(groups.size(), 2u);
    // Groups leave out the whole match, and the optional (x)? that took no part still holds its
    // place as an empty string.
    EXPECT_EQ(groups[0].groups, (std::vector<std::string>{"12", ""}));
    EXPECT_EQ(groups[1].text, "34-x");
}

}  // namespace
