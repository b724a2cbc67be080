/*
 * Tests the value tree and the text forms around it: reading JSON strictly, leniently and plainly,
 * writing it compact or indented, converting scalars, and describing values for logs. Text usually
 * goes through a reader into a Value and out through a writer, and the result is compared with
 * exact text or read again and compared as a value. Number formatting is checked against the
 * standard library over many doubles from fixed seeds, so a failure repeats. Very deep trees check
 * the nesting cap on reading and the stack use of writing, describing and freeing.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include "platform/foundation/JsonPlain.h"
#include "platform/foundation/Value.h"
#include "platform/foundation/ValueDescription.h"

using pf::Value;

namespace {

struct JsonCase {
    // Becomes part of the gtest name, so it must be unique and made of letters and digits, without
    // spaces.
    const char* name;
    std::string input;
    std::optional<std::string> compact;  // expected compact JSON, or no value
};

class JsonReader : public ::testing::TestWithParam<JsonCase> {};

// An object of `count` members "k0".."k<count-1>" valued by their numbers, then `repeated` again
// with the value -1.
std::string manyMembers(int count, const std::string& repeated, bool expectation) {
    // Gives the input or, with expectation set, what it should read as. For "k3" the input ends in
    // a second "k3" of -1, while the expected text has -1 at the first one, in fourth place, and
    // nothing added at the end. Keep count at 1 or more: the added member starts with a comma.
    std::string out = "{";
    for (int i = 0; i < count; ++i) {
        std::string key = "k" + std::to_string(i);
        out += (i ? ",\"" : "\"") + key + "\":" + (expectation && key == repeated ? "-1" : std::to_string(i));
    }
    return out + (expectation ? "}" : ",\"" + repeated + "\":-1}");
}

TEST_P(JsonReader, ReadsLeniently) {
    const JsonCase& c = GetParam();
    auto v = pf::parseJson(c.input);
    if (!c.compact) {
        EXPECT_FALSE(v.has_value());
        return;
    }
    ASSERT_TRUE(v.has_value());
    // Compared as text, so that member order counts as well as the values.
    EXPECT_EQ(pf::writeJson(*v), *c.compact);
}

// Leniency has limits: a raw invalid byte is replaced, but an escaped lone surrogate refuses the
// whole text. A repeated key takes the later value at the earlier position, in small and large
// objects alike. Some literals are split after a hex escape because the escape would otherwise
// swallow a following hex digit such as "1" or "b".
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonReader,
    ::testing::Values(
        JsonCase{"Object", R"({"Code":0,"Message":"ok","Data":[1,2.5,"7"]})", R"({"Code":0,"Message":"ok","Data":[1,2.5,"7"]})"},
        JsonCase{"KeepsKeyOrder", R"({"b":1,"a":2})", R"({"b":1,"a":2})"},
        JsonCase{"LineComment", "{\"a\":1 // note\n}", R"({"a":1})"},
        JsonCase{"BlockComment", "[1,/* two */2]", "[1,2]"},
        JsonCase{"LineSeparatorIsBlank", "{\"a\":\xE2\x80\xA8" "1}", R"({"a":1})"},
        JsonCase{"ParagraphSeparatorInsideTextKept", "[\"x\xE2\x80\xA9y\"]", "[\"x\xE2\x80\xA9y\"]"},
        JsonCase{"InvalidUtf8Replaced", "[\"a\xFF" "b\"]", "[\"a\xEF\xBF\xBD" "b\"]"},
        JsonCase{"TrailingTextIgnored", R"({"a":1} trailing {"b")", R"({"a":1})"},
        JsonCase{"TopLevelScalar", "42", "42"},
        JsonCase{"Empty", "", std::nullopt},
        JsonCase{"Blank", "  \n ", std::nullopt},
        JsonCase{"Broken", R"({"a":)", std::nullopt},
        JsonCase{"NullMarker", R"({"a":null})", R"({"a":null})"},
        JsonCase{"BooleanKeptApartFromNumber", "[true,1]", "[true,1]"},
        JsonCase{"LaterDuplicateKeyWinsInPlace", R"({"a":1,"b":2,"a":3})", R"({"a":3,"b":2})"},
        JsonCase{"DuplicateNestedValueReplaced", R"({"a":{"x":[1]},"b":2,"a":[3]})", R"({"a":[3],"b":2})"},
        JsonCase{"DuplicateEmptyKey", R"({"":1,"":{}})", R"({"":{}})"},
        JsonCase{"KeysAlikeAtTheEndsKeptApart", R"({"axb":1,"ayb":2,"axb":3})", R"({"axb":3,"ayb":2})"},
        JsonCase{"DuplicateInALargeObject", manyMembers(20, "k3", false), manyMembers(20, "k3", true)},
        JsonCase{"DuplicateOfALateMember", manyMembers(20, "k18", false), manyMembers(20, "k18", true)},
        JsonCase{"EscapedSurrogatePair", R"(["\ud83d\ude00"])", "[\"\xF0\x9F\x98\x80\"]"},
        JsonCase{"LoneSurrogateRefused", R"(["\udc00"])", std::nullopt},
        JsonCase{"EscapedNulKept", R"(["a\u0000b"])", R"(["a\u0000b"])"}),
    [](const auto& info) { return info.param.name; });

// Text converts by its start: blanks are skipped, the number is read, and the rest is ignored, so
// "  -42abc" is -42 and "abc" is 0. For booleans a leading y or t in either case, or a nonzero
// digit, is enough in these examples.
TEST(ValueConversions, FollowThePlatformRules) {
    EXPECT_EQ(Value("  -42abc").toInt(), -42);
    EXPECT_EQ(Value("abc").toInt(), 0);
    EXPECT_DOUBLE_EQ(Value(" 2.5x").toDouble(), 2.5);
    EXPECT_TRUE(Value(" Yes").toBool());
    EXPECT_TRUE(Value("t").toBool());
    EXPECT_TRUE(Value("7").toBool());
    EXPECT_FALSE(Value("0").toBool());
    EXPECT_FALSE(Value("no").toBool());
    EXPECT_EQ(Value(3).toText(), "3");
    EXPECT_EQ(Value(2.5).toText(), "2.5");
    EXPECT_EQ(Value(4.0).toText(), "4");
    EXPECT_EQ(pf::describe(std::nullopt), "(null)");
}

// Non-integral doubles are written in the shortest digits that read back as the same double, in
// the form std::to_chars chooses (fixed or exponent); decimals, tiny, huge and arbitrary doubles.
TEST(ValueText, DoublesReadBackInTheShortestDigits) {
    // A fixed seed gives the same numbers on every run.
    std::mt19937_64 random(20261218);
    std::vector<double> doubles = {0.1, 0.5, -0.25, 4.5, 99.99, 0.001, 0.002, 0.0015, 0.0009, 0.0001, 1.0005,
                                   123456789.1234, 999999999.9999, 1e9 + 0.5, 0.1 + 0.2, 1e-7, 2.5e-300, 1e300 / 3};
    std::uniform_int_distribution<std::int64_t> digits(-2'000'000'000'000, 2'000'000'000'000);
    for (int i = 0; i < 20000; ++i) {
        // Divides by 1 up to 10^8 in turn, giving decimals of up to eight places; the next line
        // takes random bits as a double and so reaches extreme exponents, and NaN or infinity too.
        doubles.push_back(static_cast<double>(digits(random)) / std::pow(10.0, i % 9));
        doubles.push_back(std::bit_cast<double>(random()));
    }
    for (double d : doubles) {
        // Whole numbers follow another rule, tested below, and NaN and infinities are left out.
        if (!std::isfinite(d) || d == std::floor(d)) continue;
        char expected[32];
        // to_chars writes no terminating zero, so the string is built from the returned end
        // pointer.
        auto end = std::to_chars(expected, expected + sizeof expected, d).ptr;
        ASSERT_EQ(Value(d).toText(), std::string(expected, end)) << std::hexfloat << d;
    }
}

// Whole doubles below 1e15 are written in full, as "%.0f" writes them (the sign of a negative zero
// too); from 1e15 on they take the shortest form.
TEST(ValueText, WholeDoublesAreWrittenInFull) {
    std::mt19937_64 random(20261219);
    // The widest range still below 1e15. A double holds integers exactly up to 2^53, about 9e15,
    // so the conversion loses nothing.
    std::uniform_int_distribution<std::int64_t> whole(-999'999'999'999'999, 999'999'999'999'999);
    std::vector<double> doubles = {0.0, -0.0, 1.0, -1.0, 4.0, 1e14 + 1, 999'999'999'999'999.0, -999'999'999'999'999.0};
    // Shifting right by 0 to 39 bits spreads the sizes; without it nearly all the numbers would
    // have 14 or 15 digits.
    for (int i = 0; i < 20000; ++i) doubles.push_back(static_cast<double>(whole(random) >> (i % 40)));
    for (double d : doubles) {
        char expected[32];
        std::snprintf(expected, sizeof expected, "%.0f", d);
        ASSERT_EQ(Value(d).toText(), expected) << d;
        ASSERT_EQ(Value::list({d}).description(), "(" + std::string(expected) + ")") << d;
    }
    // The first value past the limit: sixteen digits in full, but "1e+15" in the shortest form.
    EXPECT_EQ(Value(1e15).toText(), "1e+15");
}

// Members keep the order they were given, "b" before "a", and each ends in a semicolon, while list
// items are parted by commas.
TEST(ValueDescription, IsStable) {
    Value v = Value::object({{"b", 1}, {"a", Value::list({"x", 2})}});
    EXPECT_EQ(v.description(), "{b = 1; a = (x, 2);}");
}

// A long answer's log line shows the head of its description and counts the rest without writing
// it: the head is the description's own start, whole tokens long, and the count is its length.
TEST(ValueDescription, PrefixIsTheHeadOfTheWholeAndCountsItsLength) {
    Value deep = Value::list({});
    // Walks down as the tree grows: each round appends an object to the list at tip, then moves
    // tip to the list under its "k". Later appends go into that inner list alone, so no outer list
    // reallocates and the pointer stays good.
    Value* tip = &deep;
    for (int i = 0; i < 100; ++i) {
        tip->append(Value::object({{"k", Value::list({i, 0.25})}, {"n", Value()}}));
        tip = &tip->listValue()->back();
        tip = tip->get("k");
    }
    const Value values[] = {
        Value(),
        Value("课程"),
        Value(-42),
        Value(4.5),
        Value(true),
        Value(pf::Date{1.5}),
        Value(pf::Bytes{1, 2, 3}),
        Value(pf::ValueList{}),
        Value(pf::ValueObject{}),
        Value::object({{"b", 1}, {"a", Value::list({"x", 2, Value::object({})})}, {"", ""}}),
        Value::list({Value::list({}), Value::object({{"id", 1e300}}), 123456789012345ll}),
        deep,
    };
    for (const Value& value : values) {
        const std::string whole = value.description();
        // The limits cover an empty head, cuts inside a token, the exact length and one past the
        // end.
        for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{17}, whole.size(),
                                  whole.size() + 10}) {
            std::string head = pf::describedHead(value, limit);
            SCOPED_TRACE(whole.substr(0, 60) + " / " + std::to_string(limit));
            EXPECT_EQ(pf::describedLength(value), whole.size());
            // The head may run past the limit to finish a token, so it is compared over its own
            // length. The next check sets the lower bound: at least the limit, or the whole text
            // if that is shorter.
            EXPECT_EQ(head, whole.substr(0, head.size()));
            EXPECT_GE(head.size(), std::min(limit, whole.size()));
        }
    }
}

TEST(JsonWriter, PrettyIndents) {
    Value v = Value::object({{"a", Value::list({1})}});
    EXPECT_EQ(pf::writeJson(v, pf::JsonLayout::Indented), "{\n  \"a\": [\n    1\n  ]\n}");
    // Empty containers stay on one line even in the indented layout.
    Value empties = Value::object({{"e", Value(pf::ValueList{})}, {"o", Value(pf::ValueObject{})}});
    EXPECT_EQ(pf::writeJson(empties, pf::JsonLayout::Indented),
              "{\n  \"e\": [],\n  \"o\": {}\n}");
    EXPECT_EQ(Value::object({}).description(), "{}");
}

// Writes depth openings and then as many closings, so 3 with square brackets gives "[[[]]]".
std::string nested(std::size_t depth, const char* open, const char* close) {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonNesting, DeeperThanTheCapIsMalformed) {
    // The outermost list counts as the first level, and a text exactly at the cap is still read.
    EXPECT_TRUE(pf::parseJson(nested(pf::kMaxValueNesting, "[", "]")));
    EXPECT_FALSE(pf::parseJson(nested(pf::kMaxValueNesting + 1, "[", "]")));
    EXPECT_FALSE(pf::parseJson(nested(pf::kMaxValueNesting + 1, "{\"a\":", "}")));
    // Far past the cap, so the reader has to give up on the way down; one that recursed through
    // the whole text first could run out of stack.
    EXPECT_FALSE(pf::parseJson(nested(1'000'000, "[", "]"))) << "2 MB of nested lists";
}

// Code may build deeper trees than any reader hands on: freeing, writing and describing them
// take no stack per level.
TEST(JsonNesting, DeepTreesAreWrittenDescribedAndFreedWithoutRecursion) {
    constexpr std::size_t depth = 200'000;
    Value root = Value::list({});
    Value* tip = &root;
    // As the list at tip holds a single object, the tree is one long chain, and tip always points
    // at its empty innermost list.
    for (std::size_t i = 0; i < depth; ++i) {
        tip->append(Value::object({{"k", Value::list({})}}));
        tip = tip->listValue()->back().get("k");
    }
    std::string json = pf::writeJson(root);
    // The outer "[]" takes 2 characters and each level 8 for {"k":[]}, so 200,000 levels give
    // 1,600,002. The description takes 9 a level, which makes 1,800,002.
    EXPECT_EQ(json.size(), 2 + depth * std::string("{\"k\":[]}").size());
    EXPECT_EQ(root.description().size(), 2 + depth * std::string("{k = ();}").size());
    // Assigning a null frees the whole chain here, where a destructor that recursed per level
    // would exhaust the stack.
    root = Value();
    EXPECT_TRUE(root.isNull());
}

// What the strict reading refuses goes to the second parser: strictly for a strict read, leniently
// otherwise; integers past 64 bits are the one kind of plain JSON the first parser refuses.
// The plain reading counts the description's length as it builds the value: the count must be
// what describing the value it gave would write, repeated keys and deep trees included.
TEST(ValueDescription, ThePlainReadingCountsTheLengthOfWhatItRead) {
    // Repeated keys are the hard case for a running count: when "longer" replaces 1, and an object
    // then replaces "longer", the length of the dropped value must come off again.
    const std::string texts[] = {
        R"("")",
        R"("课程\n\u00e9")",
        R"(-42)",
        R"(4.50)",
        R"(1e300)",
        R"(18446744073709551615)",
        R"([true, false, null])",
        R"([])",
        R"({})",
        R"({"b": 1, "a": [1, 2.5, {}], "": ""})",
        R"({"k": 1, "k": "longer", "j": [0], "k": {"x": null}})",
        R"({"a": {"a": 1, "a": 22}, "b": [[], {}]})",
        nested(200, R"({"k": [)", "]}"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 60));
        std::size_t length = 0;
        auto value = pf::parsePlainJson(text, &length);
        ASSERT_TRUE(value);
        EXPECT_EQ(length, value->description().size());
        // Asking for the length must not change the value that is read.
        EXPECT_EQ(value, pf::parsePlainJson(text));
    }
    // A refused text leaves the caller's count as it was, so the count may be used only after a
    // value came back.
    std::size_t untouched = 7;
    EXPECT_FALSE(pf::parsePlainJson("[1, 2", &untouched));
    EXPECT_EQ(untouched, 7u);
}

TEST(JsonReadOptions, StrictReadRefusesWhatOnlyTheLenientPassTakes) {
    // One text for each liberty: trailing text, a comment, U+2028 as a blank, and an invalid byte.
    // The option's false asks for the strict read; without options the read is lenient.
    for (const char* text : {"[1] trailing", "[1 /* note */]", "{\"a\":\xE2\x80\xA8 1}", "[\"\xFF\"]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(pf::parseJson(text, pf::JsonReadOptions{false}));
        EXPECT_TRUE(pf::parseJson(text));
    }
    for (bool lenient : {false, true}) {
        // The first number is 2^64, one past the unsigned range, and the second is the largest
        // unsigned value, still too big for a signed integer; both become doubles. The third is
        // the smallest signed 64-bit integer and stays exact. Strict and lenient reads must agree
        // on this.
        auto big = pf::parseJson("[18446744073709551616, 18446744073709551615, -9223372036854775808]",
                                 pf::JsonReadOptions{lenient});
        ASSERT_TRUE(big);
        const auto& items = *big->listValue();
        EXPECT_TRUE(items[0].isDouble());
        EXPECT_DOUBLE_EQ(items[0].toDouble(), 18446744073709551616.0);
        EXPECT_TRUE(items[1].isDouble()) << "past the 64-bit signed range";
        EXPECT_EQ(items[2].toInt(), INT64_MIN);
    }
}

TEST(JsonNumbers, NegativeZeroAndWholeDoublesReadBackEqual) {
    for (const char* text : {"-0e9", "-0", "-0.0", "3.0", "1e2", "-12"}) {
        SCOPED_TRACE(text);
        auto first = pf::parseJson(text);
        ASSERT_TRUE(first);
        // What counts is an equal value and not the same text: "1e2" may be written another way,
        // and integers and doubles of the same value compare equal, as checked below.
        auto again = pf::parseJson(pf::writeJson(*first));
        ASSERT_TRUE(again);
        EXPECT_EQ(*again, *first);
    }
    EXPECT_EQ(Value(3), Value(3.0));
    EXPECT_FALSE(Value(1) == Value(true)) << "booleans stay apart from numbers";
    EXPECT_FALSE(Value(1) == Value("1"));
}

}  // namespace
