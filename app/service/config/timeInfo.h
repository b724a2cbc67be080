#pragma once
// Server time, independent of the device clock the user may change: the server time of the last
// answer (`svrDate`) and the device time at which it was handled (`cliDate`). The current server
// time is the device time now, moved by the whole seconds between the two. Never stored.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/framework/ActiveObject.h"

class timeInfo : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(timeInfo, pf::fw::ActiveObject)
public:
    // The server's "Now": "/Date(<milliseconds><zone>)/".
    std::optional<std::string> Now;
    PF_FIELDS(Now)
    // Not mapped from answers: the shared instance's pair, absent until the first answer.
    std::optional<pf::Date> svrDate;
    std::optional<pf::Date> cliDate;

    // Made once, on first use.
    static std::shared_ptr<timeInfo> sharedInstance();
    // Empties the shared pair, as a new launch does (tests only).
    static void resetForTests();

    // Device time before any answer (with a debug line each time).
    pf::Date serverRealTime() const;
    std::string serverRealTimeWithFormat(std::string_view format) const;
    // The device time now minus the whole seconds that `cli` is ahead of `svr`.
    static pf::Date getRealServerTime(pf::Date svr, pf::Date cli);
};
PF_REGISTER_CLASS(timeInfo)
