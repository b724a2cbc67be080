/*
 * Builds the token record from a service answer and carries it to and from a keyed archive. The
 * service's keys and the archive's keys are two separate sets, "client_id" against "clientID", so
 * a change to one does not touch the other.
 */
#include "app/account/YOATokenObject.h"

#include "app/account/YOARecordReading.h"

using namespace yoa_reading;

std::shared_ptr<YOATokenObject> YOATokenObject::fromData(const pf::ValueObject& data) {
    auto token = std::make_shared<YOATokenObject>();
    // Ids and times may arrive as numbers or as numeric texts; a missing one becomes 0, whereas a
    // missing token stays an empty optional.
    token->clientID = integerValue(data.find("client_id"));
    token->accessToken = textValue(data.find("access_token"));
    token->refreshToken = textValue(data.find("refresh_token"));
    token->expireIn = integerValue(data.find("expire_in"));
    token->createTimestamp = integerValue(data.find("create_timestamp"));
    token->userID = integerValue(data.find("user_id"));
    return token;
}

void YOATokenObject::encodeWithCoder(pf::KeyedArchive& coder) const {
    coder.encode("clientID", pf::Value(clientID));
    coder.encode("accessToken", accessToken);
    coder.encode("refreshToken", refreshToken);
    coder.encode("expireIn", pf::Value(expireIn));
    coder.encode("createTimestamp", pf::Value(createTimestamp));
    coder.encode("userID", pf::Value(userID));
}

// Must use the very keys of encodeWithCoder, or archives already stored lose the field.
std::shared_ptr<YOATokenObject> YOATokenObject::initWithCoder(const pf::KeyedArchive& coder) {
    auto token = std::make_shared<YOATokenObject>();
    token->clientID = coder.integer("clientID");
    token->accessToken = coder.text("accessToken");
    token->refreshToken = coder.text("refreshToken");
    token->expireIn = coder.integer("expireIn");
    token->createTimestamp = coder.integer("createTimestamp");
    token->userID = coder.integer("userID");
    return token;
}
