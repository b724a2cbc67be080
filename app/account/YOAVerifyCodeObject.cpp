/*
 * Builds the verify-code record from the data of an answer, decoding the picture it may carry. The
 * picture decoder stands alone because the sign-in flow also uses it, for a refusal that demands a
 * code.
 */
#include "app/account/YOAVerifyCodeObject.h"

#include "app/account/StringValidate.h"
#include "app/account/YOARecordReading.h"
#include "platform/foundation/Base64.h"
#include "platform/ui/Image.h"

std::shared_ptr<YOAVerifyCodeObject> YOAVerifyCodeObject::fromAnswer(const std::optional<std::string>& message,
                                                                     const pf::ValueObject& data) {
    auto record = std::make_shared<YOAVerifyCodeObject>();
    record->statusCode = 0;
    record->message = message;
    record->hasCode = yoa_reading::truthValue(data.find("HasCode"));
    record->sessionID = yoa_reading::textValue(data.find("SessionId"));
    record->verifyCodeImage = verifyCodePicture(data.find("Image"));
    return record;
}

std::shared_ptr<pf::ui::Image> verifyCodePicture(const pf::Value* imageText) {
    // The tests run in this order so that the text is dereferenced only once it is known to be
    // there.
    if (!imageText || !imageText->text() || !isNotBlank(std::string_view(*imageText->text()))) return nullptr;
    auto bytes = pf::base64Decode(*imageText->text());
    return bytes ? pf::ui::Image::fromData(*bytes) : nullptr;
}
