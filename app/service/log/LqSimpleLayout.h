#pragma once
// The console form of trace records, with the clock time and the source file:
//   "<ms since start>ms\t<ms since previous record of the key>ms\t<HH:mm:ss.SSS>\t(<line>:<file>) \t <text>"
// Records whose status contains "Load", and the record after a "DidAppear", show 0: the useful
// figure is the time from the end of loading to the screen appearing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Log.h"

class LqSimpleLayout : public pf::LogLayout {
public:
    std::optional<std::string> format(pf::LogEvent& event) override;

    const std::map<std::string, std::int64_t>& logDic() const { return logDic_; }
    const std::map<std::string, std::string>& dictPreStatus() const { return dictPreStatus_; }

private:
    std::int64_t timeSincePrevious(const std::string& key, const std::optional<std::string>& status,
                                   std::int64_t now) const;

    std::map<std::string, std::int64_t> logDic_;
    std::map<std::string, std::string> dictPreStatus_;
};
