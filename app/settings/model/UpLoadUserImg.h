#pragma once
// The head-image upload's answer: the envelope with its `Data` as a plain object, and the record
// made from it. `Status` 0 means stored at `UserLogo`; 1 no file, 2 an empty file, 3 a format the
// server does not take; any other value is a refusal explained by `Message`.
#include <cstdint>
#include <optional>
#include <string>

#include "app/service/request/ResponeActiveObject.h"
#include "platform/framework/ActiveObject.h"

class UpLoadUserImgEntity : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(UpLoadUserImgEntity, pf::fw::ActiveObject)
public:
    std::optional<std::int64_t> Status;
    std::optional<std::string> UserLogo;
    std::optional<std::string> Message;
    PF_FIELDS(Status, UserLogo, Message)
};
PF_REGISTER_CLASS(UpLoadUserImgEntity)

class UpLoadUserImg : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(UpLoadUserImg, ResponeActiveObject)
public:
    std::optional<pf::fw::Dictionary> Data;
    PF_FIELDS(Data)
};
PF_REGISTER_CLASS(UpLoadUserImg)
