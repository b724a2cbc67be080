#pragma once
// The application's download page and the address of its QR picture, as the server answers them.
#include <optional>
#include <string>

#include "app/service/request/ZTDataEntity.h"
#include "platform/framework/ActiveObject.h"

class QRcodeEntity : public PrjDataEntity {
    PF_ACTIVE_OBJECT(QRcodeEntity, PrjDataEntity)
public:
    std::optional<std::string> SharedUrl;
    std::optional<std::string> CodeSrc;
    PF_FIELDS(SharedUrl, CodeSrc)
};
PF_REGISTER_CLASS(QRcodeEntity)
