/*
 * Sends the registration forms and turns their answers into typed records. Each load() puts an
 * answer class name into entityClassLevel1, and sendForm both cancels and sends under that name,
 * so load() has to run before a request. Answers arrive in onApiRoutine, where take() drops
 * foreign or unfinished routines, logs the rest and stores the record. What a failure does to the
 * stored record depends on the flag each model passes to take().
 */
#include "app/account/model/RegModels.h"

#include <vector>

#include "app/service/config/AppConfig.h"
#include "app/service/model/ModelSupport.h"
#include "platform/foundation/Base64.h"

namespace {

// Each text equals the name of an envelope class registered in RegRecords.h. The names must stay
// distinct, because requests are cancelled by name and a shared one would let one kind cancel
// another.
const pf::fw::TextRef kCheckAccountClass("RegCheckAccountData");
const pf::fw::TextRef kGetAuthClass("RegGetAuthData");
const pf::fw::TextRef kMobileTokenClass("RegMobileTokenData");
const pf::fw::TextRef kSendAuthCodeClass("RegSendAuthCodeData");
const pf::fw::TextRef kSubmitClass("RegSubmitData");

using Fields = std::initializer_list<std::pair<const char*, RegText>>;

RegText solutionCode() { return AppConfig::shareInstance().yoaSolution; }

// The cancel comes before the send because both go by the same class name. An empty field list, as
// the picture request passes, adds no parameters.
void sendForm(BaseModel& model, const std::string& tail, const Fields& fields) {
    ApiRoutine::cancel_ByClassName(model.entityClassLevel1);
    auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(model.asResponder());
    for (const auto& [name, value] : fields) routine->request->addParam(textValue(value), std::string(name));
    routine->send_url(projectPath("user/" + tail), model.entityClassLevel1);
}

// The registration requests' failed line has a single space before ">".
void logAnswer(const BaseModel& model, const ApiRoutine& routine) { logModelAnswer(typeid(model), routine, "  ", " "); }

// Takes the object the dictionary already holds as a Record if there is one, otherwise builds it
// from the raw JSON value. Null means there was no data or neither way gave a record.
template <class Record>
std::shared_ptr<Record> recordOf(const std::optional<pf::fw::Dictionary>& data) {
    if (!data) return nullptr;
    if (auto record = data->as<Record>()) return record;
    const pf::Value* json = data->value();
    return json ? pf::fw::fromJson<Record>(*json) : nullptr;
}

bool finished(const ApiRoutine& routine) {
    return routine.state() == pf::fw::MessageState::Succeeded || routine.state() == pf::fw::MessageState::Failed;
}

// The routine's envelope and its record, kept after a success (and, when asked, after a
// failure: then whatever came back, an empty record when nothing did). Answers whether they
// were taken.
template <class Envelope, class Record>
bool take(const BaseModel& model, const ApiRoutine& routine, std::shared_ptr<Envelope>* dataLevel,
          std::shared_ptr<Record>& entity, bool alsoOnFailure = false) {
    if (!model.isOwnRoutine(routine) || !finished(routine)) return false;
    logAnswer(model, routine);
    const bool succeeded = routine.state() == pf::fw::MessageState::Succeeded;
    // A failure that is not asked for leaves the earlier envelope and record in place, although it
    // has been logged.
    if (!succeeded && !alsoOnFailure) return false;
    auto envelope = std::dynamic_pointer_cast<Envelope>(routine.respone);
    // The envelope is null when the response is missing or of another class; the caller's old one
    // is overwritten even then.
    if (dataLevel) *dataLevel = envelope;
    entity = envelope ? recordOf<Record>(envelope->Data) : nullptr;
    // After a true return the record is never null, which lets RegGetAuthModel dereference it
    // without a test.
    if (!entity) entity = std::make_shared<Record>();
    return true;
}

// The platform's truth value of a text: skipping blanks and a sign, "Y", "T" or a digit 1-9.
bool textIsTrue(const RegText& text) {
    if (!text) return false;
    for (char c : *text) {
        // Zeros are skipped like blanks, so the first other character decides: "+07" is true at
        // the 7, "no" is false at the n, and "00" runs out and is false.
        if (c == ' ' || c == '\t' || c == '\n' || c == '+' || c == '-' || c == '0') continue;
        return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
    }
    return false;
}

}  // namespace

bool RegMobileTokenEntity::hasToken() const { return textIsTrue(HasGetToken); }

void RegCheckAccountModel::load() {
    BaseModel::load();
    // Set after the base load, so this name stands whatever the base does with the field.
    entityClassLevel1 = kCheckAccountClass;
}

void RegCheckAccountModel::verifyAccount_withType(const RegText& account, const RegText& accountType) {
    sendForm(*this, "checkaccountisexist",
             {{"account", account}, {"accountType", accountType}, {"solutionCode", solutionCode()}});
}

void RegCheckAccountModel::onApiRoutine(ApiRoutine& routine) { take(*this, routine, &dataLevel, entity); }

void RegGetAuthModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kGetAuthClass;
}

void RegGetAuthModel::firstPage() { sendForm(*this, "getregauthcode", {}); }

void RegGetAuthModel::onApiRoutine(ApiRoutine& routine) {
    // The envelope type is named here because a null pointer gives the compiler nothing to deduce
    // it from.
    if (!take<RegGetAuthData>(*this, routine, nullptr, entity)) return;
    // Cleared before the new picture is decoded, so an answer without a usable one cannot leave
    // the old picture beside a new session id.
    authImage.reset();
    if (!entity->Image) return;
    if (auto bytes = pf::base64Decode(*entity->Image); bytes && !bytes->empty()) authImage = pf::ui::Image::fromData(*bytes);
}

void RegMobileTokenModel::load() {
    BaseModel::load();
    entityClassLevel1 = kMobileTokenClass;
}

void RegMobileTokenModel::getMobileToken_sessionId_authCode(const RegText& mobile, const RegText& sessionId,
                                                            const RegText& authCode) {
    sendForm(*this, "getmobiletoken",
             {{"solutionCode", solutionCode()}, {"mobile", mobile}, {"sessionId", sessionId}, {"authCode", authCode}});
}

// Because a failure replaces the record as well, hasToken() cannot go on reporting a token from an
// earlier success when nothing was decoded.
void RegMobileTokenModel::onApiRoutine(ApiRoutine& routine) { take(*this, routine, &dataLevel, entity, true); }

void RegSendAuthCodeModel::load() {
    BaseModel::load();
    entityClassLevel1 = kSendAuthCodeClass;
}

void RegSendAuthCodeModel::sendSmsAuthCode_token(const RegText& mobile, const RegText& token) {
    sendForm(*this, "sendsmsauthcode", {{"solutionCode", solutionCode()}, {"mobile", mobile}, {"token", token}});
}

void RegSendAuthCodeModel::onApiRoutine(ApiRoutine& routine) { take(*this, routine, &dataLevel, entity); }

void RegSubmitModel::load() {
    SinglePageModel::load();
    entityClassLevel1 = kSubmitClass;
}

// Fields names the same type that the header spells out, so this definition matches the
// declaration there.
void RegSubmitModel::send(const std::string& path, const Fields& fields) { sendForm(*this, path, fields); }

void RegSubmitModel::takeAnswer(ApiRoutine& routine, bool alsoOnFailure) {
    take<RegSubmitData>(*this, routine, nullptr, entity, alsoOnFailure);
}

// The members are read at the moment of the call, so they must be set before it.
void RegMobileSubmitModel::firstPage() {
    send("mobilereg", {{"mobile", mobile}, {"password", password}, {"smsAuthCode", smsAuthCode}, {"token", token}});
}

void RegMobileSubmitModel::onApiRoutine(ApiRoutine& routine) { takeAnswer(routine, false); }

void RegOtherSubmitModel::firstPage() {
    send("reg", {{"account", account},
                 {"password", password},
                 {"accountType", accountType},
                 {"authCode", authCode},
                 {"sessionId", sessionId}});
}

void RegOtherSubmitModel::onApiRoutine(ApiRoutine& routine) { takeAnswer(routine, true); }
