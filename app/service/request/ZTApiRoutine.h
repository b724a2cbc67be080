#pragma once
// The request routine of the project family. A project model owns one routine for its whole life
// and sends it again for every page: the routine joins the base address and the path, sends the
// parameters, reads the JSON answer into an envelope of `resClass1` and the entities of its list
// (or object) into `resArray` of `resClass2`, and leaves an error code and text on itself. The
// answer's JSON moves into the envelope: answerJson() is empty once an answer is decoded, while
// answerText() keeps the text.
//
// Outcomes reported to the responder ("ZTApiRoutine:" / "PrjApiRoutine:"):
//   succeeded                 status 200 and an envelope (or a JSON list) decoded
//   failed -981               no envelope class set
//   failed -982               the answer is not JSON
//   failed -983               no envelope built from the answer (with a failure tip)
//   failed -984               a status other than 200, or the envelope refused (with a tip)
//   failed -985               a send still in flight was replaced by a new send
//   failed -1 / -2            no answer / no final state within 10 s (engine; with a tip)
// A project routine is never reported as cancelled.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/service/request/ZTDataResponseInfo.h"
#include "platform/foundation/Value.h"
#include "platform/framework/Message.h"
#include "platform/framework/MessageEngine.h"

class ZTApiRoutine : public pf::fw::Message {
    PF_MESSAGE(ZTApiRoutine, pf::fw::Message)
public:
    static constexpr int kNoEnvelopeClassCode = -981;
    static constexpr int kNotJsonCode = -982;
    static constexpr int kNoEnvelopeCode = -983;
    static constexpr int kRejectedCode = -984;
    static constexpr int kReplacedCode = -985;

    // A send that a newer send of this routine replaced: it reports failed with -985, yet nothing
    // failed, and the newer send's own answer follows.
    bool wasReplaced() const { return state() == pf::fw::MessageState::Failed && errorCode() == kReplacedCode; }

    const pf::fw::ClassInfo* resClass1 = nullptr;
    const pf::fw::ClassInfo* resClass2 = nullptr;
    std::shared_ptr<ZTDataResponseInfo> resData1 = std::make_shared<ZTDataResponseInfo>();
    std::vector<pf::fw::ActiveObjectPtr> resArray;
    std::optional<std::string> timeStamp;
    std::optional<std::string> modelStamp;
    std::optional<std::string> requestUrl;
    std::optional<std::string> urlBase;
    std::int64_t routine_type = 0;
    pf::ValueObject dictParam;
    pf::ValueObject dictHeader;  // values are texts

    // A missing value is stored as ""; a missing name changes nothing.
    void addParam_key(const std::optional<std::string>& key, const std::optional<pf::Value>& value);
    void delParam_key(const std::string& key);
    // Note the order: the header named by the SECOND argument gets the FIRST.
    void addHeader_key(const std::optional<std::string>& value, const std::optional<std::string>& name);
    // Adds the parameter only for a non-empty text, a non-zero number or another present value;
    // otherwise shows `msg` (a tip when msgTime is non-zero, else an alert) and answers false.
    bool addParam_key_value_msg_msgTime(const std::optional<std::string>& key, const std::optional<pf::Value>& value,
                                        const std::optional<std::string>& msg, int msgTime);

    // Sends the request of the given type (1 form POST, 2 JSON POST, 3 JSON PUT, 4 PUT, 5 DELETE,
    // anything else GET), replacing a send still in flight.
    void getData_url(const std::string& path, std::int64_t type);
    void setBaseUrl(const std::optional<std::string>& base) { urlBase = base; }
    // The class-wide base address for routines without their own.
    static void init_urlBase(const std::optional<std::string>& base);

    const std::optional<std::string>& getRequestUrl() const { return requestUrl; }
    std::int64_t getRequestType() const { return routine_type; }
    const pf::ValueObject& getDictParam() const { return dictParam; }
    const pf::ValueObject& getDictHeader() const { return dictHeader; }

    // Asked after an envelope is decoded; refusing fails the request with -984.
    virtual bool responseLevel1IsValid() { return true; }
    // Line breaks and indentation of a JSON text, for the debug log.
    std::string responseString2Format(const std::string& text) const;

protected:
    AnswerRead readAnswer(const std::string& body) const override;
    void onSending() override;
    void onSucceeded() override;
    void onFailed() override;
    void onCancelled() override;

private:
    std::string baseAddress() const;
    std::string requestAddress() const;
    void buildRequest(const std::string& url);
    void logAnswer();
    bool makeEnvelope(pf::fw::ActiveObjectPtr made);
    void decodeObject(pf::Value&& json);
    void decodeList(pf::Value&& json);
    void appendEntitiesOf(const pf::Value& value, pf::fw::FieldKind kind);
    // The same for an answer kept read as a document.
    void decode(const pf::fw::JsonDocumentPtr& document);
    void decodeObject(const simdjson::dom::element& json, const pf::fw::JsonDocumentPtr& document);
    void appendEntitiesOf(const simdjson::dom::element& value, pf::fw::FieldKind kind,
                          const pf::fw::JsonDocumentPtr& document);
};

class PrjApiRoutine : public ZTApiRoutine {
    PF_MESSAGE(PrjApiRoutine, ZTApiRoutine)
public:
    // Keeps an envelope with a non-zero `Code` as resData1 and refuses it. The routine itself asks
    // only the argument-less form, so every decoded project envelope counts as valid and screens
    // judge `Code` and `Message` themselves.
    bool responseLevel1IsValid(const std::shared_ptr<ZTDataResponseInfo>& envelope);
    using ZTApiRoutine::responseLevel1IsValid;
};
