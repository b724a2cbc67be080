/*
 * Checks pf::format, which fills printf-like patterns, with "%@" added for texts and values, from
 * typed arguments. One table covers the conversions, and the tests after it cover the argument
 * list form, arguments made of temporaries, and patterns that do not match their arguments. A
 * mismatch gives a defined text instead of the undefined behaviour of printf.
 */
#include <gtest/gtest.h>

#include "platform/foundation/Format.h"

namespace {

using pf::Value;

TEST(Format, EachConversion) {
    // `fmt` is just the label shown on failure; `actual` is already formatted when the table is
    // built.
    struct Row {
        const char* fmt;
        std::string actual;
        const char* expected;
    };
    const Row rows[] = {
        {"%d", pf::format("%d", 42), "42"},
        {"%d negative", pf::format("%d", -7), "-7"},
        {"%ld", pf::format("%ld", 1234567890123L), "1234567890123"},
        {"%lu", pf::format("%lu", 4000000000UL), "4000000000"},
        {"%lld", pf::format("%lld", -9000000000LL), "-9000000000"},
        {"%u", pf::format("%u", 7U), "7"},
        {"%+d", pf::format("%+d", 5), "+5"},
        {"%+d negative", pf::format("%+d", -5), "-5"},
        {"%02d", pf::format("%02d", 7), "07"},
        {"%02d wide", pf::format("%02d", 123), "123"},
        {"%0.2d", pf::format("%0.2d", 5), "05"},
        {"%0.2d wide", pf::format("%0.2d", 59), "59"},
        {"%f", pf::format("%f", 1.5), "1.500000"},
        {"%.0f", pf::format("%.0f", 2.4), "2"},
        {"%.1f", pf::format("%.1f", 3.14159), "3.1"},
        {"%0.2f", pf::format("%0.2f", 2.3456), "2.35"},
        {"%.2f", pf::format("%.2f", 0.1), "0.10"},
        {"%0.0f", pf::format("%0.0f", 7.8), "8"},
        {"%%", pf::format("100%%"), "100%"},
        {"%@ text", pf::format("<%@>", "请输入"), "<请输入>"},
        {"%@ std::string", pf::format("%@", std::string("abc")), "abc"},
        {"%@ integer value", pf::format("%@", Value(12)), "12"},
        {"%@ double value", pf::format("%@", Value(0.5)), "0.5"},
        {"%@ list", pf::format("%@", Value::list({1, "a"})), "(1, a)"},
        {"%@ object", pf::format("%@", Value::object({{"k", 1}})), "{k = 1;}"},
        {"%@ absent", pf::format("%@", std::optional<Value>()), "(null)"},
        {"%@ null pointer text", pf::format("%@", static_cast<const char*>(nullptr)), "(null)"},
        {"%s", pf::format("%s", "plain"), "plain"},
        {"%d of a double cuts", pf::format("%d", 9.99), "9"},
        {"%f of an integer", pf::format("%.1f", 3), "3.0"},
        {"%d of a text", pf::format("%d", Value("  42abc")), "42"},
        {"%x", pf::format("%x", 255), "ff"},
        {"%c", pf::format("%c", 'A'), "A"},
        {"width counts UTF-16 units", pf::format("%4@|", "请输"), "  请输|"},
    };
    for (const Row& r : rows) EXPECT_EQ(r.actual, r.expected) << r.fmt;
}

TEST(Format, InitializerListForm) {
    EXPECT_EQ(pf::format("[%@ %d]\t%@ ", {"File.mm", 12, "SENDED:http://h/x"}), "[File.mm 12]\tSENDED:http://h/x ");
    EXPECT_EQ(pf::format("%lu %@ %lu", {1UL, "of", 5UL}), "1 of 5");
}

// Arguments borrow what their callers hold; one made of a temporary keeps it.
TEST(Format, ArgumentsMadeOfTemporariesKeepThem) {
    // The temporary string ends with this statement, so the argument must hold its own copy. Forty
    // characters exceed the usual small-string buffer, which makes a dangling reference likelier
    // to show.
    const pf::FormatArg text = std::string(40, 'x');
    const pf::FormatArg list = pf::Value::list({1, "a"});
    const pf::FormatArg absent = std::optional<pf::Value>();
    EXPECT_EQ(pf::format("%@ %@ %@ %d", {text, list, absent, pf::FormatArg(std::string("12"))}),
              std::string(40, 'x') + " (1, a) (null) 12");
}

TEST(Format, MissingAndUnknown) {
    // A conversion without an argument prints as absent or zero.
    EXPECT_EQ(pf::format("%@ %d %.1f"), "(null) 0 0.0");
    EXPECT_EQ(pf::format("50%"), "50%");
    // An unknown conversion is copied as it stands and uses up no argument, so the 3 is left for
    // "%d".
    EXPECT_EQ(pf::format("%k %d", 3), "%k 3");
    // A width this large is refused in the same way: "%d" gets the 1, and the 2 stays unused.
    EXPECT_EQ(pf::format("%99999999d|%d", 1, 2), "%99999999d|1");
    // Arguments are only substituted, never read again as a pattern.
    EXPECT_EQ(pf::format("%@", "a%20b%d"), "a%20b%d");
}

}  // namespace
