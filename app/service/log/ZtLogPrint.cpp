#include "app/service/log/ZtLogPrint.h"

#include "platform/foundation/Log.h"

void ZtLogWriteLine(const std::string& body) { pf::DebugSink::writeTimedLine(body); }

ZtLog& ZtLog::sharedInstance() {
    static ZtLog instance;
    return instance;
}
