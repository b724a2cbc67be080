#include "app/service/log/ZtLogPrint.h"

#include "platform/foundation/Log.h"
#include "platform/foundation/Singleton.h"

void ZtLogWriteLine(const std::string& body) { pf::DebugSink::writeTimedLine(body); }

bool ZtLogIsWriting() { return pf::DebugSink::isWriting(); }

ZtLog& ZtLog::sharedInstance() {
    return *pf::sharedSingleton<ZtLog>([] { return new ZtLog(); });
}
