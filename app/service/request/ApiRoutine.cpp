/*
 * Takes one request from sending to a judged outcome. send_url stores the path and envelope class
 * and starts the sending; onSending builds the message from `request`, and readAnswer turns the
 * answer's text into JSON. onSucceeded decodes that JSON into `respone` and leaves judge to accept
 * it or fail it with a code and a message. Sending and all three outcomes log the address and the
 * request's header and parameter texts, which are formatted once per sending and kept in
 * sentLines_.
 */
#include "app/service/request/ApiRoutine.h"

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/request/RequestText.h"
#include "app/service/request/ResponeActiveObject.h"
#include "app/service/request/RoutineNotices.h"
#include "app/service/log/ZtFormatLogRecord.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Mask.h"
#include "platform/foundation/Url.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Application.h"

namespace {

// The envelope's `Code` and `Message`, whatever its class.
std::int32_t codeOf(const pf::fw::ActiveObject& envelope) {
    auto code = envelope.valueForKey("Code");
    const pf::Value* value = code ? code->value() : nullptr;
    // A missing `Code` gives 0, so a refused envelope without one fails with errorMsgCode 0; the
    // code alone does not tell success from failure.
    return value ? static_cast<std::int32_t>(value->toInt()) : 0;
}

std::optional<std::string> messageOf(const pf::fw::ActiveObject& envelope) {
    auto message = envelope.valueForKey("Message");
    const pf::Value* value = message ? message->value() : nullptr;
    if (!value || value->isNull()) return std::nullopt;
    return value->toText();
}

pf::net::Pairs textPairs(const pf::ValueObject& parameters) {
    pf::net::Pairs pairs;
    for (const auto& [name, value] : parameters) pairs.emplace_back(name, value.toText());
    return pairs;
}

// "%@" of a text that may be absent.
pf::FormatArg textArg(const std::optional<std::string>& text) {
    return text ? pf::FormatArg(*text) : pf::FormatArg(std::optional<pf::Value>());
}

pf::FormatArg textArg(const pf::fw::TextRef& text) {
    return text ? pf::FormatArg(text.str()) : pf::FormatArg(std::optional<pf::Value>());
}

// Whether a trace record of the class reaches any appender: nothing formats one that none takes.
bool traced(const std::string& className) {
    auto logger = pf::Logger::named(className);
    return logger->isEnabled(pf::LogLevel::Debug) && (logger->appenderCount() || pf::Logger::root().appenderCount());
}

// Each envelope family is tried by cast. A class outside both is refused, and judge then fails it
// with whatever `Code` and `Message` it carries.
bool validates(const pf::fw::ActiveObjectPtr& envelope) {
    if (auto answer = std::dynamic_pointer_cast<ResponeActiveObject>(envelope)) return answer->validate();
    if (auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(envelope)) return error->validate();
    return false;
}

}  // namespace

std::string ApiRoutine::headImagePath() {
    auto account = pf::UserDefaults::standard().string("lastLoginAccount");
    std::string name = pf::safeFileName(pf::format("imageName_%@.jpg", account));
    return (pf::AppPaths::documents() / name).string();
}

std::string ApiRoutine::errorMessageOr(const ApiRoutine& routine, const std::string& fallback) {
    // The cast also gives null when `respone` is null, so a routine that has no envelope yet
    // simply yields the fallback.
    auto error = std::dynamic_pointer_cast<ResponeErrorMsg>(routine.respone);
    return error && error->_m && !error->_m->empty() ? *error->_m : fallback;
}

ApiRoutine::ApiRoutine() : httpBaseUrl(AppConfig::shareInstance().httpUrlBase) {}

void ApiRoutine::send_url(const std::string& path, const pf::fw::TextRef& responeClassName) {
    // Comes before the fields change, because onCancelled reads requestUrl and resClassName for
    // its log and should find those of the request being cancelled.
    if (isRunning()) cancel();
    requestUrl = path;
    resClassName = responeClassName;
    send_ChildClassName(responeClassName);
    if (ZAVIRO::userInfo()) {
        auto delegate = std::dynamic_pointer_cast<YOAHttpRequestDelegate>(pf::ui::Application::shared().delegate());
        ZAVIRO::loginWithDelegate(delegate);
    }
}

std::string ApiRoutine::address() const {
    return pf::format("%@/%@", textArg(httpBaseUrl), textArg(requestUrl));
}

// The lines of the request as it was sent: its outcome logs the same request again.
const ApiRoutine::RequestLines& ApiRoutine::requestLines() const {
    // Dereferences `request`, so callers check it first, as logRequestLines does. Once filled, the
    // texts stay until onSending resets them, even if `request` changes in between.
    if (!sentLines_)
        sentLines_ = RequestLines{pf::format("%@", pf::maskCredentialValues(request->headersValue())),
                                  pf::format("%@", pf::maskCredentialValues(request->paramsValue()))};
    return *sentLines_;
}

void ApiRoutine::logRequestLines() const {
    // The check for a writing log comes before requestLines, so nothing is masked or formatted
    // when no log takes it.
    if (!request || !ZtLogIsWriting()) return;
    ZTLOG("    HEADER: %@", requestLines().headers);
    ZTLOG("     PARAM: %@", requestLines().params);
}

// Trace records reach the logging framework as finished text, masked like every other log path.
void ApiRoutine::trace(const std::string& status, const std::string& message) const {
    std::string record = ZtFormatLogRecord(className(), this, status, 0, message);
    pf::Logger::named(className())->log(pf::LogLevel::Debug, ZtLogFileName(__FILE__), __LINE__, "ApiRoutine",
                                        pf::maskCredentials(record));
}

void ApiRoutine::onSending() {
    std::string url = address();
    ZTLOG("ApiRoutine. ClassLevel1 = %@ . succeed", textArg(resClassName));
    ZTLOG("   SENDING: %@", url);
    // Without the reset, a routine sent a second time would log the texts of its first sending.
    sentLines_.reset();
    logRequestLines();
    // `request` is a public field and may have been set to null. buildRequest dereferences it, so
    // the sending ends here.
    if (!request) {
        fail();
        return;
    }
    buildRequest(url);
    installTrainingUserAgent();
    if (traced(className())) trace("start", pf::format("%@ param:%@", url, pf::writeJson(request->paramsValue())));
}

void ApiRoutine::buildRequest(const std::string& url) {
    pf::fw::MessageRequest built;
    built.url = url;
    // Only the exact text "POST" gives a POST; every other mode, "post" included, goes out as GET.
    built.method = requestMode == "POST" ? "POST" : "GET";
    built.parameters = request->params();
    for (const auto& [name, value] : request->headers()) built.setHeader(name, value.toText());
    // The body kind is settled by the last rule that applies: form, then multipart, then raw. With
    // both isUpdataFile and postBodyString set it ends as Raw. A GET with neither, or a POST
    // without parameters, keeps the message's default kind.
    if (built.method == "POST" && !built.parameters.empty()) built.bodyKind = pf::net::BodyKind::Form;
    if (isUpdataFile) {
        built.bodyKind = pf::net::BodyKind::Multipart;
        built.files.push_back({"image", "imageName.jpg", "image/jpeg", headImagePath()});
    }
    if (postBodyString) {
        // A body text that does not read as JSON is sent as it stands. The body replaces the form,
        // so the parameters travel in the query.
        auto json = pf::parseJson(*postBodyString);
        built.body = json ? pf::writeJson(*json, pf::JsonLayout::Indented) : *postBodyString;
        built.bodyKind = pf::net::BodyKind::Raw;
        built.url = pf::appendQuery(url, textPairs(built.parameters));
        built.parameters = {};
    }
    setRequest(std::move(built));
}

// Text that cannot be read gives no JSON here, which onSucceeded later reports as kBadFormatCode.
pf::fw::Message::AnswerRead ApiRoutine::readAnswer(const std::string& body) const { return {readAnswerJson(body), {}}; }

void ApiRoutine::onSucceeded() {
    ZTLOG("   SUCCEED: %@", address());
    logRequestLines();
    ZTLOG("  Response:%@", answerText() ? pf::FormatArg(maskAnswerSecrets(*answerText())) : textArg(answerText()));
    const auto& json = answerJson();
    // A bare number or text can be valid JSON and still hold no envelope, so 5 or "ok" is refused
    // here just like a missing answer.
    if (!json || !(json->isObject() || json->isList())) {
        errorMsgCode = kBadFormatCode;
        errorMessage = "返回数据格式不正确";
        fail();
        return;
    }
    if (!resClassName) {
        errorMsgCode = kNoClassNameCode;
        errorMessage = "未设置返回数据的类别";
        fail();
        return;
    }
    // Clears what an earlier sending may have left; judge writes both again if it refuses the
    // envelope.
    errorMsgCode = 0;
    errorMessage = "";
    respone = envelopeFrom(json);
    judge();
}

void ApiRoutine::judge() {
    if (respone && validates(respone)) {
        if (traced(className())) trace("succeed", pf::format("   SUCCEED: %@", address()));
        return;
    }
    // These values last only when no envelope was built, as for the answer []. A refused envelope
    // replaces both: {"Code":1000,"Message":"x"} leaves 1000 and "x" and shows "x" as a tip, while
    // one without `Message` leaves no message at all.
    errorMsgCode = kNoDataCode;
    errorMessage = "没有返回数据";
    if (respone) {
        errorMsgCode = codeOf(*respone);
        errorMessage = messageOf(*respone);
        if (errorMsgCode == kTipCode && errorMessage) showRoutineMessageTip(*errorMessage);
    }
    // Comes last, so the code and message are already in place when onFailed logs them.
    fail();
}

// A list answer stands for its first element.
pf::fw::ActiveObjectPtr ApiRoutine::envelopeFrom(const std::optional<pf::Value>& json) const {
    // Gives null without JSON, without a class name and for an empty list. From
    // [{"Code":0},{"Code":5}] only the first object is decoded and the second is ignored.
    if (!json || !resClassName) return nullptr;
    const pf::Value* value = &*json;
    if (const auto* list = json->listValue()) {
        if (list->empty()) return nullptr;
        value = &list->front();
    }
    return pf::fw::fromJson(resClassName.str(), *value);
}

void ApiRoutine::onFailed() {
    ZTLOG("    FAILED: %@", address());
    logRequestLines();
    ZTLOG("    ErrMsg: %@", textArg(errorMessage));
    // Decoded anew from the answer, so an envelope from an earlier sending does not survive a
    // failure. After a refusal by judge this gives an envelope of the same JSON again; a failure
    // that brought no JSON leaves null.
    respone = envelopeFrom(answerJson());
    ZTLOG("ApiRoutine . ClassLevel1 = %@ . failed . %@", textArg(resClassName), textArg(errorMessage));
    if (traced(className())) trace("failed", pf::format("    FAILED: %@", address()));
}

void ApiRoutine::onCancelled() {
    ZTLOG(" CANCELLED: %@", address());
    logRequestLines();
    ZTLOG("    ErrMsg: %@", textArg(errorMessage));
    errorMsgCode = kCancelledCode;
    errorMessage = "请求被取消";
    if (traced(className())) trace("cancelled", pf::format(" CANCELLED: %@", address()));
}

PF_DEFINE_CLASS(ApiRoutine)
