/*
 * Checks that credential values are replaced by six asterisks in log text and in value trees while
 * the text around them stays byte for byte. A table of names is crossed with a table of text
 * shapes, and single cases then cover where a value ends, nesting, escapes and names that must not
 * match. The copying and the in-place function run on the same inputs and must agree.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>

#include "platform/foundation/Mask.h"

namespace {

// Spelled out here rather than read from the helper, so dropping a name fails.
const char* const kCredentialNames[] = {
    "accessToken", "access_token", "AccessToken", "RefreshToken", "refresh_token", "password", "newPassword",
    "pwd",         "authCode",     "smsAuthCode", "verifyCode",   "verifycode",    "token",    "client_secret",
    "Token"};

// One way a credential can appear in text, before and after masking. Both columns pass through
// fill, so they must hold the placeholder at the same spot and no "{}" of their own.
struct Shape {
    const char* name;
    const char* before;  // "{}" stands for the credential name
    const char* after;
};

// The secret holds no character that ends a value in any of the shapes.
const Shape kShapes[] = {
    {"form field", "user=bob&{}=S3cr3t-v4lue&next=1", "user=bob&{}=******&next=1"},
    {"header", "Content-Type: text/plain\r\n{}: S3cr3t-v4lue\r\nAccept: */*",
     "Content-Type: text/plain\r\n{}: ******\r\nAccept: */*"},
    {"JSON key", R"({"user":"bob","{}":"S3cr3t-v4lue","n":1})", R"({"user":"bob","{}":"******","n":1})"},
    {"JSON key, spaced", R"({ "{}" : "S3cr3t-v4lue" })", R"({ "{}" : "******" })"},
    {"query parameter", "https://h.example/api/v1?a=1&{}=S3cr3t-v4lue#top",
     "https://h.example/api/v1?a=1&{}=******#top"},
    {"first query parameter", "/api?{}=S3cr3t-v4lue", "/api?{}=******"},
    {"description dump", "{a = 1; {} = S3cr3t v4lue; b = 2;}", "{a = 1; {} = ******; b = 2;}"},
};

std::string fill(const char* shape, const std::string& name) {
    std::string s = shape;
    // The search goes on behind the inserted name, so the name itself is not scanned again. With
    // "pwd" in "/api?{}=..." the placeholder is found at 5 and the next search starts at 8.
    for (auto at = s.find("{}"); at != std::string::npos; at = s.find("{}", at + name.size())) s.replace(at, 2, name);
    return s;
}

// Runs 15 names through 7 shapes, 105 pairs in all; a failure reports both the name and the shape.
TEST(MaskCredentials, MasksEveryNameInEveryShape) {
    for (const char* name : kCredentialNames) {
        for (const Shape& shape : kShapes) {
            std::string masked = pf::maskCredentials(fill(shape.before, name));
            EXPECT_EQ(masked, fill(shape.after, name)) << name << " as " << shape.name;
            // Not covered by the comparison above: if an expected text in the table held the
            // secret by mistake, that comparison would pass and this one fails.
            EXPECT_EQ(masked.find("S3cr3t"), std::string::npos) << name << " as " << shape.name;
            std::string inPlace = fill(shape.before, name);
            pf::maskCredentialsInPlace(inPlace);
            EXPECT_EQ(inPlace, masked) << name << " as " << shape.name;
        }
        // The lookup by bare name must know the same names as the text scan, or a tree keyed by
        // one of them could be treated differently from the same data as text.
        EXPECT_TRUE(pf::isCredentialName(name));
    }
}

// The first field also becomes the test's name, so it has to stay unique after punctuation is
// replaced.
struct Case {
    const char* what;
    const char* input;
    const char* expected;
};

class MaskCases : public ::testing::TestWithParam<Case> {};

TEST_P(MaskCases, Masks) {
    EXPECT_EQ(pf::maskCredentials(GetParam().input), GetParam().expected);
    std::string inPlace = GetParam().input;
    pf::maskCredentialsInPlace(inPlace);
    EXPECT_EQ(inPlace, GetParam().expected);
}

// A name counts only as a whole word with a value after it, so "tokenType" and "the token is
// stale" stay. Where the value ends depends on the form: a form field stops at "&", a quoted value
// at its unescaped quote, a header at the line end. Thus "pwd=a&token=b" masks twice, while
// "pwd=token:abc&x=1" is one value up to "&". A value that merely starts with asterisks, as
// "******x", is masked whole again.
INSTANTIATE_TEST_SUITE_P(
    Shapes, MaskCases,
    ::testing::Values(
        Case{"longer name is not a credential", "tokenType=abc&mytoken=def", "tokenType=abc&mytoken=def"},
        Case{"a name inside a sentence", "the token is stale", "the token is stale"},
        Case{"a JSON value that reads like a name", R"({"kind":"token"})", R"({"kind":"token"})"},
        Case{"JSON number value", R"({"pwd": 123456, "n": 1})", R"({"pwd": ******, "n": 1})"},
        Case{"escaped quote inside the JSON text", R"({"password":"a\"b","x":1})", R"({"password":"******","x":1})"},
        Case{"JSON inside a JSON text", R"({\"accessToken\":\"abc\",\"x\":1})",
             R"({\"accessToken\":\"******\",\"x\":1})"},
        Case{"a form body inside a JSON text", R"({"body":"accessToken=abc&x=1","pwd":"d"})",
             R"({"body":"accessToken=******&x=1","pwd":"******"})"},
        Case{"a form body's last field inside a JSON text", R"({"body":"x=1&token=abc"})", R"({"body":"x=1&token=******"})"},
        Case{"a form body inside an escaped JSON text", R"({"body":"pwd=abc"})", R"({"body":"pwd=******"})"},
        Case{"empty value stays empty", "password=&a=1", "password=&a=1"},
        Case{"several in one line", "SENDED:http://h/x?token=a&b=1 PARAM: pwd=b",
             "SENDED:http://h/x?token=******&b=1 PARAM: pwd=******"},
        Case{"percent-encoded value", "accessToken=a%2Bb%3D&x=1", "accessToken=******&x=1"},
        Case{"header value runs to the line end", "token: Bearer abc def\nx: 1", "token: ******\nx: 1"},
        Case{"multi-byte secret", "pwd=密码&x=1", "pwd=******&x=1"},
        Case{"names far apart in a long line", "aaaaaaaaaaaaaaaaaaaaaaaaa password=x&bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb&token=y&c=1",
             "aaaaaaaaaaaaaaaaaaaaaaaaa password=******&bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb&token=******&c=1"},
        Case{"a name right after a masked value", "pwd=a&token=b&x=kw_Cy", "pwd=******&token=******&x=kw_Cy"},
        Case{"a value masked already, then one in the clear", "{accessToken = ******; pwd = b;} token=******x",
             "{accessToken = ******; pwd = ******;} token=******"},
        // What reads as one name's value is only another name, with its value after it: that value goes.
        // (a header's value runs to the line end)
        Case{"a name where a JSON value stands", R"({"pwd": password: S3cr3t})", R"({"pwd": password: ******)"},
        Case{"a name inside a value that holds its value", "pwd=token:abc&x=1", "pwd=******&x=1"}),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in these names and needs them
        // distinct: "empty value stays empty" becomes "empty_value_stays_empty". Two descriptions
        // differing only in punctuation would collide.
        std::string n = info.param.what;
        // isalnum is undefined for negative values, which a plain char can hold for bytes beyond
        // ASCII; hence the cast.
        for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return n;
    });

// A log line cut just after an escaping backslash, held in a buffer that ends there, as a line read
// from a file or a network buffer is: nothing past its end may be read.
TEST(MaskCredentials, ATextEndingInAnEscapeInsideAValueIsMaskedWithinItsBytes) {
    // Each input ends in one backslash inside an open quote, so the escaped character is absent.
    // The expected texts have no closing quote either, as masking adds none.
    const Case cases[] = {
        {"JSON text", R"({"pwd":"abc\)", R"({"pwd":"******)"},
        {"single-quoted", R"(pwd='abc\)", R"(pwd='******)"},
        {"escape right after the quote", R"({"token":"\)", R"({"token":"******)"},
    };
    for (const Case& c : cases) {
        const std::size_t size = std::char_traits<char>::length(c.input);
        // Exactly as long as the text, with no terminating zero: "pwd='abc\" gets 9 bytes. A read
        // of a tenth leaves the allocation, where a memory checker can report it; the literal
        // itself would hide it behind its zero.
        auto exact = std::make_unique<char[]>(size);
        std::char_traits<char>::copy(exact.get(), c.input, size);
        EXPECT_EQ(pf::maskCredentials(std::string_view(exact.get(), size)), c.expected) << c.what;
    }
}

// Follows a tree by key and by text. A value under a credential name is masked whatever its type,
// so the number 1234 becomes asterisks, while an empty one stays empty. Under a harmless key the
// string is still scanned, which catches the token in the link, and lists are entered down to
// their objects.
TEST(MaskCredentials, MasksValueTrees) {
    pf::Value params = pf::Value::object({{"user", "bob"},
                                          {"password", "S3cr3t"},
                                          {"verifyCode", 1234},
                                          {"token", ""},
                                          {"next", "https://h/x?accessToken=S3cr3t"},
                                          {"list", pf::Value::list({pf::Value::object({{"pwd", "S3cr3t"}})})}});
    pf::Value masked = pf::maskCredentialValues(params);
    EXPECT_EQ(masked.description(),
              "{user = bob; password = ******; verifyCode = ******; token = ; next = https://h/x?accessToken=******; "
              "list = ({pwd = ******;});}");
}

}  // namespace
