#pragma once
// Server time, independent of the device clock the user may change: the server time of the last
// answer (`svrDate`), the device time at which it was handled (`cliDate`) and the run loop's
// monotonic clock at that moment (`cliLoopTime`). The current server time is the server's time
// plus what the loop clock has run since, so moving the device clock changes nothing. Never stored.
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
    std::optional<double> cliLoopTime;

    // Notes an answer's server time, with the device and loop clocks as they are now.
    void takeServerTime(pf::Date server);

    // Made once, on first use.
    static std::shared_ptr<timeInfo> sharedInstance();
    // Empties the shared pair, as a new launch does (tests only).
    static void resetForTests();

    // Device time before any answer (with a debug line each time).
    pf::Date serverRealTime() const;
    std::string serverRealTimeWithFormat(std::string_view format) const;
    // For a pair without a loop reading: the device time now minus the whole seconds that `cli`
    // is ahead of `svr`.
    static pf::Date getRealServerTime(pf::Date svr, pf::Date cli);
};
PF_REGISTER_CLASS(timeInfo)
