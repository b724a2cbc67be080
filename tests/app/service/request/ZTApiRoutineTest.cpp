/*
 * Drives PrjApiRoutine against a stubbed HTTP client and checks what the responder hears, what
 * request the stub receives, which envelope and entities are built, and what is logged. The
 * fixture gives each test a new routine with an envelope class in resClass1 and an entity class in
 * resClass2; tests that need others replace them before sending. A send only queues the request,
 * so a test must advance the main run loop before it looks at the results. Time moves only by
 * those calls, which makes the delay and timeout cases exact without real waiting.
 */
#include <gtest/gtest.h>

#include <functional>

#include "app/service/request/ResponeActiveObject.h"
#include "app/service/request/ZTApiRoutine.h"
#include "app/service/request/ZTDataEntity.h"
#include "app/service/request/RequestText.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/Mask.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/AlertCenter.h"
#include "tests/app/service/ServiceTestSupport.h"

namespace {

using pf::Value;
using pf::fw::MessageState;
using pf::net::StubAnswer;
using service_test::RecordingResponder;

// The entity built from elements of Data. It is handed to the routine as a class pointer, not by
// name.
class PrjCourse : public PrjDataEntity {
    PF_ACTIVE_OBJECT(PrjCourse, PrjDataEntity)
public:
    std::optional<std::int64_t> CourseId;
    std::optional<std::string> CourseTitle;
    PF_FIELDS(CourseId, CourseTitle)
};
PF_DEFINE_CLASS(PrjCourse)

class ZTApiRoutineTest : public service_test::RoutineFixture {
protected:
    void SetUp() override {
        RoutineFixture::SetUp();
        routine = pf::fw::Message::routineWithResponder<PrjApiRoutine>(responder);
        // The address ends with a slash and the default path begins with one; the routine has to
        // join them with a single slash.
        routine->setBaseUrl("http://server/");
        routine->resClass1 = &PrjDataLevel1::staticClass();
        routine->resClass2 = &PrjCourse::staticClass();
        // The stamp shows up in the success and cancellation log lines, where tests search for it.
        routine->modelStamp = "CourseListModel";
    }
    // Type 1 is a POST with its parameters sent as a form.
    void send(const std::string& path = "/v1/37/course/list") { routine->getData_url(path, 1); }

    std::shared_ptr<RecordingResponder> responder = std::make_shared<RecordingResponder>("PrjApiRoutine:");
    std::shared_ptr<PrjApiRoutine> routine;
};

// One way a request can end. The row prepares the stub and the routine, says how many seconds to
// advance, and gives the expected result, where code 0 means success and any other code a failure.
struct OutcomeCase {
    const char* name;
    std::function<void(pf::net::StubHttpClient&, PrjApiRoutine&)> arrange;
    double advance;
    int code;
    // Checked on success as well, where the text is still the progress message.
    const char* errorText;
    const char* loggedNeedle;  // a text some debug line must hold ("" for none)
    const char* tip;           // the routine's own tip ("" for none)
};

class ZTApiRoutineOutcomeTest : public ZTApiRoutineTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(ZTApiRoutineOutcomeTest, ResponderHearsSendingThenOneFinalState) {
    const auto& c = GetParam();
    // Runs before the send because a row may replace resClass1 as well as set the stub's answer.
    c.arrange(*stub, *routine);
    pf::DebugSinkCapture capture;
    send();
    pf::RunLoop::main().advance(c.advance);
    MessageState final = c.code == 0 ? MessageState::Succeeded : MessageState::Failed;
    EXPECT_EQ(responder->states(), (std::vector<MessageState>{MessageState::Sending, final}));
    // Stops the test here if no final state came, since the next lines read the second entry.
    ASSERT_EQ(responder->heard.size(), 2u);
    EXPECT_EQ(responder->heard[1].errorCode, c.code);
    EXPECT_EQ(responder->heard[1].errorText, c.errorText);
    // No toast at all reads as an empty text, so an empty tip in the table demands that the
    // routine showed none.
    EXPECT_EQ(pf::fw::TipCenter::shared().lastToastText().value_or(""), c.tip);
    if (*c.loggedNeedle) {
        EXPECT_NE(capture.text().find(c.loggedNeedle), std::string::npos) << capture.text();
    }
}

// Codes -981 to -983 are failures to make something of an answer that did arrive, -984 is an HTTP
// error status, -1 no connection and -2 a timeout. The rows without a built envelope and those
// with a failed transfer show a tip; a missing envelope class and text that isn't JSON do not.
const OutcomeCase kOutcomes[] = {
    {"Succeeded", [](auto& s, auto&) { s.on("POST", "/v1/37/course/list", StubAnswer::envelope(Value::list({}))); },
     1, 0, "取数据中，请稍候...", "CourseListModel /v1/37/course/list", ""},
    {"NoEnvelopeClass",
     [](auto& s, auto& r) {
         // The stub's answer is a good one, so the failure can only come from the missing class.
         r.resClass1 = nullptr;
         s.on("POST", "/v1/37/course/list", StubAnswer::envelope(Value::list({})));
     },
     1, -981, "未设置返回数据的类别", "", ""},
    {"NotJson", [](auto& s, auto&) { s.on("POST", "/v1/37/course/list", StubAnswer::text("<html>oops</html>")); }, 1,
     -982, "数据解析失败", "<html>oops</html>", ""},
    {"NoEnvelopeBuilt",
     [](auto& s, auto& r) {
         r.resClass1 = &ResponeErrorMsg::staticClass();  // builds, but is no envelope of this family
         s.on("POST", "/v1/37/course/list", StubAnswer::envelope(Value::list({})));
     },
     1, -983, "没有找到实体对象", "", "没有找到实体对象"},
    {"ServerErrorWithJsonBody",
     [](auto& s, auto&) { s.on("POST", "/v1/37/course/list", StubAnswer::json(Value::object({{"Code", 9}, {"Message", "boom"}}), 500)); },
     1, -984, "HTTP status 500", "通讯失败: {\"Code\":9", "网络加载失败，请稍后再试"},
    {"NoAnswer", [](auto& s, auto&) { s.on("POST", "/v1/37/course/list", StubAnswer::failure("connection refused")); },
     1, -1, "connection refused", "", "网络加载失败，请稍后再试"},
    {"TimeOutAfterTenSeconds", [](auto& s, auto&) { s.on("POST", "/v1/37/course/list", StubAnswer::silence()); }, 10.02,
     -2, "timeout", "", "网络加载失败，请稍后再试"},
};

INSTANTIATE_TEST_SUITE_P(Outcomes, ZTApiRoutineOutcomeTest, ::testing::ValuesIn(kOutcomes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZTApiRoutineTest, NoFinalStateBeforeTenSeconds) {
    stub->on("POST", "/v1/37/course/list", StubAnswer::silence());
    send();
    // Together with the timeout row, which advances 10.02 seconds, this pins the limit from both
    // sides.
    pf::RunLoop::main().advance(9.9);
    EXPECT_EQ(responder->states(), (std::vector<MessageState>{MessageState::Sending}));
}

TEST_F(ZTApiRoutineTest, SecondSendWhileSendingFailsTheFirstWith985) {
    // The answer takes one second. Advancing 0.5 leaves the first request under way when the
    // second send comes, and the 2 seconds after that are enough for the second answer.
    stub->on("POST", "/v1/37/course/list", StubAnswer::envelope(Value::list({})).after(1));
    pf::DebugSinkCapture capture;
    send();
    pf::RunLoop::main().advance(0.5);
    send();
    pf::RunLoop::main().advance(2);
    // The cancelled request reports its failure before the new one reports Sending, so the
    // responder never sees two requests open at once.
    ASSERT_EQ(responder->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Failed,
                                                              MessageState::Sending, MessageState::Succeeded}));
    EXPECT_EQ(responder->heard[1].errorCode, -985);
    EXPECT_EQ(responder->heard[1].errorText, "请求被取消");
    EXPECT_NE(capture.text().find("通讯取消：CourseListModel(/v1/37/course/list,PrjApiRoutine)"), std::string::npos);
    // Both requests reached the stub; cancelling the first did not stop it from being sent.
    EXPECT_EQ(stub->count("/v1/37/course/list"), 2u);
}

TEST_F(ZTApiRoutineTest, SecondSendWhileQueuedDropsTheFirstWithoutAReport) {
    stub->on("POST", "/v1/37/course/list", StubAnswer::envelope(Value::list({})));
    send();
    // There is no run loop turn between the two sends, so the first is replaced while it is still
    // queued.
    send("/v1/37/course/other");
    pf::RunLoop::main().advance(1);
    // Both states belong to the second request, which fails because only the first path has an
    // answer in the stub. The replaced request leaves no trace with the responder or the stub.
    EXPECT_EQ(responder->states(), (std::vector<MessageState>{MessageState::Sending, MessageState::Failed}));
    EXPECT_EQ(stub->count("/v1/37/course/list"), 0u);
    EXPECT_EQ(stub->count("/v1/37/course/other"), 1u);
}

TEST_F(ZTApiRoutineTest, ListEnvelopeDecodesItsDataIntoEntities) {
    // The 3 in the middle builds no entity, so resArray ends up with 2 entries while the envelope
    // still counts 3. The text "5" becomes the number 5.
    stub->on("POST", "/v1/37/course/list",
             StubAnswer::envelope(Value::list({Value::object({{"CourseId", "5"}, {"CourseTitle", "A"}}), 3,
                                               Value::object({{"CourseId", 6}})})));
    send();
    pf::RunLoop::main().advance(1);
    ASSERT_EQ(routine->resArray.size(), 2u);
    auto first = std::dynamic_pointer_cast<PrjCourse>(routine->resArray[0]);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->CourseId, 5);
    EXPECT_EQ(first->CourseTitle, "A");
    EXPECT_EQ(routine->resData1->getResponseCount(), 3);
}

// The entities take copies of their values and the envelope takes the answer itself.
TEST_F(ZTApiRoutineTest, EnvelopeAndEntitiesBothHoldTheAnswersValues) {
    stub->on("POST", "/v1/37/course/list",
             StubAnswer::envelope(Value::list({Value::object({{"CourseId", 5}, {"CourseTitle", "A long title of a course"}})})));
    send();
    pf::RunLoop::main().advance(1);
    ASSERT_EQ(routine->resArray.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<PrjCourse>(routine->resArray[0])->CourseTitle, "A long title of a course");
    auto envelope = std::dynamic_pointer_cast<PrjDataLevel1>(routine->resData1);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->getResponseCount(), 1);
    ASSERT_TRUE(envelope->Data.get());
    // Writing the envelope's data back as JSON proves that building the entities took nothing out
    // of it.
    EXPECT_EQ(pf::writeJson(pf::fw::Object(*envelope->Data.get()).toJson()),
              R"([{"CourseId":5,"CourseTitle":"A long title of a course"}])");
    // The parsed answer is no longer held by the routine once the envelope has taken it, but the
    // original text stays available.
    EXPECT_FALSE(routine->answerJson());
    EXPECT_NE(routine->answerText()->find("A long title"), std::string::npos);
}

TEST_F(ZTApiRoutineTest, ObjectEnvelopeDecodesTheSingleObjectOnly) {
    routine->resClass1 = &PrjDataLevel1A::staticClass();
    // Three answers in turn: an object, a list and a text. Only the object fits the object
    // envelope's single entity.
    stub->onSequence("POST", "/v1/37/course/info",
                     {StubAnswer::envelope(Value::object({{"CourseId", 9}})), StubAnswer::envelope(Value::list({1})),
                      StubAnswer::envelope(Value("text"))});
    send("/v1/37/course/info");
    pf::RunLoop::main().advance(1);
    ASSERT_EQ(routine->resArray.size(), 1u);
    EXPECT_EQ(std::dynamic_pointer_cast<PrjCourse>(routine->resArray[0])->CourseId, 9);
    for (int i = 0; i < 2; ++i) {
        send("/v1/37/course/info");
        pf::RunLoop::main().advance(1);
        // An answer without a usable object still succeeds, and the entity left from the send
        // before must be gone.
        EXPECT_TRUE(routine->resArray.empty());
        EXPECT_EQ(responder->states().back(), MessageState::Succeeded);
    }
}

TEST_F(ZTApiRoutineTest, ListAnswerBuildsEnvelopesAndKeepsThePreviousEnvelope) {
    // The second answer is a bare list with no envelope around it. Its two objects are built as
    // envelopes of resClass1 and put in resArray, and the 4 is skipped.
    stub->onSequence("POST", "/v1/37/course/list",
                     {StubAnswer::envelope(Value::list({}), 1, "no access"),
                      StubAnswer::json(Value::list({Value::object({{"Code", 0}}), 4, Value::object({{"Code", 2}})}))});
    send();
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(responder->states().back(), MessageState::Succeeded);  // a non-zero Code is the screens' call
    EXPECT_EQ(routine->resData1->getResponseCode(), 1);
    EXPECT_EQ(routine->resData1->getResponseMsg(), "no access");
    auto previous = routine->resData1;
    send();
    pf::RunLoop::main().advance(1);
    ASSERT_EQ(routine->resArray.size(), 2u);
    EXPECT_TRUE(std::dynamic_pointer_cast<PrjDataLevel1>(routine->resArray[1]));
    // Compares pointers: the envelope of the first answer is left in place, not rebuilt. After a
    // bare list, resData1 therefore describes an earlier answer.
    EXPECT_EQ(routine->resData1, previous);
}

TEST_F(ZTApiRoutineTest, UrlJoinsWithOneSlashAndParametersTravelAsForm) {
    stub->on("POST", "/v1/37/course/list", StubAnswer::envelope(Value::list({})));
    // A missing value is sent as an empty text, while a missing key drops the whole parameter, so
    // three calls give two form fields. The number 2 travels as the text "2".
    routine->addParam_key("pageIndex", 2);
    routine->addParam_key("title", std::nullopt);
    routine->addParam_key(std::nullopt, "ignored");
    // The value comes first and the header's name second.
    routine->addHeader_key("application/json;encoding=utf-8", "X-Kind");
    // Two leading slashes here and one at the end of the base address must still give a single
    // slash.
    send("//v1/37/course/list");
    pf::RunLoop::main().advance(1);
    const auto& request = stub->last();
    EXPECT_EQ(request.url, "http://server/v1/37/course/list");
    EXPECT_EQ(request.formValue("pageIndex"), "2");
    EXPECT_EQ(request.formValue("title"), "");
    EXPECT_EQ(request.form.size(), 2u);
    EXPECT_EQ(request.header("X-Kind"), "application/json;encoding=utf-8");
}

TEST_F(ZTApiRoutineTest, RequestTypesChooseMethodAndBody) {
    stub->setFallback(StubAnswer::envelope(Value::list({})));
    routine->addParam_key("a", "1");
    routine->addHeader_key("v", "X-H");
    // json says whether the parameters travel as a JSON body, header whether the custom header is
    // sent along.
    struct TypeCase {
        std::int64_t type;
        const char* method;
        bool json;
        bool header;
    };
    // Types 2 and 3 send JSON and leave the custom header out. Type 9 stands for a number with no
    // meaning of its own and falls back to GET, like 0.
    for (const auto& c : {TypeCase{1, "POST", false, true}, TypeCase{2, "POST", true, false},
                          TypeCase{3, "PUT", true, false}, TypeCase{5, "DELETE", false, true},
                          TypeCase{0, "GET", false, true}, TypeCase{9, "GET", false, true}}) {
        // The routine is reused, so this also shows that parameters and headers added once stay
        // for later sends. The path has no leading slash and is still joined correctly.
        routine->getData_url("v1/x", c.type);
        pf::RunLoop::main().advance(1);
        const auto& request = stub->last();
        EXPECT_EQ(request.method, c.method) << c.type;
        EXPECT_EQ(request.json.has_value(), c.json) << c.type;
        if (c.json) {
            EXPECT_EQ(*request.json, Value::object({{"a", "1"}})) << c.type;
        }
        EXPECT_EQ(request.header("X-H").has_value(), c.header) << c.type;
        if (std::string(c.method) == "GET") {
            EXPECT_EQ(request.queryValue("a"), "1") << c.type;
        }
    }
}

TEST_F(ZTApiRoutineTest, ParameterChecksAcceptOnlyGivenValues) {
    // The number 0 counts as not given, but the text "0" is a value. Empty text and a missing
    // value are refused; an empty list is accepted.
    EXPECT_FALSE(routine->addParam_key_value_msg_msgTime("n", 0, std::nullopt, 0));
    EXPECT_TRUE(routine->addParam_key_value_msg_msgTime("t", "0", std::nullopt, 0));
    // With a time of 1 the message appears as a toast; with 0, two checks further down, it becomes
    // an alert that has to be confirmed.
    EXPECT_FALSE(routine->addParam_key_value_msg_msgTime("e", "", "请输入标题", 1));
    EXPECT_EQ(pf::fw::TipCenter::shared().lastToastText(), "请输入标题");
    EXPECT_FALSE(routine->addParam_key_value_msg_msgTime("e", std::nullopt, "请选择课程", 0));
    ASSERT_TRUE(pf::ui::AlertCenter::shared().top());
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->alertTitle(), "提示信息");
    EXPECT_EQ(pf::ui::AlertCenter::shared().top()->buttonTitles(), std::vector<std::string>{"确定"});
    EXPECT_TRUE(routine->addParam_key_value_msg_msgTime("o", Value::list({}), std::nullopt, 1));
    // Refused values are never added, and the keys keep the order in which they were added.
    EXPECT_EQ(routine->dictParam.keys(), (std::vector<std::string>{"t", "o"}));
    routine->delParam_key("t");
    EXPECT_EQ(routine->getDictParam().keys(), (std::vector<std::string>{"o"}));
}

TEST_F(ZTApiRoutineTest, MissingBaseAddressSendsNothing) {
    routine->setBaseUrl(std::nullopt);
    send();
    pf::RunLoop::main().advance(1);
    // Not even Sending is reported, so a screen waiting for a final state gets none; the alert is
    // the only sign.
    EXPECT_TRUE(responder->heard.empty());
    EXPECT_TRUE(stub->requests().empty());
    auto alert = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "提示消息");
    EXPECT_EQ(alert->alertMessage(), "URL的头部未初始化\n\n请使用\n[ZTApiRoutine init_urlBase:@\"http://...\"]\n进行初始化");
    EXPECT_EQ(alert->buttonTitles(), std::vector<std::string>{"确认"});
}

TEST_F(ZTApiRoutineTest, LogLinesMaskTheAccessTokenInParametersAndQuery) {
    stub->setFallback(StubAnswer::envelope(Value::list({})));
    routine->addParam_key("accessToken", "SECRET-TOKEN-1");
    routine->addParam_key("password", "SECRET-PASS-2");
    // The value holds a semicolon and a closing brace, the same characters that end an entry in
    // the logged parameter list. A masker that stopped at the first of them would leave the rest
    // readable.
    routine->addParam_key("pwd", "ab;SECRET-PASS-4}");
    pf::DebugSinkCapture capture;
    // Here the token is part of the path's own query, not an added parameter, so it has to be
    // masked in the logged address too.
    routine->getData_url("v1/x?accessToken=SECRET-TOKEN-3&a=1", 0);
    pf::RunLoop::main().advance(1);
    std::string text = capture.text();
    EXPECT_NE(text.find("SENDED:http://server/v1/x?accessToken=******&a=1"), std::string::npos) << text;
    EXPECT_NE(text.find(" PARAM:\n {accessToken = ******;"), std::string::npos) << text;
    // All the hidden values contain the same marker, so one search covers every one of them.
    EXPECT_EQ(text.find("SECRET-"), std::string::npos) << text;
}

TEST_F(ZTApiRoutineTest, AnswerDumpsMaskSecretsTokensAndCodes) {
    // Values holding brackets and quotes, which the short dump breaks lines at.
    stub->onSequence("POST", "/v1/37/course/list",
                     {StubAnswer::envelope(Value::object({{"SharedSecret", "SECRET-A"},
                                                          {"token", "SECRET-B"},
                                                          {"accessToken", "abc{SECRET-D}xyz"},
                                                          {"password", "p[w],\"SECRET-E"}})),
                      StubAnswer::json(Value::object({{"client_secret", "SECRET-C"}, {"Code", 1}}), 500)});
    // Data is an object in the first answer, which calls for the object envelope.
    routine->resClass1 = &PrjDataLevel1A::staticClass();
    pf::DebugSinkCapture capture;
    send();
    pf::RunLoop::main().advance(1);
    send();
    pf::RunLoop::main().advance(1);
    // Shows that the second send really ended in the server error, so the dump of a failed answer
    // is covered as well.
    EXPECT_EQ(responder->heard.back().errorCode, -984);
    // Without this the next check would also pass if nothing had been logged.
    EXPECT_NE(capture.text().find("\"SharedSecret\":\"******\""), std::string::npos) << capture.text();
    EXPECT_EQ(capture.text().find("SECRET-"), std::string::npos) << capture.text();
}

// An answer past a line's length is written as the head of its description with the count of
// what is left out; the line must read exactly as the whole masked description, cut, would give.
TEST_F(ZTApiRoutineTest, LongAnswerDumpReadsAsTheWholeMaskedDescriptionCut) {
    struct Case {
        const char* name;
        std::string lastKey;  // the last element's extra key, past the cut
        std::string after;    // what follows the value: a comment is read by the lenient pass
    };
    // Each row leads the dump down a different path: a harmless key, a secret key beyond the cut,
    // an escape that could spell a secret word, and text that needs the lenient reading.
    const Case cases[] = {{"plain", "Remark", ""},
                          {"secret", "SharedSecret", ""},
                          {"escape", "R\\u0065mark", ""},
                          {"lenient", "Remark", " /* read leniently */"}};
    for (const auto& c : cases) {
        std::string text = R"({"Code":0,"Message":"","Data":[)";
        for (int i = 0; i < 1500; ++i)
            text += R"({"CourseId":)" + std::to_string(i) + R"(,"CourseTitle":"课程安全)" + std::to_string(i) +
                    R"(","token":"tok)" + std::to_string(i) + R"(","Score":4.5},)";
        text += "{\"" + c.lastKey + R"(":"a long hidden value"}]})" + c.after;
        // A path of its own: the stub answers a path by its first rule.
        std::string path = std::string("/v1/37/course/") + c.name;
        stub->on("POST", path, StubAnswer::text(text));
        pf::DebugSinkCapture capture;
        send(path);
        pf::RunLoop::main().advance(1);
        ASSERT_EQ(routine->resArray.size(), 1501u) << c.name;
        std::string dump;
        // The dump is far longer than any other line logged for this request, so the longest line
        // is taken to be it.
        for (const std::string& line : capture.lines())
            if (line.size() > dump.size()) dump = line;
        // Keeps everything up to and including the first tab. With no tab, find gives npos, adding
        // 1 wraps to 0, and the prefix is empty.
        std::string prefix = dump.substr(0, dump.find('\t') + 1);
        // Builds the expected line the slow way: read the whole answer, describe it, mask all of
        // it, and only then let maskedLogLine cut it.
        std::string whole = prefix + maskAnswerSecrets(readAnswerJson(text)->toText()) + " ";
        EXPECT_EQ(dump, pf::maskedLogLine(whole)) << c.name;
        EXPECT_NE(dump.find("more bytes left out"), std::string::npos) << c.name;
        // Element 1 lies well inside the part that is kept, so its token would show here if the
        // head were written unmasked.
        EXPECT_EQ(dump.find("tok1"), std::string::npos) << c.name;
    }
}

TEST(ZTApiRoutineFormatTest, IndentedAnswerBreaksAfterOpenersAndBeforeClosers) {
    // The outermost level is not indented and the next one gets four spaces. A comma after a
    // closing bracket starts a new line, but the one between 1 and 2 does not.
    ZTApiRoutine routine;
    EXPECT_EQ(routine.responseString2Format(R"({"a":[1,2],"b":{"c":1}})"),
              "{\n\"a\":[\n    1,2\n],\n\"b\":{\n    \"c\":1\n}\n}");
}

}  // namespace
