#include "platform/net/DownloadAnswer.h"

#include <cstdlib>

#include "platform/foundation/Text.h"
#include "platform/net/Download.h"

namespace pf::net {

namespace {

bool isWebPage(const Pairs& headers) {
    auto type = findHeader(headers, "Content-Type");
    return type && pf::toLower(*type).starts_with("text/html");
}

// The first byte of a "bytes A-B/N" range.
std::optional<std::int64_t> rangeStart(const std::optional<std::string>& range) {
    constexpr std::string_view unit = "bytes ";
    if (!range || !range->starts_with(unit)) return std::nullopt;
    auto dash = range->find('-', unit.size());
    if (dash == std::string::npos) return std::nullopt;
    return DownloadAnswer::number(range->substr(unit.size(), dash - unit.size()));
}

std::optional<std::int64_t> rangeTotal(const std::optional<std::string>& range) {
    if (!range || range->find('/') == std::string::npos) return std::nullopt;
    return DownloadAnswer::number(range->substr(range->find('/') + 1));
}

DownloadAnswer failing(DownloadAnswer answer, std::string error) {
    answer.verdict = DownloadAnswer::Verdict::Fail;
    answer.error = std::move(error);
    return answer;
}

// What was kept is no prefix of what the server now sends: it goes, and the file is asked for
// from its first byte, once.
DownloadAnswer startingOver(DownloadAnswer answer, bool fromZero, std::string error) {
    if (fromZero) return failing(std::move(answer), std::move(error));
    answer.verdict = DownloadAnswer::Verdict::StartOver;
    return answer;
}

// A 416 tells that the kept bytes reach the end: true only when the size it names is the kept one
// and the one known before.
DownloadAnswer pastTheEnd(DownloadAnswer answer, const DownloadRequest& request,
                          const std::optional<std::string>& range, std::int64_t kept, bool fromZero) {
    const bool whole = kept > 0 && range == "bytes */" + std::to_string(kept) &&
                       request.knownTotal.value_or(kept) == kept;
    if (whole) {
        answer.verdict = DownloadAnswer::Verdict::KeptIsWhole;
        answer.total = kept;
        return answer;
    }
    if (kept > 0) return startingOver(std::move(answer), fromZero, "HTTP status 416");
    return failing(std::move(answer), "HTTP status 416");
}

}  // namespace

std::optional<std::int64_t> DownloadAnswer::number(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    char* end = nullptr;
    long long n = std::strtoll(text->c_str(), &end, 10);
    if (end == text->c_str() || n < 0) return std::nullopt;
    return n;
}

DownloadAnswer DownloadAnswer::judge(const DownloadRequest& request, int status, const Pairs& headers,
                                     std::int64_t kept, bool fromZero) {
    DownloadAnswer answer;
    answer.length = number(findHeader(headers, "Content-Length"));
    const auto range = findHeader(headers, "Content-Range");
    if (status == 416) return pastTheEnd(std::move(answer), request, range, kept, fromZero);
    if (status < 200 || status > 299) return failing(std::move(answer), "HTTP status " + std::to_string(status));
    if (request.refusePages && isWebPage(headers))
        return failing(std::move(answer), "the server answered with a web page, not the file");
    if (status == 206) {
        // A partial answer without its range is taken as the file's start only when no range was asked.
        const std::optional<std::int64_t> start = range ? rangeStart(range) : (kept > 0 ? std::nullopt : std::optional<std::int64_t>(0));
        if (start != kept)
            return startingOver(std::move(answer), fromZero,
                                "the server sent the file from byte " + (start ? std::to_string(*start) : "?") +
                                    ", not from byte " + std::to_string(kept));
        answer.appends = kept > 0;
    }
    answer.verdict = Verdict::Body;
    if (status == 204) {  // no content: an empty file, whatever size it names
        answer.length.reset();
        return answer;
    }
    answer.total = rangeTotal(range);
    if (!answer.total && answer.length) answer.total = answer.appends ? kept + *answer.length : *answer.length;
    return answer;
}

std::string DownloadAnswer::excessError(std::int64_t length) {
    return "the server sent more than the " + std::to_string(length) + " bytes it announced";
}

std::optional<std::string> DownloadAnswer::sizeError(std::int64_t size, std::optional<std::int64_t> total) {
    if (!total || size == *total) return std::nullopt;
    return "the file has " + std::to_string(size) + " bytes, not the " + std::to_string(*total) + " the server named";
}

}  // namespace pf::net
