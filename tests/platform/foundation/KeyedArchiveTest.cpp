/*
 * Checks that pf::KeyedArchive and the value encoding beneath it give back what was written, and
 * give nothing for data they cannot read in full. Records take part through two functions:
 * encodeWithCoder writes the fields under their keys, and initWithCoder builds a record from them
 * or returns null to refuse. A refusal travels upwards, so one bad record makes a whole list fail.
 * Text that is not valid UTF-8 is repaired on writing but refused on reading.
 */
#include "platform/foundation/KeyedArchive.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/foundation/Utf8.h"

namespace {

using pf::Bytes;
using pf::KeyedArchive;
using pf::Value;

// A record shaped like the account client's token record.
struct TokenRecord {
    std::optional<std::string> accessToken;
    std::optional<std::string> refreshToken;
    std::int64_t expireIn = 0;
    double createTime = 0;
    bool valid = false;

    // An absent optional writes no key at all, so reading can tell it from an empty text. The
    // order of the calls is the order of the keys in the archive.
    void encodeWithCoder(KeyedArchive& out) const {
        out.encode("access_token", accessToken);
        out.encode("refresh_token", refreshToken);
        out.encode("expires_in", expireIn);
        out.encode("createTime", createTime);
        out.encode("valid", valid);
    }
    static std::shared_ptr<TokenRecord> initWithCoder(const KeyedArchive& in) {
        // integer() gives 0 where it finds no number, so a missing field has to be asked for by
        // name. This key marks the data as a token record; without it, null makes the caller's
        // unarchive fail.
        if (!in.contains("expires_in")) return nullptr;
        auto record = std::make_shared<TokenRecord>();
        record->accessToken = in.text("access_token");
        record->refreshToken = in.text("refresh_token");
        record->expireIn = in.integer("expires_in");
        record->createTime = in.number("createTime");
        record->valid = in.boolean("valid");
        return record;
    }
};

TEST(KeyedArchive, ARecordComesBackUnderItsExactKeys) {
    TokenRecord token{"tok-123", std::nullopt, 7200, 1489000000.5, true};
    const Bytes data = pf::archivedData(token);

    auto back = pf::unarchive<TokenRecord>(data);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->accessToken, "tok-123");
    EXPECT_FALSE(back->refreshToken) << "absent stays absent";
    EXPECT_EQ(back->expireIn, 7200);
    EXPECT_DOUBLE_EQ(back->createTime, 1489000000.5);
    EXPECT_TRUE(back->valid);

    auto fields = KeyedArchive::fromData(data);
    ASSERT_TRUE(fields);
    // "refresh_token" is not listed because it was absent; the others stand in the order in which
    // they were encoded.
    EXPECT_EQ(fields->fields().keys(), (std::vector<std::string>{"access_token", "expires_in", "createTime", "valid"}));
}

TEST(KeyedArchive, ListsOfRecordsRoundTripAndFailAsAWhole) {
    std::vector<std::shared_ptr<TokenRecord>> list{std::make_shared<TokenRecord>(TokenRecord{"a", {}, 1, 0, false}),
                                                   std::make_shared<TokenRecord>(TokenRecord{"b", {}, 2, 0, true})};
    auto back = pf::unarchiveList<TokenRecord>(pf::archivedList(list));
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), 2u);
    EXPECT_EQ((*back)[1]->accessToken, "b");

    // The first object has "expires_in" and decodes, the empty second one does not. Skipping it
    // would return a shorter list that looks complete.
    const Bytes mixed = pf::encodeArchivedValue(Value::list({Value::object({{"expires_in", 1}}), Value::object({})}));
    EXPECT_FALSE(pf::unarchiveList<TokenRecord>(mixed)) << "one record that does not decode spoils the list";
    // A single record is stored as an object, which is not taken for a list of one.
    EXPECT_FALSE(pf::unarchiveList<TokenRecord>(pf::archivedData(*list[0])));
}

TEST(KeyedArchive, EveryValueKindSurvivesExactly) {
    Value nested = Value::object({{"outer", Value::object({{"inner", Value::list({1, "x", Value()})}})}});
    const Value values[] = {Value(),
                            Value(false),
                            Value(true),
                            Value(0),
                            Value(-1),
                            Value(std::numeric_limits<std::int64_t>::min()),
                            Value(std::numeric_limits<std::int64_t>::max()),
                            Value(-0.125),
                            Value(1e300),
                            Value("培训 \x01 text"),
                            Value(""),
                            Value(pf::Date{-86400.5}),
                            Value(Bytes{0, 0, 255}),
                            Value(pf::ValueList{}),
                            nested};
    for (const Value& v : values) {
        auto back = pf::decodeArchivedValue(pf::encodeArchivedValue(v));
        ASSERT_TRUE(back) << v.description();
        EXPECT_EQ(*back, v) << v.description();
        // The kind is compared as well, so that a value coming back as another kind would be
        // noticed even if the two compared equal.
        EXPECT_EQ(back->kind(), v.kind()) << v.description();
    }
}

// Counts the innermost empty list as the first level, so a depth of 3 wraps twice and gives
// [[[]]].
Value nestedLists(std::size_t depth) {
    Value v = Value(pf::ValueList{});
    for (std::size_t i = 1; i < depth; ++i) {
        pf::ValueList around;
        // Moves the inner list into the next one; copying would duplicate the whole tree at each
        // level.
        around.push_back(std::move(v));
        v = Value(std::move(around));
    }
    return v;
}

TEST(KeyedArchive, WhateverIsWrittenReadsBack) {
    struct Case {
        const char* name;
        Value written;
        Value read;
    };
    const std::string replaced = "\xEF\xBF\xBD";  // U+FFFD
    // Repair can make keys collide: "a\xFF" and "a\xFE" both become "a" with U+FFFD. Writing both
    // would put one key twice into the data, which the decoder refuses, so one has to go. Among
    // repaired keys the first stays, with value 1; beside a key that was valid from the start, the
    // valid one wins even though it comes later, with value 2.
    const Case cases[] = {
        {"a lone invalid byte", Value("\xFF"), Value(replaced)},
        {"a cut sequence after valid text", Value("张\xE5\xBC"), Value(pf::sanitizeUtf8("张\xE5\xBC"))},
        {"an invalid key", Value::object({{"k\xFF", 1}}), Value::object({{"k" + replaced, 1}})},
        {"keys that read alike keep the first",
         Value::object({{"a\xFF", 1}, {"a\xFE", 2}, {"b", 3}}), Value::object({{"a" + replaced, 1}, {"b", 3}})},
        {"an invalid key beside the key it reads as", Value::object({{"a\xFF", 1}, {"a" + replaced, 2}}),
         Value::object({{"a" + replaced, 2}})},
        {"lists 70 deep", nestedLists(70), nestedLists(70)},
        {"lists as deep as any reader takes", nestedLists(pf::kMaxValueNesting),
         nestedLists(pf::kMaxValueNesting)},
    };
    for (const Case& c : cases) {
        auto back = pf::decodeArchivedValue(pf::encodeArchivedValue(c.written));
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(*back, c.read) << c.name;
    }
    // Encoding does not refuse the extra level; the refusal comes when it is read.
    EXPECT_FALSE(pf::decodeArchivedValue(pf::encodeArchivedValue(nestedLists(pf::kMaxValueNesting + 1))))
        << "deeper than any reader takes";
}

TEST(KeyedArchive, DataThatDoesNotDecodeGivesNothing) {
    const Bytes good = pf::encodeArchivedValue(Value::object({{"key", "value"}, {"n", 5}}));
    std::vector<Bytes> bad = {
        {},
        Bytes{'g', 'a', 'r', 'b', 'a', 'g', 'e'},
        Bytes{'P', 'F', 'K', 'A'},
        Bytes{'P', 'F', 'K', 'A', 2, 0},                      // a later version
        Bytes{'P', 'F', 'K', 'A', 1, 99},                     // unknown tag
        Bytes{'P', 'F', 'K', 'A', 1, 5, 10, 'a'},             // text shorter than its length
        Bytes{'P', 'F', 'K', 'A', 1, 5, 2, 0xC3, 0x28},       // invalid UTF-8
        Bytes{'P', 'F', 'K', 'A', 1, 8, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F},  // a count past the data
        Bytes{'P', 'F', 'K', 'A', 1, 9, 2, 1, 'a', 0, 1, 'a', 0},       // a key twice
    };
    // One byte after a complete value must spoil the data, so decoding has to end exactly at the
    // end of the input.
    Bytes trailing = good;
    trailing.push_back(0);
    bad.push_back(trailing);
    // Cuts the valid data at each length from 1 to one byte short of the whole, so no field may be
    // read past the end or pass for complete when it is not.
    for (std::size_t cut = 1; cut < good.size(); ++cut) bad.emplace_back(good.begin(), good.begin() + static_cast<long>(cut));
    Bytes deep{'P', 'F', 'K', 'A', 1};
    // Nests 100000 levels, so the decoder has to stop at its depth limit and not recurse until the
    // stack runs out.
    for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {8, 1});
    deep.push_back(0);
    bad.push_back(deep);

    for (const Bytes& data : bad) {
        EXPECT_FALSE(pf::decodeArchivedValue(data)) << data.size() << " bytes";
        EXPECT_FALSE(pf::unarchive<TokenRecord>(data));
    }
    // The number decodes well as a value, but a record needs keys, so fromData gives nothing.
    EXPECT_FALSE(KeyedArchive::fromData(pf::encodeArchivedValue(Value(3)))) << "a record is an object";
}

TEST(KeyedArchive, NestedRecordsReadBackAsArchives) {
    KeyedArchive user;
    user.encode("UserName", "alice");
    KeyedArchive outer;
    outer.encode("userObject", user);
    auto back = KeyedArchive::fromData(outer.data());
    ASSERT_TRUE(back);
    auto inner = back->archive("userObject");
    ASSERT_TRUE(inner);
    EXPECT_EQ(inner->text("UserName"), "alice");
    EXPECT_FALSE(back->archive("missing"));
    // Asking for a number where an archive is stored gives 0, the same as for a missing key.
    EXPECT_EQ(back->integer("userObject"), 0);
}

}  // namespace
