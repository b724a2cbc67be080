/*
 * Builds the record of a failed call and turns it into one line of text. The factory fills in
 * everything except failedDetail, which the text includes once it is set.
 */
#include "app/service/log/ApiFailedInfo.h"

#include "app/service/util/PubFunction.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Format.h"
#include "platform/foundation/Mask.h"

std::shared_ptr<ApiFailedInfo> ApiFailedInfo::apiFailedInfoWithUrl(const std::optional<std::string>& url,
                                                                   const std::optional<std::string>& message,
                                                                   const std::optional<std::string>& code) {
    auto info = std::make_shared<ApiFailedInfo>();
    // The record is stored in plain user defaults and sent to the server's log.
    if (url) info->failedUrl = pf::maskCredentials(*url);
    if (message) info->failedMessage = message;
    if (code) info->failedCode = code;
    // Comes after the given message so that it replaces it when there is no network.
    if (!PubFunction::isConnectNetWork()) info->failedMessage = "网络异常";
    const pf::Device& device = pf::Device::current();
    info->osInfo = pf::format("%@ %@", device.systemName(), device.systemVersion());
    info->deviceInfo = pf::format("%@ %@", device.model(), device.localizedModel());
    // The pattern stops at minutes, so two equal failures within one minute give the same record
    // text.
    info->failedTime = PubFunction::DateGetstrFromNSDate(std::nullopt, "yyyyMMddHHmm");
    return info;
}

std::string ApiFailedInfo::getFormattingApiFailedInfo() const {
    std::string text = pf::format("%@,%@,%@", failedTime, deviceInfo, osInfo);
    // Empty parts leave no comma behind: with only a code of "500" the text ends in ",500". The
    // text identifies the record, so changing this order breaks the match with records already
    // stored.
    for (const auto* part : {&failedUrl, &failedMessage, &failedCode, &failedDetail})
        if (*part && !(*part)->empty()) text += pf::format(",%@", **part);
    return text;
}

PF_DEFINE_CLASS(ApiFailedInfo)
