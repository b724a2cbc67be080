#pragma once
// The base of the account service's answer records.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

class YOADataTransferObject {
public:
    virtual ~YOADataTransferObject() = default;

    std::optional<pf::ValueObject> userInfo;  // free extra data; the client never fills it
    std::int64_t statusCode = 0;
    std::optional<std::string> message;
};
