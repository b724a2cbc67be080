// Server time from the answer of "v1/common/servertime", against a device clock that the test sets.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/service/config/ServerTimeModel.h"
#include "app/service/config/timeInfo.h"
#include "platform/foundation/Log.h"
#include "platform/foundation/RunLoop.h"
#include "tests/app/service/ModelTestSupport.h"

namespace {

using pf::Value;
using pf::net::StubAnswer;

constexpr double kDevice = 1700000000;

class ServerTime : public service_test::ModelFixture {
protected:
    void SetUp() override {
        ModelFixture::SetUp();
        timeInfo::resetForTests();
        pf::WallClock::set(kDevice);
    }
    void TearDown() override {
        timeInfo::resetForTests();
        pf::WallClock::useSystem();
        ModelFixture::TearDown();
    }

    // The server's clock reads `server` when the device's reads `device`: the device clock is set
    // as the request goes out, and the stub answers within the same instant of the loop clock.
    void answerAt(double server, double device) {
        auto ms = static_cast<long long>(std::llround(server * 1000));
        stub->clearRules();
        stub->on("POST", "/v1/common/servertime",
                 StubAnswer::envelope(Value::object({{"Now", "/Date(" + std::to_string(ms) + "+0800)/"}})));
        auto observer = std::make_shared<pf::fw::Responder>();
        observer->registerHandler("PrjApiRoutine:", [device](pf::fw::Message& m) {
            if (m.state() == pf::fw::MessageState::Sending) pf::WallClock::set(device);
        });
        model = ServerTimeModel::modelWithObserver<ServerTimeModel>(observer);
        model->getDataFromUrl();
        pf::RunLoop::main().advance(1);
    }

    static double secondsAhead() { return timeInfo::sharedInstance()->serverRealTime().seconds - pf::WallClock::now(); }

    std::shared_ptr<ServerTimeModel> model;
};

TEST_F(ServerTime, AnswerAheadOfTheDeviceIsKeptAsAWholeSecondOffset) {
    struct Case {
        double ahead;
        double expected;
    };
    for (const Case& c : {Case{100, 100}, Case{99.7, 99}, Case{-30.5, -30}}) {
        SCOPED_TRACE(c.ahead);
        timeInfo::resetForTests();
        // The server sends whole seconds; the fraction lies on the device side.
        double server = kDevice + std::ceil(c.ahead);
        answerAt(server, server - c.ahead);
        pf::RunLoop::main().advance(60);
        EXPECT_NEAR(secondsAhead(), c.expected, 0.001);
    }
    const auto& sent = stub->last("/v1/common/servertime");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.formValue("version"), "152");
}

TEST_F(ServerTime, DeviceClockChangesMoveItUntilANewAnswer) {
    answerAt(kDevice + 100, kDevice);
    pf::WallClock::shift(3600);
    EXPECT_NEAR(secondsAhead(), 100, 0.001) << "the offset follows the device clock";
    answerAt(kDevice + 20, kDevice);
    EXPECT_NEAR(secondsAhead(), 20, 0.001);
}

TEST_F(ServerTime, BeforeAnyAnswerItIsTheDeviceTimeWithADebugLineEachTime) {
    pf::DebugSinkCapture capture;
    EXPECT_EQ(timeInfo::sharedInstance()->serverRealTime().seconds, pf::WallClock::now());
    timeInfo::sharedInstance()->serverRealTime();
    std::size_t lines = 0;
    for (const auto& line : capture.lines())
        if (line.find("ERROR:服务器时间未获取，请先获取该时间") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 2u);
}

TEST_F(ServerTime, FailedAnswerKeepsThePair) {
    answerAt(kDevice + 100, kDevice);
    stub->clearRules();
    stub->on("POST", "/v1/common/servertime", StubAnswer::text("", 500));
    model->getDataFromUrl();
    pf::RunLoop::main().advance(1);
    EXPECT_NEAR(secondsAhead(), 100, 0.001);
}

TEST_F(ServerTime, TheSampleRequestIsRefusedAndNeverSent) {
    auto observer = std::make_shared<service_test::RecordingResponder>("PrjApiRoutine:");
    auto sample = ServerTimeModel::modelWithObserver<ServerTimeModel>(observer);
    sample->apiChangeServerRealTime();
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(stub->requests().size(), 0u);
}

}  // namespace
