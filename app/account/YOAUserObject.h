#pragma once
// The user record: built from the "Data" of the user answer, kept as a keyed archive under
// "userObject" (without isCanModifyPwd, which reads back false).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/account/YOADataTransferObject.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/Value.h"

class YOAUserObject : public YOADataTransferObject {
public:
    std::int64_t userID = 0;
    std::int64_t avatarObjectID = 0;
    std::optional<pf::Value> avatarURL;  // as the service sent it, null included
    bool hasPassword = false;
    std::string userName;
    std::string email;
    std::string mobile;
    std::string idCard;
    std::string securityEmail;
    std::string securityMobile;
    bool isVerifyLoginEmail = false;
    bool securityEmailIsVerify = false;
    std::optional<pf::Value> accountList;  // as the service sent it
    bool isCanModifyPwd = false;

    static std::shared_ptr<YOAUserObject> fromData(const pf::ValueObject& data);

    void encodeWithCoder(pf::KeyedArchive& coder) const;
    static std::shared_ptr<YOAUserObject> initWithCoder(const pf::KeyedArchive& coder);
};
