#include "app/service/log/ZtLogPrint.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/foundation/Log.h"
#include "platform/foundation/Singleton.h"

void ZtLogWriteLine(const std::string& body) { pf::DebugSink::writeTimedLine(body); }

namespace {

// Room for "[file line]\t" with any file name: a path's last part holds at most 255 bytes.
constexpr std::size_t kPlaceBytes = 255 + 16 + 4;

// "[file line]\t": every line of a request's trace has one, so it is put together in place.
std::string_view placeOf(const char* file, int line, char (&out)[kPlaceBytes]) {
    char number[16];
    auto numberEnd = std::to_chars(number, number + sizeof number, line).ptr;
    const auto numberLength = static_cast<std::size_t>(numberEnd - number);
    const std::size_t name = std::min(std::strlen(file), sizeof out - numberLength - 4);
    char* p = out;
    *p++ = '[';
    p = std::copy_n(file, name, p);
    *p++ = ' ';
    p = std::copy_n(number, numberLength, p);
    *p++ = ']';
    *p++ = '\t';
    return {out, static_cast<std::size_t>(p - out)};
}

}  // namespace

void ZtLogWriteMessage(const char* file, int line, std::string_view message) {
    char place[kPlaceBytes];
    pf::DebugSink::writeTimedLine(placeOf(file, line, place), message, " ");
}

void ZtLogWriteMessage(const char* file, int line, std::string_view head, std::size_t leftOut) {
    char place[kPlaceBytes];
    pf::DebugSink::writeTimedLine(placeOf(file, line, place), head, leftOut, " ");
}

void ZtLogWriteMessageLater(const char* file, int line, std::function<pf::LineBody()> make) {
    char place[kPlaceBytes];
    pf::DebugSink::writeTimedLineLater(placeOf(file, line, place), std::move(make), " ");
}

bool ZtLogIsWriting() { return pf::DebugSink::isWriting(); }

ZtLog& ZtLog::sharedInstance() {
    return *pf::sharedSingleton<ZtLog>([] { return new ZtLog(); });
}
