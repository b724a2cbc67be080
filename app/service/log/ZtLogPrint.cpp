#include "app/service/log/ZtLogPrint.h"

#include <charconv>
#include <cstring>

#include "platform/foundation/Log.h"
#include "platform/foundation/Singleton.h"

void ZtLogWriteLine(const std::string& body) { pf::DebugSink::writeTimedLine(body); }

namespace {

// "[file line]\t": every line of a request's trace has one, so it is put together directly.
std::string placeOf(const char* file, int line) {
    char number[16];
    auto end = std::to_chars(number, number + sizeof number, line).ptr;
    std::string place;
    place.reserve(std::strlen(file) + static_cast<std::size_t>(end - number) + 3);
    place.append(1, '[').append(file).append(1, ' ').append(number, end).append("]\t");
    return place;
}

}  // namespace

void ZtLogWriteMessage(const char* file, int line, std::string_view message) {
    pf::DebugSink::writeTimedLine(placeOf(file, line), message, " ");
}

void ZtLogWriteMessage(const char* file, int line, std::string_view head, std::size_t leftOut) {
    pf::DebugSink::writeTimedLine(placeOf(file, line), head, leftOut, " ");
}

bool ZtLogIsWriting() { return pf::DebugSink::isWriting(); }

ZtLog& ZtLog::sharedInstance() {
    return *pf::sharedSingleton<ZtLog>([] { return new ZtLog(); });
}
