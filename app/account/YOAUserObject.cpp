/*
 * Fills the user record from a service answer and carries it to and from a keyed archive. fromData
 * normalises the values once through the shared readers, so the archive holds the cleaned fields
 * rather than the raw answer. The three methods list the fields by hand: a new field that is to
 * survive storage has to be added to each of them, with the same archive key in the last two.
 */
#include "app/account/YOAUserObject.h"

#include "app/account/YOARecordReading.h"

using namespace yoa_reading;

std::shared_ptr<YOAUserObject> YOAUserObject::fromData(const pf::ValueObject& data) {
    auto user = std::make_shared<YOAUserObject>();
    user->userID = integerValue(data.find("UserId"));
    // This service key starts in lower case, unlike the others read here.
    user->avatarObjectID = integerValue(data.find("avatarObjectID"));
    // Kept as a raw value, so a null from the service stays distinct from a missing key.
    user->avatarURL = unchanged(data.find("AvatarUrl"));
    user->hasPassword = truthValue(data.find("HasPassword"));
    // Missing, null and blank texts all become an empty string, so these fields need no optional.
    user->userName = plainText(data.find("UserName"));
    user->email = plainText(data.find("Email"));
    user->mobile = plainText(data.find("Mobile"));
    user->idCard = plainText(data.find("IDCard"));
    user->securityEmail = plainText(data.find("SecurityEmail"));
    user->securityMobile = plainText(data.find("SecurityMobile"));
    user->isVerifyLoginEmail = truthValue(data.find("IsVerifyLoginEmail"));
    user->securityEmailIsVerify = truthValue(data.find("SecurityEmailIsVerify"));
    user->accountList = unchanged(data.find("AccountList"));
    user->isCanModifyPwd = truthValue(data.find("IsCanModifyPwd"));
    return user;
}

// The inherited userInfo, statusCode and message are not stored.
void YOAUserObject::encodeWithCoder(pf::KeyedArchive& coder) const {
    coder.encode("userID", pf::Value(userID));
    coder.encode("avatarObjectID", pf::Value(avatarObjectID));
    coder.encode("avatarURL", avatarURL);
    coder.encode("hasPassword", pf::Value(hasPassword));
    coder.encode("userName", pf::Value(userName));
    coder.encode("email", pf::Value(email));
    coder.encode("mobile", pf::Value(mobile));
    coder.encode("idCard", pf::Value(idCard));
    coder.encode("securityEmail", pf::Value(securityEmail));
    coder.encode("securityMobile", pf::Value(securityMobile));
    coder.encode("isVerifyLoginEmail", pf::Value(isVerifyLoginEmail));
    coder.encode("securityEmailIsVerify", pf::Value(securityEmailIsVerify));
    coder.encode("accountList", accountList);
}

std::shared_ptr<YOAUserObject> YOAUserObject::initWithCoder(const pf::KeyedArchive& coder) {
    auto user = std::make_shared<YOAUserObject>();
    user->userID = coder.integer("userID");
    user->avatarObjectID = coder.integer("avatarObjectID");
    user->avatarURL = unchanged(coder.value("avatarURL"));
    user->hasPassword = coder.boolean("hasPassword");
    // A text the archive cannot supply becomes empty, the same state fromData gives a missing one.
    user->userName = coder.text("userName").value_or("");
    user->email = coder.text("email").value_or("");
    user->mobile = coder.text("mobile").value_or("");
    user->idCard = coder.text("idCard").value_or("");
    user->securityEmail = coder.text("securityEmail").value_or("");
    user->securityMobile = coder.text("securityMobile").value_or("");
    user->isVerifyLoginEmail = coder.boolean("isVerifyLoginEmail");
    user->securityEmailIsVerify = coder.boolean("securityEmailIsVerify");
    // unchanged copies the value out of the archive, so the record does not depend on the coder's
    // lifetime.
    user->accountList = unchanged(coder.value("accountList"));
    return user;
}
