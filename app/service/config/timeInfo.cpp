/*
 * Works out the current server time from one noted answer. takeServerTime notes the server date
 * with both local clocks, and serverRealTime adds the loop time elapsed since. Without a server
 * date it falls back to the device time.
 */
#include "app/service/config/timeInfo.h"

#include <cmath>

#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Singleton.h"

std::shared_ptr<timeInfo> timeInfo::sharedInstance() {
    return pf::sharedSingleton<timeInfo>([] { return std::make_shared<timeInfo>(); });
}

void timeInfo::resetForTests() {
    auto shared = sharedInstance();
    shared->Now.reset();
    shared->svrDate.reset();
    shared->cliDate.reset();
    shared->cliLoopTime.reset();
}

void timeInfo::takeServerTime(pf::Date server) {
    svrDate = server;
    cliDate = pf::currentDate();
    cliLoopTime = pf::RunLoop::main().now();
}

pf::Date timeInfo::getRealServerTime(pf::Date svr, pf::Date cli) {
    // Whole seconds, the fraction dropped: 99.7 s counts as 99.
    double difference = std::trunc(cli.seconds - svr.seconds);
    // With svr 1000 and cli 1099.7 the difference is 99, so a device time of 1200 gives 1101.
    return pf::Date{pf::currentDate().seconds - difference};
}

pf::Date timeInfo::serverRealTime() const {
    if (!svrDate) {
        ZTLOG("ERROR:服务器时间未获取，请先获取该时间");
        return pf::currentDate();
    }
    // A server date of 1000 noted at loop time 50 gives 1030 at loop time 80.
    if (cliLoopTime) return pf::Date{svrDate->seconds + (pf::RunLoop::main().now() - *cliLoopTime)};
    // Without cliDate the difference is 0 and the result is the device time.
    return getRealServerTime(*svrDate, cliDate.value_or(*svrDate));
}

std::string timeInfo::serverRealTimeWithFormat(std::string_view format) const {
    return pf::formatDate(serverRealTime(), format);
}

PF_DEFINE_CLASS(timeInfo)
