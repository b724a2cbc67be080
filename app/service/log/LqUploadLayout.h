#pragma once
// Times trace records per object and hands each line to the log upload with the level bit of its
// source: 1 application delegate, 2 screens, 4 request routines, 0 anything else.
//   "<ms since start>ms\t<ms since previous record of the key>ms\t\t(<line>:<tag>) \t <text>"
// A "start" or "init" status starts a timing; a later status measures from the previous record,
// and "finish" or "DidAppear" also forgets the key. A DidAppear with no timing to end gives no
// line and uploads nothing.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/foundation/Log.h"

class LqUploadLayout : public pf::LogLayout {
public:
    std::optional<std::string> format(pf::LogEvent& event) override;

    // Key -> milliseconds since start of the key's last record.
    const std::map<std::string, std::int64_t>& logDic() const { return logDic_; }

    // "App", "VC" or "Api" by the source file name (later matches win), nothing otherwise.
    static std::optional<std::string> tagForFile(const std::string& fileName);
    static int levelForTag(const std::optional<std::string>& tag);

private:
    std::map<std::string, std::int64_t> logDic_;
};
