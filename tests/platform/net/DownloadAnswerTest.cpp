// What each final answer does to the kept file, the judgement the real and the scripted transfer
// share (the lying servers' table in the download tests runs it over real connections).
#include "platform/net/DownloadAnswer.h"

#include <gtest/gtest.h>

#include "platform/net/Download.h"

using namespace pf::net;

namespace {

using Verdict = DownloadAnswer::Verdict;

// Each row pairs one final answer with the state it meets: the bytes already kept, whether the
// transfer has already begun again from zero, and a total learnt earlier. The row's name goes into
// the trace, so a failed expectation says which row broke.
TEST(DownloadAnswerTest, VerdictTable) {
    struct Case {
        const char* name;
        int status;
        Pairs headers;
        // With 0 kept, a 206 without Content-Range is accepted as the whole body; with 40 kept the
        // same lack gives StartOver, because nothing shows where the bytes belong.
        std::int64_t kept;
        // Set when the transfer has already started over. A mismatch that would otherwise give
        // StartOver then gives Fail, so a server that keeps answering wrongly cannot cause an
        // endless loop.
        bool fromZero;
        // A 416 naming 40 with 40 kept means the file is whole, but not if 100 was known before:
        // that row starts over.
        std::optional<std::int64_t> knownTotal;
        bool refusePages;
        Verdict verdict;
        // True just for the range that begins at the kept size, 40; the other bodies replace what
        // was kept.
        bool appends;
        // For "bytes 40-99/100" this is the 100 after the slash, not the Content-Length of 60,
        // which counts the rest alone.
        std::optional<std::int64_t> total;
    };
    const Case cases[] = {
        {"whole file", 200, {{"Content-Length", "100"}}, 0, false, {}, true, Verdict::Body, false, 100},
        {"range ignored: the whole file again", 200, {{"Content-Length", "100"}}, 40, false, {}, true, Verdict::Body,
         false, 100},
        {"resume where the kept bytes end", 206, {{"Content-Range", "bytes 40-99/100"}, {"Content-Length", "60"}}, 40,
         false, {}, true, Verdict::Body, true, 100},
        {"resume from elsewhere", 206, {{"Content-Range", "bytes 0-99/100"}}, 40, false, {}, true, Verdict::StartOver,
         false, {}},
        {"a resume that names no range", 206, {{"Content-Length", "60"}}, 40, false, {}, true, Verdict::StartOver, false,
         {}},
        {"from elsewhere again after starting over", 206, {{"Content-Range", "bytes 40-99/100"}}, 0, true, {}, true,
         Verdict::Fail, false, {}},
        {"partial answer from the start", 206, {{"Content-Length", "100"}}, 0, false, {}, true, Verdict::Body, false,
         100},
        {"416 naming the kept size", 416, {{"Content-Range", "bytes */40"}}, 40, false, {}, true, Verdict::KeptIsWhole,
         false, 40},
        {"416 naming the kept size, another known before", 416, {{"Content-Range", "bytes */40"}}, 40, false, 100, true,
         Verdict::StartOver, false, {}},
        {"416 naming another size", 416, {{"Content-Range", "bytes */100"}}, 40, false, {}, true, Verdict::StartOver,
         false, {}},
        {"416 with nothing kept", 416, {{"Content-Range", "bytes */100"}}, 0, true, {}, true, Verdict::Fail, false, {}},
        {"error status", 503, {{"Content-Length", "20"}}, 40, false, {}, true, Verdict::Fail, false, {}},
        {"web page where the material is none", 200, {{"Content-Type", "Text/HTML; charset=utf-8"}}, 0, false, {}, true,
         Verdict::Fail, false, {}},
        {"web page that is the material", 200, {{"Content-Type", "text/html"}, {"Content-Length", "9"}}, 0, false, {},
         false, Verdict::Body, false, 9},
        {"no content, whatever length", 204, {{"Content-Length", "37"}, {"Content-Range", "bytes 10-36/37"}}, 10, false,
         {}, true, Verdict::Body, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DownloadRequest request;
        request.knownTotal = c.knownTotal;
        request.refusePages = c.refusePages;
        const DownloadAnswer answer = DownloadAnswer::judge(request, c.status, c.headers, c.kept, c.fromZero);
        EXPECT_EQ(answer.verdict, c.verdict);
        EXPECT_EQ(answer.appends, c.appends);
        // For StartOver and Fail the total is not compared, since no file comes out of such an
        // answer.
        if (c.verdict == Verdict::Body || c.verdict == Verdict::KeptIsWhole) {
            EXPECT_EQ(answer.total, c.total);
        }
        // An error text goes with Fail and with no other verdict; StartOver is not reported as an
        // error.
        EXPECT_EQ(answer.error.empty(), c.verdict != Verdict::Fail) << answer.error;
    }
}

// The first argument is the size the file has, the second the size the server named. An empty
// result means no objection; 60 against 100 yields the text that tells both numbers.
TEST(DownloadAnswerTest, AFileOfAnotherSizeThanNamedIsNoFile) {
    EXPECT_EQ(DownloadAnswer::sizeError(100, 100), std::nullopt);
    EXPECT_EQ(DownloadAnswer::sizeError(100, std::nullopt), std::nullopt) << "nothing named, nothing to hold it to";
    EXPECT_EQ(DownloadAnswer::sizeError(60, 100), "the file has 60 bytes, not the 100 the server named");
}

}  // namespace
