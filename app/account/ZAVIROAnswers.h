#pragma once
// Reading the account service's envelope and the client's common outcomes (internal to
// app/account).
#include <optional>
#include <string>

#include "app/account/YOAError.h"
#include "app/account/YOAVerifyCodeObject.h"
#include "app/account/ZAVIRO.h"
#include "platform/foundation/Value.h"

class YOATokenObject;
class YOAUserObject;

namespace zaviro_answers {

struct Envelope {
    long long code = 0;
    std::optional<std::string> message;  // nothing when absent or null
    const pf::Value* data = nullptr;     // nullptr when absent
};

Envelope envelopeOf(const pf::Value& answer);
// The service's refusal: its Code, with its Message (or "") as description.
YOAError refusal(const Envelope& envelope);
YOAError unknownError();
YOAError notConnected();
// An answer to a request made for a token that is no longer stored: signed out, or another
// account signed in, meanwhile.
YOAError signInChanged();
YOAError passwordNotEncrypted();
// Reports a transport error, or -1 when neither an answer nor an error came; true when it did.
bool endedWithoutAnswer(const std::optional<pf::Value>& answer, const std::optional<YOAError>& error,
                        const ZAVIRO::Failure& failure);

void storeTokenRecord(const YOATokenObject& token);
void storeUserRecord(const YOAUserObject& user);
// "user_info" holding the stored user record; without the key when none is stored.
YOAInfo userInfoResult();

}  // namespace zaviro_answers
