#include "app/service/log/ZtLogPrint.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Singleton.h"

void ZtLogWriteLine(const std::string& body) { pf::DebugSink::writeTimedLine(body); }

void ZtLogWriteMessage(const char* file, int line, std::string_view message) {
    pf::DebugSink::writeTimedLine(pf::format("[%@ %d]\t", file, line), message, " ");
}

void ZtLogWriteMessage(const char* file, int line, std::string_view head, std::size_t leftOut) {
    pf::DebugSink::writeTimedLine(pf::format("[%@ %d]\t", file, line), head, leftOut, " ");
}

bool ZtLogIsWriting() { return pf::DebugSink::isWriting(); }

ZtLog& ZtLog::sharedInstance() {
    return *pf::sharedSingleton<ZtLog>([] { return new ZtLog(); });
}
