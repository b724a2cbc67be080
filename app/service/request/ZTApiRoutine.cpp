#include "app/service/request/ZTApiRoutine.h"

#include "app/service/request/RequestText.h"
#include "app/service/request/RoutineNotices.h"
#include "app/service/log/ZtLogPrint.h"
#include "platform/foundation/JsonDocument.h"
#include "platform/foundation/ValueDescription.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Utf8.h"
#include "platform/foundation/Mask.h"

namespace {

std::optional<std::string>& classWideBase() {
    static std::optional<std::string> base;
    return base;
}

bool isEmpty(const std::optional<std::string>& text) { return !text || text->empty(); }

const char* const kSendingText = "取数据中，请稍候...";
const char* const kFailureTip = "网络加载失败，请稍后再试";
const char* const kNoEntityText = "没有找到实体对象";
const char* const kReplacedText = "请求被取消";

// A value counts as given when it is a non-empty text, a non-zero number or anything else present.
bool isGiven(const std::optional<pf::Value>& value) {
    if (!value || value->isNull()) return false;
    if (value->isText()) return !value->text()->empty();
    if (value->isNumber()) return value->toDouble() != 0;
    return true;
}

// Whether the text counts at most `units` UTF-16 units, without counting past them.
bool fitsUtf16Units(std::string_view text, std::size_t units) {
    return pf::utf16ToByteOffset(text, units) == text.size() && pf::utf16Length(text) <= units;
}

}  // namespace

void ZTApiRoutine::addParam_key(const std::optional<std::string>& key, const std::optional<pf::Value>& value) {
    if (!key) return;
    dictParam.set(*key, value.value_or(pf::Value("")));
}

void ZTApiRoutine::delParam_key(const std::string& key) { dictParam.remove(key); }

void ZTApiRoutine::addHeader_key(const std::optional<std::string>& value, const std::optional<std::string>& name) {
    if (!value || !name) return;
    dictHeader.set(*name, pf::Value(*value));
}

bool ZTApiRoutine::addParam_key_value_msg_msgTime(const std::optional<std::string>& key,
                                                  const std::optional<pf::Value>& value,
                                                  const std::optional<std::string>& msg, int msgTime) {
    if (isGiven(value)) {
        addParam_key(key, value);
        return true;
    }
    if (!isEmpty(msg)) {
        if (msgTime != 0)
            showRoutineMessageTip(*msg);
        else
            showRoutineAlert("提示信息", *msg, "确定");
    }
    return false;
}

void ZTApiRoutine::init_urlBase(const std::optional<std::string>& base) { classWideBase() = base; }

void ZTApiRoutine::getData_url(const std::string& path, std::int64_t type) {
    if (isEmpty(classWideBase()) && isEmpty(urlBase)) {
        showRoutineAlert("提示消息", "URL的头部未初始化\n\n请使用\n[ZTApiRoutine init_urlBase:@\"http://...\"]\n进行初始化",
                         "确认");
        return;
    }
    routine_type = type;
    requestUrl = path;
    if (isRunning()) cancel();
    send_ChildClassName(resClass1 ? pf::fw::TextRef(resClass1->name()) : pf::fw::TextRef());
}

// A plain answer is kept as read: its entities are built straight from the parse, and Values are
// made only of what the envelope keeps, when that is asked for. Another answer is read leniently,
// its log line's description counted as it is read when the log writes.
pf::fw::Message::AnswerRead ZTApiRoutine::readAnswer(const std::string& body) const {
    const pf::JsonReading how{body.capacity() - body.size()};
    if (auto document = pf::JsonDocument::read(body, how)) return {std::nullopt, std::nullopt, std::move(document)};
    // A length left at 0 was not counted (the text needed more than the plain reading), or is 0.
    std::size_t length = 0;
    AnswerRead read{readAnswerJson(body, ZtLogIsWriting() ? &length : nullptr), {}};
    if (read.json && length) read.describedLength = length;
    return read;
}

std::string ZTApiRoutine::responseString2Format(const std::string& text) const { return indentAnswerText(text); }

std::string ZTApiRoutine::baseAddress() const { return urlBase ? *urlBase : classWideBase().value_or(""); }

std::string ZTApiRoutine::requestAddress() const { return joinRequestUrl(baseAddress(), requestUrl.value_or("")); }

void ZTApiRoutine::onSending() {
    resArray.clear();
    setErrorCode(0);
    setErrorText(kSendingText);
    std::string url = requestAddress();
    ZTLOG("SENDED:%@", url);
    if (!dictHeader.empty()) ZTLOG("HEADER:\n %@", pf::maskCredentialValues(pf::Value(dictHeader)));
    ZTLOG(" PARAM:\n %@", pf::maskCredentialValues(pf::Value(dictParam)));
    buildRequest(url);
    installTrainingUserAgent();
}

void ZTApiRoutine::buildRequest(const std::string& url) {
    pf::fw::MessageRequest built;
    built.url = url;
    built.parameters = dictParam;
    bool jsonBody = routine_type == 2 || routine_type == 3;
    switch (routine_type) {
    case 1: built.method = "POST"; break;
    case 2: built.method = "POST"; break;
    case 3: built.method = "PUT"; break;
    case 4: built.method = "PUT"; break;
    case 5: built.method = "DELETE"; break;
    default: built.method = "GET"; break;
    }
    if (jsonBody) {
        built.bodyKind = pf::net::BodyKind::Json;
    } else {
        for (const auto& [name, value] : dictHeader) built.setHeader(name, value.toText());
        if (built.method != "GET" && !dictParam.empty()) built.bodyKind = pf::net::BodyKind::Form;
    }
    setRequest(std::move(built));
}

void ZTApiRoutine::onSucceeded() {
    if (!resClass1) {
        setErrorCode(kNoEnvelopeClassCode);
        setErrorText("未设置返回数据的类别");
        return;
    }
    logAnswer();
    if (auto document = takeAnswerDocument()) return decode(document);
    auto json = takeAnswerJson();
    if (!json) {
        setErrorCode(kNotJsonCode);
        setErrorText("数据解析失败");
        return;
    }
    if (json->isObject()) decodeObject(std::move(*json));
    else if (json->isList()) decodeList(std::move(*json));
}

void ZTApiRoutine::logAnswer() {
    ZTLOG("%@ %@", modelStamp, requestUrl);
    std::string_view text = answerText() ? std::string_view(*answerText()) : std::string_view();
    if (fitsUtf16Units(text, 2000)) {
        // Masked before the lines are broken: a value holding a bracket would be broken across
        // lines, and each line is masked on its own.
        ZTLOG_TEXT(responseString2Format(maskAnswerSecrets(pf::maskCredentials(text))));
    } else if ((answerDocument() || answerJson()) && !answerMayNameSecrets(text) && ZtLogIsWriting()) {
        // Nothing in it to mask: only the head of the description that the line can hold is
        // written out, the rest is counted. A document is described on the log's own thread,
        // while its entities are built here.
        if (const auto& document = answerDocument()) {
            ZTLOG_TEXT_LATER([document] {
                std::string head = document->describedHead(pf::kMaxLogLineBytes + 1);
                const std::size_t leftOut = document->describedLength() - head.size();
                return pf::LineBody{std::move(head), leftOut};
            });
            return;
        }
        std::string head = pf::describedHead(*answerJson(), pf::kMaxLogLineBytes + 1);
        std::size_t length = answerDescribedLength() ? *answerDescribedLength() : pf::describedLength(*answerJson());
        ZTLOG_TEXT_HEAD(head, length - head.size());
    } else {
        ZTLOG_TEXT(maskAnswerSecrets(pf::describe(answerJson())));
    }
}

bool ZTApiRoutine::makeEnvelope(pf::fw::ActiveObjectPtr made) {
    resData1 = std::dynamic_pointer_cast<ZTDataResponseInfo>(std::move(made));
    if (resData1) return true;
    setErrorCode(kNoEnvelopeCode);
    showRoutineFailureTip(kNoEntityText);
    setErrorText(kNoEntityText);
    return false;
}

void ZTApiRoutine::decodeObject(pf::Value&& json) {
    if (!makeEnvelope(resClass1->create())) return;
    // The envelope's list and object fields hold the answer's values unchanged, so the entities
    // are built from the answer itself, which then moves into the envelope: one copy of the
    // answer's values, the entities'.
    if (resClass2) {
        for (const auto& field : resClass1->ownFields())
            if (const pf::Value* value = json.get(field.name)) appendEntitiesOf(*value, field.kind);
    }
    resData1->assignJson(std::move(*json.objectValue()));
    if (!responseLevel1IsValid()) fail();
}

// A list field gives one entity per element that builds; an object field one entity.
void ZTApiRoutine::appendEntitiesOf(const pf::Value& value, pf::fw::FieldKind kind) {
    auto append = [this](const pf::Value& element) {
        if (auto entity = resClass2->fromJson(element)) resArray.push_back(std::move(entity));
    };
    if (kind == pf::fw::FieldKind::MutableList) {
        if (const auto* list = value.listValue()) {
            resArray.reserve(resArray.size() + list->size());
            for (const auto& element : *list) append(element);
        }
    } else if (kind == pf::fw::FieldKind::Object) {
        append(value);
    }
}

void ZTApiRoutine::decodeList(pf::Value&& json) {
    resArray.reserve(json.size());
    for (auto& element : *json.listValue())
        if (auto entity = resClass1->fromJson(std::move(element))) resArray.push_back(std::move(entity));
}

void ZTApiRoutine::decode(const pf::fw::JsonDocumentPtr& document) {
    pf::JsonNode root = document->root();
    simdjson::dom::object members;
    if (root.get(members) == simdjson::SUCCESS) {
        // A repeated key keeps its last value, as the Value read from the answer holds it.
        if (pf::repeatsAKey(members)) return decodeObject(pf::jsonValue(root));
        return decodeObject(root, document);
    }
    simdjson::dom::array elements;
    if (root.get(elements) != simdjson::SUCCESS) return;
    resArray.reserve(elements.size());
    for (pf::JsonNode element : elements)
        if (auto entity = resClass1->fromJson(element, document)) resArray.push_back(std::move(entity));
}

// decodeObject from the document: the envelope keeps its list unmade until it is asked for.
void ZTApiRoutine::decodeObject(const simdjson::dom::element& json, const pf::fw::JsonDocumentPtr& document) {
    if (!makeEnvelope(resClass1->fromJson(json, document))) return;
    if (resClass2) {
        for (const auto& field : resClass1->ownFields()) {
            pf::JsonNode value;
            if (json.at_key(field.name).get(value) == simdjson::SUCCESS) appendEntitiesOf(value, field.kind, document);
        }
    }
    if (!responseLevel1IsValid()) fail();
}

void ZTApiRoutine::appendEntitiesOf(const simdjson::dom::element& value, pf::fw::FieldKind kind,
                                    const pf::fw::JsonDocumentPtr& document) {
    auto append = [&](pf::JsonNode element) {
        if (auto entity = resClass2->fromJson(element, document)) resArray.push_back(std::move(entity));
    };
    simdjson::dom::array list;
    if (kind == pf::fw::FieldKind::MutableList && value.get(list) == simdjson::SUCCESS) {
        resArray.reserve(resArray.size() + list.size());
        for (pf::JsonNode element : list) append(element);
    } else if (kind == pf::fw::FieldKind::Object) {
        append(value);
    }
}

void ZTApiRoutine::onFailed() {
    showRoutineFailureTip(kFailureTip);
    if (hasAnswer()) ZTLOG("通讯失败: %@", maskAnswerSecrets(*answerText()));
    if (errorCode() == 0) setErrorCode(kRejectedCode);
    // The sending text would read as if the request were still on its way.
    if (errorText().empty() || errorText() == kSendingText) setErrorText(kFailureTip);
}

void ZTApiRoutine::onCancelled() {
    ZTLOG("通讯取消：%@(%@,%@)", modelStamp, requestUrl, className());
    setErrorCode(kReplacedCode);
    setErrorText(kReplacedText);
    fail();
}

bool PrjApiRoutine::responseLevel1IsValid(const std::shared_ptr<ZTDataResponseInfo>& envelope) {
    if (envelope && envelope->getResponseCode() != 0) {
        resData1 = envelope;
        return false;
    }
    return true;
}

PF_DEFINE_CLASS(ZTApiRoutine)
PF_DEFINE_CLASS(PrjApiRoutine)
