#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"

using namespace pf::net;

namespace {

TEST(Encoding, PercentEncodesEverythingButUnreserved) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"+/=&?#%", "%2B%2F%3D%26%3F%23%25"},
        {"中", "%E4%B8%AD"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(percentEncode(c.in), c.out) << c.in;
        EXPECT_EQ(percentDecode(c.out), c.in) << c.out;
    }
    EXPECT_EQ(percentDecode("a+b"), "a b");
    EXPECT_EQ(percentDecode("a+b", false), "a+b");
    EXPECT_EQ(percentDecode("100%"), "100%");
    EXPECT_EQ(percentDecode("%zz%4"), "%zz%4");
}

TEST(Encoding, FormRoundTripKeepsOrderDuplicatesAndEmptyValues) {
    Pairs fields{{"b", "2"}, {"a", "x&y=z"}, {"b", ""}, {"名", "值 +"}};
    EXPECT_EQ(formDecode(formEncode(fields)), fields);
    EXPECT_EQ(formDecode("a&&b=1"), (Pairs{{"a", ""}, {"b", "1"}}));
}

TEST(Encoding, AppendQueryUsesQuestionMarkThenAmpersand) {
    EXPECT_EQ(appendQuery("http://h/p", {{"a", "1"}, {"b", "2"}}), "http://h/p?a=1&b=2");
    EXPECT_EQ(appendQuery("http://h/p?x=0", {{"a", "1"}}), "http://h/p?x=0&a=1");
    EXPECT_EQ(appendQuery("http://h/p#top", {{"a", "1"}}), "http://h/p?a=1#top");
    EXPECT_EQ(appendQuery("http://h/p", {}), "http://h/p");
}

TEST(Encoding, ParseUrlSplitsHostPathAndDecodedQuery) {
    UrlParts p = parseUrl("https://example.org:8443/v1/a%20b?accessToken=t%2B1&x#frag");
    EXPECT_EQ(p.scheme, "https");
    EXPECT_EQ(p.host, "example.org:8443");
    EXPECT_EQ(p.path, "/v1/a%20b");
    EXPECT_EQ(p.query, (Pairs{{"accessToken", "t+1"}, {"x", ""}}));
    EXPECT_EQ(parseUrl("http://h").path, "/");
    EXPECT_EQ(parseUrl("http://h?q=1").path, "/");
    EXPECT_EQ(normalisePath("v1/x"), "/v1/x");
}

TEST(Encoding, LaterHeaderReplacesEarlierWhateverTheCase) {
    HttpRequest r;
    r.setHeader("Content-Type", "text/plain");
    r.setHeader("content-type", "application/json;encoding=utf-8");
    ASSERT_EQ(r.headers.size(), 1u);
    EXPECT_EQ(r.header("CONTENT-TYPE"), "application/json;encoding=utf-8");
    EXPECT_FALSE(r.header("Accept"));
}

}  // namespace
