// Server time from the answer of "v1/common/servertime", against a device clock that the test sets
// and moves: only the loop clock may move the server time.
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

// The wall clock and the shared time object belong to the whole process, so both are put back
// after each test. The wall clock moves along with the loop clock but can also be set or shifted
// on its own, which is how the tests tell the two apart.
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
        // The answer carries milliseconds: 1700000100 seconds become 1700000100000. Rounding keeps
        // a product that lands just below a whole number from losing a millisecond. The "+0800" is
        // not added to the time, as the expected lead of 100 seconds shows.
        auto ms = static_cast<long long>(std::llround(server * 1000));
        // Rules from an earlier call, with an older time, must not answer this request.
        stub->clearRules();
        stub->on("POST", "/v1/common/servertime",
                 StubAnswer::envelope(Value::object({{"Now", "/Date(" + std::to_string(ms) + "+0800)/"}})));
        auto observer = std::make_shared<pf::fw::Responder>();
        // The device time is captured by value, so the handler does not depend on this call's
        // stack frame.
        observer->registerHandler("PrjApiRoutine:", [device](pf::fw::Message& m) {
            if (m.state() == pf::fw::MessageState::Sending) pf::WallClock::set(device);
        });
        model = ServerTimeModel::modelWithObserver<ServerTimeModel>(observer);
        model->getDataFromUrl();
        // The request and its answer are handled on the loop, so nothing has arrived until it
        // runs. This also moves the clock on by one second, which later tolerances have to allow
        // for.
        pf::RunLoop::main().advance(1);
    }

    // Both clocks advance with the loop, so this difference stays constant while time passes
    // normally.
    static double secondsAhead() { return timeInfo::sharedInstance()->serverRealTime().seconds - pf::WallClock::now(); }

    std::shared_ptr<ServerTimeModel> model;
};

TEST_F(ServerTime, ItIsTheAnswersTimePlusTheLoopTimeSince) {
    for (double ahead : {100.0, 99.7, -30.5}) {
        SCOPED_TRACE(ahead);
        timeInfo::resetForTests();
        // The server sends whole seconds; the fraction lies on the device side.
        double server = kDevice + std::ceil(ahead);
        // For a lead of 99.7 the server says 1700000100 and the device is set to 1700000000.3. For
        // -30.5 they are 1699999970 and 1700000000.5.
        answerAt(server, server - ahead);
        // A server time frozen at the moment of the answer would now be about a minute short.
        pf::RunLoop::main().advance(60);
        EXPECT_NEAR(secondsAhead(), ahead, 0.001);
    }
    const auto& sent = stub->last("/v1/common/servertime");
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.formValue("version"), "152");
}

TEST_F(ServerTime, DeviceClockJumpsEitherWayChangeNothing) {
    answerAt(kDevice + 100, kDevice);
    double before = timeInfo::sharedInstance()->serverRealTime().seconds;
    for (double jump : {3600.0, -7200.0}) {
        SCOPED_TRACE(jump);
        pf::WallClock::shift(jump);
        // A server time computed as device time plus an offset would be wrong by the size of the
        // jump here.
        EXPECT_NEAR(timeInfo::sharedInstance()->serverRealTime().seconds, before, 0.001);
    }
    pf::RunLoop::main().advance(30);
    EXPECT_NEAR(timeInfo::sharedInstance()->serverRealTime().seconds, before + 30, 0.001);
    answerAt(kDevice + 20, pf::WallClock::now());
    // The new answer replaces the old one even though it lies earlier. answerAt() lets one second
    // of loop time pass, so the result may be up to a second past the answer, hence the wide
    // tolerance.
    EXPECT_NEAR(timeInfo::sharedInstance()->serverRealTime().seconds, kDevice + 20, 1.001);
}

// The fallback is repeated on every call without an answer: two calls give two lines, so the
// message is not limited to the first one.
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
    // The same model asks again and gets a server error, so the lead of 100 seconds can only come
    // from the first answer.
    stub->on("POST", "/v1/common/servertime", StubAnswer::text("", 500));
    model->getDataFromUrl();
    pf::RunLoop::main().advance(1);
    EXPECT_NEAR(secondsAhead(), 100, 0.001);
}

TEST_F(ServerTime, TheSampleRequestIsRefusedAndNeverSent) {
    auto observer = std::make_shared<service_test::RecordingResponder>("PrjApiRoutine:");
    auto sample = ServerTimeModel::modelWithObserver<ServerTimeModel>(observer);
    sample->apiChangeServerRealTime();
    // Gives a request the loop time it would need to go out, so the empty list is not just a
    // result of looking too early.
    pf::RunLoop::main().advance(1);
    EXPECT_EQ(stub->requests().size(), 0u);
}

}  // namespace
