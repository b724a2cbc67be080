#include "platform/foundation/JsonDocument.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/JsonPlain.h"
#include "platform/foundation/ValueDescription.h"

namespace {

std::string nested(std::size_t depth, const std::string& open, const std::string& close, const std::string& inner = "1") {
    std::string text;
    for (std::size_t i = 0; i < depth; ++i) text += open;
    text += inner;
    for (std::size_t i = 0; i < depth; ++i) text += close;
    return text;
}

// The ways of reading one text: from a copy or where it stands (with room past its end).
std::vector<std::shared_ptr<const pf::JsonDocument>> readEachWay(const std::string& text) {
    std::string roomy;
    roomy.reserve(text.size() + simdjson::SIMDJSON_PADDING);
    roomy = text;
    const std::size_t room = roomy.capacity() - roomy.size();
    return {pf::JsonDocument::read(text), pf::JsonDocument::read(roomy, {room})};
}

// The document reads what the plain reading reads, and its nodes give the same values and the
// same descriptions, however the text is put together and however it is read.
TEST(JsonDocument, ReadsWhatThePlainReadingReadsAsTheSameValues) {
    std::string manyKeys = "{";
    for (int i = 0; i < 20; ++i) manyKeys += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    const std::string texts[] = {
        R"({"Code":0,"Message":"","Data":[{"CourseId":1,"Title":"课程","Score":4.5,"Tags":["a","b"]},null,true]})",
        R"({"a":1,"b":2,"a":[3,4]})",               // a repeated key keeps its first place, its last value
        R"([{"k":1,"k":{"x":"y"}},{"k":2}])",        // ... inside a list too
        manyKeys + R"("k3":"again"})",               // ... among more keys than are compared in place
        manyKeys + R"("last":-0.0})",
        R"(18446744073709551615)", R"(-9223372036854775808)", R"(1e308)", R"(0.1)",
        R"("plain")", R"([])", R"({})", R"("")", R"([[],{},[{}]])",
        nested(pf::kMaxValueNesting, "[", "]"), nested(pf::kMaxValueNesting, "{\"a\":", "}"),
        nested(pf::kMaxValueNesting - 1, "[", "]", "[]"), nested(pf::kMaxValueNesting - 1, "{\"a\":", "}", "{}"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        auto value = pf::parsePlainJson(text);
        ASSERT_TRUE(value);
        for (const auto& document : readEachWay(text)) {
            ASSERT_TRUE(document);
            EXPECT_EQ(pf::jsonValue(document->root()), *value);
            EXPECT_EQ(document->describedLength(), pf::describedLength(*value));
            EXPECT_EQ(document->describedLength(), value->description().size());
            for (std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{30}, std::size_t{1} << 20})
                EXPECT_EQ(document->describedHead(limit), pf::describedHead(*value, limit)) << limit;
        }
    }
}

TEST(JsonDocument, RefusesWhatThePlainReadingRefuses) {
    const std::string texts[] = {
        "", "  ", R"({"a":})", R"({"a":1} // a comment)", R"({"a":1} trailing)", "{\"a\":\"\xff\"}",
        R"(123456789012345678901234567890)", nested(pf::kMaxValueNesting + 1, "[", "]"),
        nested(pf::kMaxValueNesting + 1, "{\"a\":", "}"),
        // An empty list or object one level too deep, which simdjson's own depth lets through.
        nested(pf::kMaxValueNesting, "[", "]", "[]"), nested(pf::kMaxValueNesting, "{\"a\":", "}", "{}"),
        nested(pf::kMaxValueNesting, "[", "]", "{}"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.substr(0, 80));
        EXPECT_FALSE(pf::parsePlainJson(text));
        for (const auto& document : readEachWay(text)) EXPECT_FALSE(document);
    }
    // An empty view with no buffer behind it, as an answer without a body gives.
    EXPECT_FALSE(pf::parsePlainJson(std::string_view()));
    EXPECT_FALSE(pf::JsonDocument::read(std::string_view()));
}

// A long answer's log line shows only the head: made of the first part of the tree, it is the
// whole description's head.
TEST(JsonDocument, TheHeadOfALongListComesFromItsFirstElements) {
    std::string text = "[";
    for (int i = 0; i < 5000; ++i) text += R"({"Id":)" + std::to_string(i) + R"(,"Name":"第)" + std::to_string(i) + R"(课"},)";
    text += "{}]";
    auto document = pf::JsonDocument::read(text);
    ASSERT_TRUE(document);
    const std::string whole = pf::parsePlainJson(text)->description();
    for (std::size_t limit : {100u, 4096u, 65537u}) {
        std::string head = document->describedHead(limit);
        ASSERT_GE(head.size(), limit);
        EXPECT_EQ(head, whole.substr(0, head.size()));
    }
    EXPECT_EQ(document->describedLength(), whole.size());
}

TEST(JsonDocument, ScalarsReadAsTheirValues) {
    auto document = pf::JsonDocument::read(R"([1, -2.5, "x", true, null, 18446744073709551615, [1], {"a":1}])");
    ASSERT_TRUE(document);
    simdjson::dom::array items;
    ASSERT_EQ(document->root().get(items), simdjson::SUCCESS);
    std::vector<pf::Value> scalars;
    for (pf::JsonNode item : items) scalars.push_back(pf::jsonScalar(item));
    EXPECT_EQ(scalars, (std::vector<pf::Value>{pf::Value(1), pf::Value(-2.5), pf::Value("x"), pf::Value(true), pf::Value(),
                                               pf::Value(18446744073709551615.0), pf::Value(), pf::Value()}));
}

// simdjson's count of a list's or an object's elements stops at 0xFFFFFF.
TEST(JsonDocument, CountsPastTheParsersSaturatedCount) {
    struct Counting {
        std::size_t at;
        Counting& operator++() { return ++at, *this; }
        bool operator!=(const Counting& other) const { return at != other.at; }
    };
    struct Saturating {
        std::size_t real;
        std::size_t size() const { return std::min<std::size_t>(real, 0xFFFFFF); }
        Counting begin() const { return {0}; }
        Counting end() const { return {real}; }
    };
    for (std::size_t real : {std::size_t{0}, std::size_t{3}, std::size_t{0xFFFFFE}, std::size_t{0xFFFFFF},
                             std::size_t{0xFFFFFF} + 5})
        EXPECT_EQ(pf::jsonCount(Saturating{real}), real);
}

}  // namespace
