#pragma once
// The debug log routine: one line on standard error per call, "HH:mm:ss.SSS " in local time, then
// the formatted body, then a newline. Credentials are masked on the way to the sink.
//
// Every call site uses the fixed form through ZTLOG, which formats its own message first:
//   ZTLOG("SENDED:%@", url);   ->   "13:10:09.007 [ZTApiRoutine.cpp 51]\tSENDED:http://... "
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/foundation/Format.h"
#include "platform/foundation/Log.h"

// Writes the local time and the body, byte for byte, and a newline.
void ZtLogWriteLine(const std::string& body);

// `level` is not read. An absent format writes nothing. Always 0.
template <typename... Args>
int ZtLogPrint(int /*level*/, const char* format, const Args&... args) {
    if (!format) return 0;
    ZtLogWriteLine(pf::format(format, args...));
    return 0;
}

// The bare file name of a compile-time source path.
constexpr const char* ZtLogFileName(const char* path) {
    const char* name = path;
    for (const char* p = path; *p; ++p)
        if (*p == '/') name = p + 1;
    return name;
}

// Whether a line would be written at all (the arguments of ZTLOG are not even built otherwise).
bool ZtLogIsWriting();

// Writes the line ZtLogPrint(1, "[%@ %d]\t%@ ", file, line, message) writes, without copying the
// message into a second text first.
void ZtLogWriteMessage(const char* file, int line, std::string_view message);
// The same line for a message of which only `head` is at hand and `leftOut` more bytes follow
// (see pf::DebugSink: the head must reach past what a line holds).
void ZtLogWriteMessage(const char* file, int line, std::string_view head, std::size_t leftOut);
// The same line for a message that `make` gives, made on the log's own thread (see
// pf::DebugSink::writeTimedLineLater): the lines written after it still come after it.
void ZtLogWriteMessageLater(const char* file, int line, std::function<pf::LineBody()> make);

// A message is formatted before it reaches the line format, so a "%" inside it is written as is.
#define ZTLOG(...) \
    (ZtLogIsWriting() ? (ZtLogWriteMessage(ZtLogFileName(__FILE__), __LINE__, pf::format(__VA_ARGS__)), 0) : 0)
// ZTLOG("%@", text) for a finished text, which goes in as it is.
#define ZTLOG_TEXT(text) (ZtLogIsWriting() ? (ZtLogWriteMessage(ZtLogFileName(__FILE__), __LINE__, (text)), 0) : 0)
// ZTLOG_TEXT of a text known by its head and the count of the bytes after it.
#define ZTLOG_TEXT_HEAD(head, leftOut) \
    (ZtLogIsWriting() ? (ZtLogWriteMessage(ZtLogFileName(__FILE__), __LINE__, (head), (leftOut)), 0) : 0)
// ZTLOG_TEXT_HEAD of a message that takes long to make: `make` gives it on the log's own thread.
#define ZTLOG_TEXT_LATER(...) \
    (ZtLogIsWriting() ? (ZtLogWriteMessageLater(ZtLogFileName(__FILE__), __LINE__, (__VA_ARGS__)), 0) : 0)

// The one shared instance; nothing is wired to it.
class ZtLog {
public:
    static ZtLog& sharedInstance();

private:
    ZtLog() = default;
};
