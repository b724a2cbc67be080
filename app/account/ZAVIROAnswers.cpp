/*
 * Splits a service answer into code, message and data, builds the errors the flows share, and
 * writes the token and user records. The flows' callbacks call endedWithoutAnswer first and stop
 * when it returns true, since it has then already called the failure; after that the answer is
 * known to be there and can be read. The records written here are the ones ZAVIRO reads back.
 */
#include "app/account/ZAVIROAnswers.h"

#include "app/account/YOARecordReading.h"
#include "app/account/YOATokenObject.h"
#include "app/account/YOAUserObject.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/foundation/ProtectedStore.h"
#include "platform/foundation/UserDefaults.h"

namespace zaviro_answers {

Envelope envelopeOf(const pf::Value& answer) {
    Envelope envelope;
    envelope.code = yoa_reading::integerValue(answer.get("Code"));
    const pf::Value* message = answer.get("Message");
    if (message && !message->isNull()) envelope.message = message->toText();
    // Points to the value inside the answer, so the envelope must not be used after the answer is
    // gone.
    envelope.data = answer.get("Data");
    return envelope;
}

YOAError refusal(const Envelope& envelope) { return YOAError::account(envelope.code, envelope.message.value_or("")); }

YOAError unknownError() { return YOAError::account(-1, "Unknown Error."); }

YOAError notConnected() { return YOAError::account(yoa_errors::kNotConnected, "A connection failure occurred."); }

// Built directly, not through YOAError::account, because it carries the domain of WebManager's URL
// errors.
YOAError signInChanged() { return {yoa_errors::kCancelled, "cancelled", kWebManagerURLErrorDomain, {}}; }

YOAError passwordNotEncrypted() {
    return YOAError::account(yoa_errors::kPasswordNotEncrypted, "The password could not be encrypted.");
}

bool endedWithoutAnswer(const std::optional<pf::Value>& answer, const std::optional<YOAError>& error,
                        const ZAVIRO::Failure& failure) {
    // The error is tested first, so it is the one reported should an answer come with it.
    if (error) {
        failure(*error);
        return true;
    }
    if (!answer) {
        failure(unknownError());
        return true;
    }
    return false;
}

// The token record holds the access and refresh tokens: it lives in the protected store, never in
// the plain user-defaults file.
void storeTokenRecord(const YOATokenObject& token) { pf::SecureStore::standard().write("tokenObject", pf::archivedData(token)); }

void storeUserRecord(const YOAUserObject& user) {
    auto& defaults = pf::UserDefaults::standard();
    defaults.set("userObject", pf::Value(pf::archivedData(user)));
    defaults.synchronize();
}

YOAInfo userInfoResult() {
    YOAInfo info;
    info.user_info = ZAVIRO::userInfo();
    return info;
}

}  // namespace zaviro_answers
