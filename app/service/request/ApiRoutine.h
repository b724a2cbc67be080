#pragma once
// The request routine of the single-page family: a new routine for every request. Parameters and
// headers live in `request`; the answer is decoded into an envelope of the class named
// `resClassName` and judged by its own `validate`; the outcome is left in `errorMsgCode` and
// `errorMessage`:
//   0        succeeded; or failed without a decoded answer (transport, time-out, status not 200)
//   1        the answer is missing, not JSON, or neither an object nor a list ("返回数据格式不正确")
//   2        no envelope class name ("未设置返回数据的类别")
//   100201   no envelope built ("没有返回数据")
//   Code     an envelope was built but refused: its `Code` and `Message` (1000 is also a tip)
//   100902   cancelled while sending ("请求被取消"), reported as cancelled
// A failed answer that carried JSON still offers its envelope in `respone`.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/service/request/RequestActiveObject.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageEngine.h"
#include "platform/framework/TextRef.h"

class ApiRoutine : public pf::fw::Message {
    PF_MESSAGE(ApiRoutine, pf::fw::Message)
public:
    static constexpr int kBadFormatCode = 1;
    static constexpr int kNoClassNameCode = 2;
    static constexpr int kNoDataCode = 100201;
    static constexpr int kCancelledCode = 100902;
    static constexpr int kTipCode = 1000;

    ApiRoutine();

    // The system's field; it hides the framework's request() of the message, which the engine
    // reaches through pf::fw::Message.
    std::shared_ptr<RequestActiveObject> request = std::make_shared<RequestActiveObject>();
    pf::fw::ActiveObjectPtr respone;
    // The same text object is the engine tag, so cancel_ByClassName matches by identity.
    pf::fw::TextRef resClassName;
    std::int32_t errorMsgCode = 0;
    std::optional<std::string> errorMessage;
    std::string requestMode = "POST";
    std::optional<std::string> httpBaseUrl;
    std::optional<std::string> requestUrl;
    std::optional<std::string> postBodyString;
    bool isUpdataFile = false;

    // Queues the request; afterwards, when a user is stored, asks the account client to check the
    // sign-in (the request does not wait for it).
    void send_url(const std::string& path, const pf::fw::TextRef& responeClassName);
    void setPostBodyString(const std::optional<std::string>& body) { postBodyString = body; }
    void setIsUpdataFile(bool upload) { isUpdataFile = upload; }
    // The file an upload attaches: "imageName_<account>.jpg" in the documents folder, the account
    // under "lastLoginAccount" made a safe file name so no account name leads outside the folder.
    static std::string headImagePath();
    // The `_m` text of an error envelope answer, else the fallback.
    static std::string errorMessageOr(const ApiRoutine& routine, const std::string& fallback);

protected:
    AnswerRead readAnswer(const std::string& body) const override;
    void onSending() override;
    void onSucceeded() override;
    void onFailed() override;
    void onCancelled() override;

private:
    // The request's header and parameter texts as the log writes them.
    struct RequestLines {
        std::string headers;
        std::string params;
    };
    std::string address() const;
    const RequestLines& requestLines() const;
    void logRequestLines() const;
    void trace(const std::string& status, const std::string& message) const;
    void buildRequest(const std::string& url);
    pf::fw::ActiveObjectPtr envelopeFrom(const std::optional<pf::Value>& json) const;
    void judge();

    // Made as the request is sent, and written again with its outcome.
    mutable std::optional<RequestLines> sentLines_;
};
