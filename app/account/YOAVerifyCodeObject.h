#pragma once
// The verify-code record: the service's answer to a verify-code request. Never stored.
#include <memory>
#include <optional>
#include <string>

#include "app/account/YOADataTransferObject.h"
#include "platform/foundation/Value.h"

namespace pf::ui {
class Image;
}

class YOAVerifyCodeObject : public YOADataTransferObject {
public:
    bool hasCode = false;
    std::optional<std::string> sessionID;
    std::shared_ptr<pf::ui::Image> verifyCodeImage;

    // From the answer's "Message" and the "HasCode", "SessionId" and "Image" of its "Data".
    static std::shared_ptr<YOAVerifyCodeObject> fromAnswer(const std::optional<std::string>& message,
                                                           const pf::ValueObject& data);
};

// The picture of an "Image" text (standard Base64 of an image file); nullptr when it is absent,
// null, blank or does not decode.
std::shared_ptr<pf::ui::Image> verifyCodePicture(const pf::Value* imageText);
