/*
 * Exercises the URL helpers on literal strings, comparing exact results with no network and no
 * state carried between tests. Percent coding comes first, since the query readers and writers are
 * expected to agree with it; later tests cover joining queries to URLs, splitting a URL into
 * parts, and reading or replacing single parameters. Two choices run through the expectations:
 * whether a plus means a space, and whether a part is handed on encoded or decoded. Query pairs
 * are compared as ordered lists, so order and repeated names count.
 */
#include "platform/foundation/Url.h"

#include <gtest/gtest.h>

namespace {

using pf::PlusSign;
using pf::QueryPairs;

// The two readings of "+" that the HTTP clients (form bodies, "+" is a space) and the app's URL
// helpers (a "+" stays) have always had, side by side.
TEST(Url, PlusSignIsReadAsTheCallerSays) {
    // A broken escape is no error: "%2", "%zz" and a lone "%" come back as they stand, while a
    // plus beside them is still read as asked. "x%2By" gives "x+y" in both readings, so an escaped
    // plus must not be turned into a space after decoding.
    struct Case {
        const char* encoded;
        const char* literal;
        const char* space;
    } cases[] = {
        {"a+b", "a+b", "a b"},
        {"a+b%2", "a+b%2", "a b%2"},
        {"a+b%zz", "a+b%zz", "a b%zz"},
        {"a%20b+c", "a b+c", "a b c"},
        {"x%2By", "x+y", "x+y"},
        {"100%", "100%", "100%"},
        {"%zz%4", "%zz%4", "%zz%4"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf::percentDecode(c.encoded, PlusSign::Literal), c.literal) << c.encoded;
        EXPECT_EQ(pf::percentDecode(c.encoded, PlusSign::Space), c.space) << c.encoded;
        // The same text goes through the query readers as the value of "k", so they must treat
        // plus signs and broken escapes as percentDecode does.
        const std::string query = std::string("k=") + c.encoded;
        EXPECT_EQ(pf::queryParameters("http://h/p?" + query, PlusSign::Literal), (QueryPairs{{"k", c.literal}}));
        EXPECT_EQ(pf::formDecode(query, PlusSign::Space), (QueryPairs{{"k", c.space}}));
    }
}

TEST(Url, PercentEncodesEverythingButUnreserved) {
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a b", "a%20b"},
        {"+/=&?#%", "%2B%2F%3D%26%3F%23%25"},
        {"中", "%E4%B8%AD"},
        {"", ""},
        {"+", "%2B"},
        {"/", "%2F"},
        {"=", "%3D"},
        {"&", "%26"},
        {"#", "%23"},
        {"a b?c:d@e", "a%20b%3Fc%3Ad%40e"},
        {"中文", "%E4%B8%AD%E6%96%87"},
        {"Az09-._~", "Az09-._~"},
        {"x+y/z==", "x%2By%2Fz%3D%3D"},  // a Base64 token survives a query
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pf::percentEncode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(pf::percentDecode(c.encoded, PlusSign::Literal), c.plain) << c.encoded;
        EXPECT_EQ(pf::percentDecode(c.encoded, PlusSign::Space), c.plain) << c.encoded;
    }
    // The second argument names extra characters to leave alone: "/", "?" and "=" stay, while the
    // space and the Chinese character are still encoded.
    EXPECT_EQ(pf::percentEncode("a b/c?d=中", "/?="), "a%20b/c?d=%E4%B8%AD");
}

TEST(Url, FormRoundTripKeepsOrderDuplicatesAndEmptyValues) {
    QueryPairs fields{{"b", "2"}, {"a", "x&y=z"}, {"b", ""}, {"名", "值 +"}};
    // Lossless because the encoder writes a space as "%20" and a plus as "%2B"; no bare "+" is
    // left for the decoder to turn into a space.
    EXPECT_EQ(pf::formDecode(pf::formEncode(fields), PlusSign::Space), fields);
    // A name without "=" has an empty value, and the empty piece between the two ampersands gives
    // no pair.
    EXPECT_EQ(pf::formDecode("a&&b=1", PlusSign::Space), (QueryPairs{{"a", ""}, {"b", "1"}}));
    EXPECT_EQ(pf::formEncode({{"q", "a&b"}, {"名", "值 1"}}), "q=a%26b&%E5%90%8D=%E5%80%BC%201");
}

TEST(Url, AppendQueryUsesQuestionMarkThenAmpersand) {
    EXPECT_EQ(pf::appendQuery("http://h/p", {{"a", "1"}, {"b", "2"}}), "http://h/p?a=1&b=2");
    EXPECT_EQ(pf::appendQuery("http://h/p?x=0", {{"a", "1"}}), "http://h/p?x=0&a=1");
    // The query goes in before the fragment; placed after "#top" it would become part of the
    // fragment.
    EXPECT_EQ(pf::appendQuery("http://h/p#top", {{"a", "1"}}), "http://h/p?a=1#top");
    EXPECT_EQ(pf::appendQuery("http://h/p", {}), "http://h/p");
}

TEST(Url, ParseUrlSplitsEveryPart) {
    // The user part shows up in neither host nor authority, and the query is kept encoded so that
    // an escaped "&" can't be mistaken for a separator.
    auto url = pf::parseUrl("https://user@api.example.com:8443/v1/list?a=1&b=%E4%B8%AD#top");
    ASSERT_TRUE(url);
    EXPECT_EQ(url->scheme, "https");
    EXPECT_EQ(url->host, "api.example.com");
    EXPECT_EQ(url->port, 8443);
    EXPECT_EQ(url->authority(), "api.example.com:8443");
    EXPECT_EQ(url->path, "/v1/list");
    EXPECT_EQ(url->query, "a=1&b=%E4%B8%AD");
    EXPECT_EQ(url->fragment, "top");
    auto bare = pf::parseUrl("http://example.com");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->host, "example.com");
    EXPECT_EQ(bare->authority(), "example.com");
    EXPECT_EQ(bare->path, "");
    EXPECT_FALSE(bare->port);
    EXPECT_FALSE(pf::parseUrl("/relative/path"));
    // Without "//" there is no host, and what follows the scheme is the path.
    EXPECT_EQ(pf::parseUrl("tel:10086")->path, "10086");
}

TEST(Url, RequestTargetGivesNormalisedPathAndDecodedQuery) {
    EXPECT_EQ(pf::parseUrl("https://example.org:8443/v1/a%20b?accessToken=t%2B1&x#frag")->authority(),
              "example.org:8443");
    pf::RequestTarget t = pf::requestTarget("https://example.org:8443/v1/a%20b?accessToken=t%2B1&x#frag");
    // The path keeps its "%20" although the query values are decoded.
    EXPECT_EQ(t.path, "/v1/a%20b");
    EXPECT_EQ(t.query, (QueryPairs{{"accessToken", "t+1"}, {"x", ""}}));
    EXPECT_EQ(pf::requestTarget("http://h").path, "/");
    EXPECT_EQ(pf::requestTarget("http://h?q=1").path, "/");
    // Text without a scheme is taken as a path, gains its leading slash and loses query and
    // fragment.
    EXPECT_EQ(pf::requestTarget("v1/x?q=a+b#f").path, "/v1/x");
    EXPECT_EQ(pf::requestTarget("v1/x?q=a+b#f").query, (QueryPairs{{"q", "a b"}}));
    EXPECT_EQ(pf::normalisePath("v1/x"), "/v1/x");
}

TEST(Url, QueryParametersAreReadAndReplaced) {
    EXPECT_EQ(pf::queryParameters("http://h/p?q=a%26b&flag&x=#f", PlusSign::Literal),
              (QueryPairs{{"q", "a&b"}, {"flag", ""}, {"x", ""}}));
    // The new value is encoded on the way in, "n+w" becoming "n%2Bw". An existing parameter is
    // replaced where it stands, a missing one is added at the end, and repeats collapse:
    // "token=1&token=2" leaves a single token.
    struct Case {
        const char* url;
        const char* expected;
    } cases[] = {
        {"http://h/p?a=1&token=old&b=2#frag", "http://h/p?a=1&token=n%2Bw&b=2#frag"},
        {"http://h/p", "http://h/p?token=n%2Bw"},
        {"http://h/p?a=1", "http://h/p?a=1&token=n%2Bw"},
        {"http://h/p?token=1&token=2", "http://h/p?token=n%2Bw"},
    };
    for (const Case& c : cases) EXPECT_EQ(pf::replacingQueryParameter(c.url, "token", "n+w"), c.expected) << c.url;
}

}  // namespace
