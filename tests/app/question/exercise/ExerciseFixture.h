#pragma once
// The ground of the exercise and in-video request tests: the test world with project 37 on
// "http://server", a signed-in learner ("li", token "tok") unless a test signs in as another, an
// observer that hears every routine report, and helpers to answer the stub and read what was sent.
#include <memory>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Model.h"
#include "platform/framework/Responder.h"
#include "platform/net/StubHttpClient.h"
#include "tests/support/world/TestWorld.h"

namespace exercise_test {

using pf::Value;
using pf::net::StubAnswer;
using pf::fw::MessageState;

// The states of every routine report it hears, with the routine's answer class.
class HeardStates : public pf::fw::Responder {
public:
    HeardStates() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
            auto& routine = static_cast<ApiRoutine&>(m);
            heard.push_back({routine.resClassName.str(), routine.state()});
        });
    }
    struct Report {
        std::string answerClass;
        MessageState state;
    };
    bool heardFinal(MessageState state) const {
        return !heard.empty() && heard.back().state == state;
    }
    std::vector<Report> heard;
};

class ExerciseFixture : public tc::test::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        signIn("li", "tok");
    }

    static void signIn(const char* account, const char* token) {
        pf::UserDefaults::standard().set("lastLoginAccount", Value(account));
        ZAVIRO::setAccessToken(std::string(token), std::string("r"), std::string("0"), std::string("7200"),
                               std::string("1"));
    }
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }

    template <class M>
    std::shared_ptr<M> model() {
        return pf::fw::Model::modelWithObserver<M>(observer);
    }
    // "/v1/37/<tail>".
    static std::string path(const std::string& tail) { return "/v1/37/" + tail; }
    // A raw body read as JSON.
    static std::optional<Value> bodyJson(const pf::net::RecordedRequest& request) { return pf::parseJson(request.body); }
    // The form fields as sent: "name=value" in order.
    std::vector<std::string> fields(const std::string& at) const {
        std::vector<std::string> out;
        for (const auto& [name, value] : stub->last(at).form) out.push_back(name + "=" + value);
        return out;
    }

    std::shared_ptr<HeardStates> observer = std::make_shared<HeardStates>();
};

}  // namespace exercise_test
