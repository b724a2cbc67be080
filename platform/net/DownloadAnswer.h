#pragma once
// What one final answer to a file transfer means for the file kept in its temporary path, judged
// alike by the real transfer and the scripted one, so that nothing but the file is ever kept:
// - the body is the file's: appended to what was kept (a 206 that starts where the kept bytes
//   end), or the whole file (any other success);
// - the file starts over from zero: a 206 that starts elsewhere than asked, or a 416 although the
//   kept file is not whole; only once, the request from zero fails on such an answer;
// - the kept file is already whole: a 416 naming the kept size, which is the size known before;
// - the answer fails: any status outside 200-299, or a web page where the material is none.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/net/HttpClient.h"

namespace pf::net {

struct DownloadRequest;

struct DownloadAnswer {
    enum class Verdict { Body, StartOver, KeptIsWhole, Fail };

    Verdict verdict = Verdict::Fail;
    bool appends = false;                // the body continues the kept bytes
    std::optional<std::int64_t> length;  // "Content-Length"
    std::optional<std::int64_t> total;   // the whole file's size the answer names
    std::string error;                   // why it fails

    // `kept`: the bytes in the temporary file when the request went out; `fromZero`: the request
    // is already the one that started the file over.
    static DownloadAnswer judge(const DownloadRequest& request, int status, const Pairs& headers, std::int64_t kept,
                                bool fromZero);

    // The error of a body longer than its "Content-Length": the server said one thing and sent
    // another, so none of it is the file.
    static std::string excessError(std::int64_t length);
    // After the last byte: the error when the file is not of the size the answer named.
    static std::optional<std::string> sizeError(std::int64_t size, std::optional<std::int64_t> total);

    // A header's non-negative decimal number.
    static std::optional<std::int64_t> number(const std::optional<std::string>& text);
};

}  // namespace pf::net
