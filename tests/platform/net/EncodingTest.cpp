/*
 * Checks that setting a header again under a differently cased name replaces the first value, and
 * that an unset header gives no value.
 */
#include <gtest/gtest.h>

#include "platform/net/HttpClient.h"

using namespace pf::net;

namespace {

TEST(Encoding, LaterHeaderReplacesEarlierWhateverTheCase) {
    HttpRequest r;
    r.setHeader("Content-Type", "text/plain");
    r.setHeader("content-type", "application/json;encoding=utf-8");
    ASSERT_EQ(r.headers.size(), 1u);
    EXPECT_EQ(r.header("CONTENT-TYPE"), "application/json;encoding=utf-8");
    EXPECT_FALSE(r.header("Accept"));
}

}  // namespace
