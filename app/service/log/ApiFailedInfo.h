#pragma once
// One failed service call: address, message and code, with the device, the system and the time.
// Its record text is what the server's log receives and what identifies the record when the
// server's answer comes back.
#include <memory>
#include <optional>
#include <string>

#include "platform/framework/ActiveObject.h"

class ApiFailedInfo : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(ApiFailedInfo, pf::fw::ActiveObject)
public:
    std::optional<std::string> osInfo;
    std::optional<std::string> deviceInfo;
    std::optional<std::string> failedUrl;
    std::optional<std::string> failedTime;
    std::optional<std::string> failedMessage;
    std::optional<std::string> failedCode;
    std::optional<std::string> failedDetail;
    PF_FIELDS(osInfo, deviceInfo, failedUrl, failedTime, failedMessage, failedCode, failedDetail)

    // The address is kept with every credential in it masked. Offline, the message is "网络异常"
    // whatever was given.
    static std::shared_ptr<ApiFailedInfo> apiFailedInfoWithUrl(const std::optional<std::string>& url,
                                                               const std::optional<std::string>& message,
                                                               const std::optional<std::string>& code);
    // "<time>,<device>,<system>" then ",<part>" for each of address, message, code and detail that
    // is present and not empty.
    std::string getFormattingApiFailedInfo() const;
};
PF_REGISTER_CLASS(ApiFailedInfo)
