#pragma once
// The token record: built from the "Data" of every token answer, kept as a keyed archive under
// "tokenObject".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Value.h"

class YOATokenObject {
public:
    std::int64_t clientID = 0;
    std::optional<std::string> accessToken;
    std::optional<std::string> refreshToken;
    std::int64_t expireIn = 0;         // lifetime in seconds
    std::int64_t createTimestamp = 0;  // issue time, seconds since 1970
    std::int64_t userID = 0;

    // Keys "client_id", "access_token", "refresh_token", "expire_in", "create_timestamp", "user_id".
    static std::shared_ptr<YOATokenObject> fromData(const pf::ValueObject& data);

    void encodeWithCoder(pf::KeyedArchive& coder) const;
    static std::shared_ptr<YOATokenObject> initWithCoder(const pf::KeyedArchive& coder);
};
