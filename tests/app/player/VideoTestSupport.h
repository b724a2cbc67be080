#pragma once
// The ground of the video request tests: the test world with project 37 on "http://server", a
// signed-in learner ("li" with token "tok") unless a test signs out or switches, an observer that
// records every routine report of both request families, and helpers to read what was sent.
#include <memory>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/request/ApiRoutine.h"
#include "app/service/request/ZTApiRoutine.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Responder.h"
#include "platform/net/StubHttpClient.h"
#include "tests/support/world/TestWorld.h"

namespace video_test {

using pf::Value;
using pf::fw::MessageState;
using pf::net::StubAnswer;
using Fields = std::vector<std::string>;

struct Heard {
    std::string answerClass;
    MessageState state;
    pf::ValueObject params;  // the request's form fields when the report came
};

class RecordingObserver : public pf::fw::Responder {
public:
    RecordingObserver() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
            auto& routine = static_cast<ApiRoutine&>(m);
            heard.push_back({routine.resClassName.str(), routine.state(), routine.request->params()});
        });
        registerHandler("PrjApiRoutine:", [this](pf::fw::Message& m) {
            auto& routine = static_cast<PrjApiRoutine&>(m);
            heard.push_back({routine.requestUrl.value_or(""), routine.state(), {}});
        });
    }
    std::vector<MessageState> states() const {
        std::vector<MessageState> out;
        for (const auto& h : heard) out.push_back(h.state);
        return out;
    }
    std::vector<Heard> heard;
};

class VideoFixture : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        signIn("li", "tok");
    }

    template <class M>
    std::shared_ptr<M> model() {
        return M::template modelWithObserver<M>(observer);
    }

    static void signIn(const char* account, const char* token) {
        pf::UserDefaults::standard().set("lastLoginAccount", Value(account));
        ZAVIRO::setAccessToken(std::string(token), std::string("r"), std::string("0"), std::string("7200"),
                               std::string("1"));
    }
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }
    static std::string path(const std::string& tail) { return "/v1/37/" + tail; }
    // The form fields as sent: "name=value" in order.
    Fields fields(const std::string& at) const {
        Fields out;
        for (const auto& [name, value] : stub->last(at).form) out.push_back(name + "=" + value);
        return out;
    }

    std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

}  // namespace video_test
