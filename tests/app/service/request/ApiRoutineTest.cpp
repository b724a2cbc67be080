/*
 * Drives single-page API routines against a stubbed HTTP client and a hand-advanced run loop, and
 * checks what their responder hears, what goes over the wire and what reaches the logs. A test
 * sets the stub's answer first, then builds a routine, sends it and advances the loop, since
 * reports and requests come only as the loop turns. The responder copies each message's outcome
 * into a list that the tests read afterwards. Envelope classes declared here give the routines
 * something to decode, and they must be registered before a routine looks one up. A last test
 * checks the request object's parameter and header maps alone, with no sending.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "app/service/request/ApiRoutine.h"
#include "app/service/config/AppConfig.h"
#include "app/service/request/RequestActiveObject.h"
#include "app/service/request/RequestText.h"
#include "app/service/request/ResponeActiveObject.h"
#include "platform/foundation/AppPaths.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/TipCenter.h"
#include "tests/app/service/ServiceTestSupport.h"

namespace {

using pf::Value;
using pf::fw::MessageState;
using pf::fw::TextRef;
using pf::net::StubAnswer;

class VideoUrlData : public pf::fw::ActiveObject {
    PF_ACTIVE_OBJECT(VideoUrlData, pf::fw::ActiveObject)
public:
    std::optional<std::string> Url;
    PF_FIELDS(Url)
};
PF_DEFINE_CLASS(VideoUrlData)

class VideoUrlTestRespone : public ResponeActiveObject {
    PF_ACTIVE_OBJECT(VideoUrlTestRespone, ResponeActiveObject)
public:
    // Stays a pointer that may be null, so the decoding test asserts it before reading the address
    // through it.
    std::shared_ptr<VideoUrlData> Data;
    PF_FIELDS(Data)
};
PF_DEFINE_CLASS(VideoUrlTestRespone)

// What a responder heard of a single-page routine.
struct HeardApi {
    // Values are copied as each message arrives. The routine is one object that changes as it
    // goes, so a kept reference would show its final state in every entry.
    MessageState state;
    int errorMsgCode;
    std::optional<std::string> errorMessage;
    pf::fw::ActiveObjectPtr respone;
};

class ApiResponder : public pf::fw::Responder {
public:
    ApiResponder() {
        // The handler is registered for "ApiRoutine:" messages, and the cast below is unchecked:
        // registering it for a message of another type would make the cast undefined behaviour.
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
            auto& routine = static_cast<ApiRoutine&>(m);
            heard.push_back({m.state(), routine.errorMsgCode, routine.errorMessage, routine.respone});
        });
    }
    std::vector<HeardApi> heard;
};

// Shared by the tests as one object, because cancelling by class name compares the tag object and
// not its text. A second TextRef with equal text would not match a routine sent with this one.
const TextRef kVideoClass("VideoUrlTestRespone");
const char* const kPath = "v1/37/12/video/getvideourl";

class ApiRoutineTest : public service_test::RoutineFixture {
protected:
    void SetUp() override {
        RoutineFixture::SetUp();
        VideoUrlTestRespone::staticClass();  // routines find envelope classes by name
    }
    // Returns a routine that is set up but not sent, so a test can still change its mode, body or
    // headers. The token added here is what later checks look for in the form, in the query or
    // masked in the log.
    std::shared_ptr<ApiRoutine> makeRoutine() {
        auto routine = pf::fw::Message::routineWithResponder<ApiRoutine>(responder);
        routine->httpBaseUrl = "http://server";
        routine->request->addParam("tok-value", "accessToken");
        return routine;
    }

    // GoogleTest builds a new fixture for each test, so the list of heard messages starts empty
    // and its size can be compared exactly.
    std::shared_ptr<ApiResponder> responder = std::make_shared<ApiResponder>();
};

// An empty errorMessage differs from an absent one: "" is the text of a successful envelope,
// nullopt means that no message was set. The last field is independent of success, since an
// envelope with Code 2 fails the routine and is still handed over.
struct ApiCase {
    const char* name;
    StubAnswer answer;
    TextRef className;
    MessageState state;
    int errorMsgCode;
    std::optional<std::string> errorMessage;
    bool responeBuilt;
};

class ApiRoutineOutcomeTest : public ApiRoutineTest, public ::testing::WithParamInterface<ApiCase> {};

TEST_P(ApiRoutineOutcomeTest, OutcomeCodeMessageAndEnvelope) {
    const auto& c = GetParam();
    // The path constant has no leading slash, while the stub matches the path as it follows the
    // host, so one is added here.
    stub->on("POST", "/" + std::string(kPath), c.answer);
    auto routine = makeRoutine();
    routine->send_url(kPath, c.className);
    pf::RunLoop::main().advance(1);
    // Exactly two reports, Sending and then the outcome. This must stop the test when it fails,
    // because the second entry is read by index below.
    ASSERT_EQ(responder->heard.size(), 2u);
    EXPECT_EQ(responder->heard[0].state, MessageState::Sending);
    const auto& last = responder->heard[1];
    EXPECT_EQ(last.state, c.state);
    EXPECT_EQ(last.errorMsgCode, c.errorMsgCode);
    EXPECT_EQ(last.errorMessage, c.errorMessage);
    EXPECT_EQ(last.respone != nullptr, c.responeBuilt);
    // The routine's own failures leave the engine's code clear; only a transport failure sets it.
    EXPECT_EQ(routine->errorCode(), std::string(c.name) == "TransportFailure" ? -1 : 0);
}

// Must be defined above the case table: objects at namespace scope in one file are initialized in
// the order of their definitions, and the table's answers are built from this value.
const Value kValid = Value::object({{"Code", 0}, {"Message", ""}, {"Data", Value::object({{"Url", "http://v"}})}});

// In the list case the second element carries Code 3, so success with code 0 shows that only the
// first element counts. "12" is well-formed JSON but neither an object nor a list, and fails like
// text that does not parse. An empty list and an unknown class name end alike, with code 100201
// and no envelope. With status 500 the envelope is built, yet its Code 5 and message "x" are not
// taken over into the routine.
const ApiCase kApiCases[] = {
    {"ObjectAnswer", StubAnswer::json(kValid), kVideoClass, MessageState::Succeeded, 0, "", true},
    {"FirstElementOfAList", StubAnswer::json(Value::list({kValid, Value::object({{"Code", 3}})})), kVideoClass,
     MessageState::Succeeded, 0, "", true},
    {"EmptyList", StubAnswer::json(Value::list({})), kVideoClass, MessageState::Failed, 100201, "没有返回数据", false},
    {"EnvelopeCodeAndMessage", StubAnswer::json(Value::object({{"Code", 2}, {"Message", "课程不存在"}})), kVideoClass,
     MessageState::Failed, 2, "课程不存在", true},
    {"Code1000", StubAnswer::json(Value::object({{"Code", 1000}, {"Message", "请重新登录"}})), kVideoClass,
     MessageState::Failed, 1000, "请重新登录", true},
    {"NotJson", StubAnswer::text("<html/>"), kVideoClass, MessageState::Failed, 1, "返回数据格式不正确", false},
    {"ScalarJson", StubAnswer::text("12"), kVideoClass, MessageState::Failed, 1, "返回数据格式不正确", false},
    {"NoClassName", StubAnswer::json(kValid), TextRef(), MessageState::Failed, 2, "未设置返回数据的类别", false},
    {"UnknownClassName", StubAnswer::json(kValid), TextRef("NoSuchRespone"), MessageState::Failed, 100201,
     "没有返回数据", false},
    {"Status500WithJsonBody", StubAnswer::json(Value::object({{"Code", 5}, {"Message", "x"}}), 500), kVideoClass,
     MessageState::Failed, 0, std::nullopt, true},
    {"TransportFailure", StubAnswer::failure(), kVideoClass, MessageState::Failed, 0, std::nullopt, false},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Outcomes, ApiRoutineOutcomeTest, ::testing::ValuesIn(kApiCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ApiRoutineTest, ValidAnswerDecodesItsData) {
    stub->on("POST", "/" + std::string(kPath), StubAnswer::json(kValid));
    auto routine = makeRoutine();
    routine->send_url(kPath, kVideoClass);
    pf::RunLoop::main().advance(1);
    auto answer = std::dynamic_pointer_cast<VideoUrlTestRespone>(routine->respone);
    ASSERT_TRUE(answer && answer->Data);
    EXPECT_EQ(answer->Data->Url, "http://v");
    // A success shows no tip, unlike the answer with Code 1000.
    EXPECT_FALSE(pf::fw::TipCenter::shared().lastToastText());
    EXPECT_EQ(stub->last().formValue("accessToken"), "tok-value");
}

// Each credential planted here starts with "SECRET-", so one search per text finds a leak from the
// parameters, the headers, the address or the answer's body.
TEST_F(ApiRoutineTest, LogLinesAndTraceRecordsMaskCredentials) {
    class Collect : public pf::LogAppender {
    public:
        void append(pf::LogEvent& event) override { messages.push_back(event.message); }
        std::vector<std::string> messages;
    };
    auto appender = std::make_shared<Collect>();
    // The root logger outlives the test, so the appender is taken off again before the checks.
    // Left in place, it would go on collecting records from later tests.
    pf::Logger::root().addAppender(appender);
    stub->setFallback(StubAnswer::json(Value::object({{"Code", 0}, {"Data", Value::object({{"SharedSecret", "SECRET-S"}})}})));
    auto routine = makeRoutine();
    // A described value ends at ";" or "}" as far as the line's mask can tell: values holding
    // them are masked by their names first.
    routine->request->addParam("p;SECRET-P}", "password");
    routine->request->addParam("SECRET-V", "verifyCode");
    routine->request->addHeader("h;SECRET-H", "token");
    // The path given to send_url replaces this one: the SENDING line below must show v1/a and not
    // x.
    routine->requestUrl = "x";
    pf::DebugSinkCapture capture;
    routine->send_url("v1/a?accessToken=SECRET-Q", kVideoClass);
    pf::RunLoop::main().advance(1);
    pf::Logger::root().removeAllAppenders();
    std::string logged = capture.text();
    // Masking keeps the parameter's name and puts six asterisks in place of its value, so the log
    // still tells which parameters were sent.
    EXPECT_NE(logged.find("   SENDING: http://server/v1/a?accessToken=******"), std::string::npos) << logged;
    EXPECT_EQ(logged.find("SECRET-"), std::string::npos) << logged;
    ASSERT_EQ(appender->messages.size(), 2u);  // start and succeed
    EXPECT_NE(appender->messages[0].find(" \t start      \t 0 \t "), std::string::npos) << appender->messages[0];
    for (const auto& record : appender->messages) EXPECT_EQ(record.find("SECRET-"), std::string::npos) << record;
}

// The answer's lines tell of the request that was sent, even when the routine's request has
// changed since.
TEST_F(ApiRoutineTest, TheAnswerLogsTheRequestAsItWasSent) {
    StubAnswer later = StubAnswer::json(Value::object({{"Code", 0}, {"Data", Value::object({{"Url", "u"}})}}));
    // Leaves a gap between sending and answering: the request is out at 0.1, the parameter changes
    // from 7 to 8, and the answer comes at 0.5, within the second advance.
    later.delay = 0.5;
    stub->setFallback(later);
    auto routine = makeRoutine();
    routine->request->addParam(7, "page");
    routine->request->addHeader("h-value", "X-Kind");
    pf::DebugSinkCapture capture;
    routine->send_url(kPath, kVideoClass);
    pf::RunLoop::main().advance(0.1);
    routine->request->addParam(8, "page");
    pf::RunLoop::main().advance(1);
    ASSERT_EQ(routine->state(), MessageState::Succeeded);
    std::vector<std::string> headers, params;
    for (const std::string& line : capture.lines()) {
        // Cutting from the label on drops whatever stands before it, so that the two lines can be
        // compared whole.
        if (line.find("    HEADER: ") != std::string::npos) headers.push_back(line.substr(line.find("    HEADER: ")));
        if (line.find("     PARAM: ") != std::string::npos) params.push_back(line.substr(line.find("     PARAM: ")));
    }
    ASSERT_EQ(headers.size(), 2u);
    ASSERT_EQ(params.size(), 2u);
    EXPECT_EQ(headers[1], headers[0]);
    // The first line was logged at sending and the second with the answer. Had the second been
    // made from the live request, it would show page 8 where the first shows 7.
    EXPECT_EQ(params[1], params[0]);
    EXPECT_NE(headers[0].find("h-value"), std::string::npos) << headers[0];
    EXPECT_NE(params[0].find("7"), std::string::npos) << params[0];
    EXPECT_EQ(params[0].find("tok-value"), std::string::npos) << params[0];
    EXPECT_NE(params[0].find("******"), std::string::npos) << params[0];
}

TEST_F(ApiRoutineTest, Code1000ShowsItsMessageAsATip) {
    stub->on("POST", "/" + std::string(kPath), StubAnswer::json(Value::object({{"Code", 1000}, {"Message", "请重新登录"}})));
    makeRoutine()->send_url(kPath, kVideoClass);
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(pf::fw::TipCenter::shared().lastToastText(), "请重新登录");
    // One record means that the message was shown once, not repeated by a second layer.
    EXPECT_EQ(pf::fw::TipCenter::shared().records().size(), 1u);
}

TEST_F(ApiRoutineTest, CancelledWhileSendingIsReportedAsCancelled) {
    stub->on("POST", "/" + std::string(kPath), StubAnswer::json(kValid).after(2));
    auto first = makeRoutine();
    first->send_url(kPath, kVideoClass);
    // At 0.5 the request is out and its answer is due only at 2, so the cancel meets it in flight.
    // The advance by 3 afterwards runs past that moment, and the count of two reports shows that
    // the late answer adds none.
    pf::RunLoop::main().advance(0.5);
    ApiRoutine::cancel_ByClassName(kVideoClass);
    pf::RunLoop::main().advance(3);
    ASSERT_EQ(responder->heard.size(), 2u);
    EXPECT_EQ(responder->heard[1].state, MessageState::Cancelled);
    EXPECT_EQ(responder->heard[1].errorMsgCode, 100902);
    EXPECT_EQ(responder->heard[1].errorMessage, "请求被取消");
}

TEST_F(ApiRoutineTest, CancelByClassNameMatchesOnlyTheSameTagObject) {
    stub->setFallback(StubAnswer::json(kValid));
    auto tagged = makeRoutine();
    auto untagged = makeRoutine();
    tagged->send_url(kPath, kVideoClass);
    // Sent without a class name. Such a routine is stopped by a cancel for any tag, as the next
    // call shows: it matches no tagged routine and still ends this one.
    untagged->send();
    ApiRoutine::cancel_ByClassName(TextRef("VideoUrlTestRespone"));  // equal text, another object
    EXPECT_TRUE(tagged->isRunning());
    EXPECT_FALSE(untagged->isRunning());
    // The call returns false although it stops the tagged routine, so its result does not tell
    // whether anything was cancelled.
    EXPECT_FALSE(ApiRoutine::cancel_ByClassName(kVideoClass));
    EXPECT_FALSE(tagged->isRunning());
    pf::RunLoop::main().advance(1);
    EXPECT_TRUE(responder->heard.empty());  // both were still queued: dropped without a report
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(ApiRoutineTest, BodyTextIsSentPrettyPrintedWithParametersInTheQuery) {
    stub->setFallback(StubAnswer::json(kValid));
    auto routine = makeRoutine();
    routine->setPostBodyString(R"({"Answers":[1,2]})");
    routine->send_url(kPath, kVideoClass);
    pf::RunLoop::main().advance(1);
    const auto& request = stub->last();
    // The body is parsed and written again with indentation, so the expected text is made the same
    // way instead of being compared with the string that was set.
    EXPECT_EQ(request.body, pf::writeJson(*pf::parseJson(R"({"Answers":[1,2]})"), pf::JsonLayout::Indented));
    EXPECT_EQ(request.queryValue("accessToken"), "tok-value");
}

TEST_F(ApiRoutineTest, GetModeSendsParametersInTheQuery) {
    stub->setFallback(StubAnswer::json(kValid));
    auto routine = makeRoutine();
    // The mode has to be set before sending. Without it the routines in these tests go out as
    // POST.
    routine->requestMode = "GET";
    routine->send_url(kPath, kVideoClass);
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(stub->last().method, "GET");
    EXPECT_EQ(stub->last().queryValue("accessToken"), "tok-value");
}

TEST_F(ApiRoutineTest, HeadImageIsNamedFromTheAccountWithoutLeavingItsFolder) {
    stub->setFallback(StubAnswer::json(kValid));
    auto documents = pf::AppPaths::documents();
    // The folder's name really ends in two dots. The raw account "../etc/passwd" would give
    // "imageName_../etc/passwd.jpg", which runs through this folder to the planted file. Without
    // the folder that path could not be opened at all, and the check would prove nothing.
    std::filesystem::create_directories(documents / "imageName_.." / "etc");
    std::ofstream(documents / "imageName_alice.jpg") << "ALICE";
    // Where the raw names would lead: a file the upload must never pick up.
    std::ofstream(documents / "imageName_.." / "etc" / "passwd.jpg") << "PLANTED";
    std::ofstream(root.path() / "passwd.jpg") << "PLANTED";
    for (const char* account : {"alice", "../../passwd", "../etc/passwd"}) {
        pf::UserDefaults::standard().set("lastLoginAccount", account);
        auto routine = makeRoutine();
        routine->setIsUpdataFile(true);
        routine->send_url(kPath, kVideoClass);
        pf::RunLoop::main().advance(1);
        // The image part must be there for every account, even one whose name yields no picture.
        // Only its bytes tell which file was picked up.
        const auto* image = stub->last().part("image");
        ASSERT_TRUE(image) << account;
        if (std::string(account) == "alice") {
            EXPECT_EQ(image->bytes, "ALICE");
        } else {
            EXPECT_NE(image->bytes, "PLANTED") << account;
        }
    }
}

// The parameter map is changed where it is held: later names follow in order, a name set again
// keeps its place, a copy of the request keeps what it had, and a map replaced through its field
// by something that is no object starts again empty.
TEST(RequestActiveObjectTest, ParametersAreSetInPlaceInOrderAndCopiesStandApart) {
    RequestActiveObject request;
    request.addParam(Value(1), std::string("a"));
    request.addParam(Value("x"), std::string("b"));
    // Taken while the request holds a = 1 and b = x. The changes below must not reach it, nor the
    // header added later.
    auto copy = std::dynamic_pointer_cast<RequestActiveObject>(request.copy());
    ASSERT_TRUE(copy);
    request.addParam(Value(3), std::string("a"));
    request.addParam(Value(true), std::string("c"));
    request.addParam(std::nullopt, std::string("d"));
    request.addHeader(std::string("v"), std::string("X-H"));
    // Setting a again changes 1 to 3 but keeps it first, true is described as 1, and d is missing
    // because a parameter without a value is not entered.
    EXPECT_EQ(request.paramsValue().description(), "{a = 3; b = x; c = 1;}");
    EXPECT_EQ(request.headers().keys(), std::vector<std::string>{"X-H"});
    EXPECT_EQ(copy->paramsValue().description(), "{a = 1; b = x;}");
    EXPECT_TRUE(copy->headers().empty());

    // Puts a text where the map belongs. Reading then gives an empty map, and the next parameter
    // starts a new one holding only e.
    request.dictParam = pf::fw::Dictionary(pf::fw::Object(Value("not a map")));
    EXPECT_TRUE(request.params().empty());
    request.addParam(Value(2), std::string("e"));
    EXPECT_EQ(request.paramsValue().description(), "{e = 2;}");
    // A header field with no value at all also reads as an empty map.
    request.dictHeader.reset();
    EXPECT_TRUE(request.headers().empty());
}

}  // namespace
