#pragma once
// The ground of the question and note tests: the screen fixture (test world, key window, blue
// style), a signed-in learner ("li" with token "tok") unless a test signs out, the project of the
// source bundle, and helpers to answer the stub, read what was sent and let the loop run.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/account/view/VisitConfig.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/framework/Responder.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/screen/ScreenFixture.h"

namespace qa_test {

using pf::Value;
using pf::net::StubAnswer;

// A write answer with its code, and a list page.
inline StubAnswer written(std::int64_t code = 0, const std::string& message = "") {
    return StubAnswer::json(Value::object({{"Code", code}, {"Message", message}, {"Result", 1}}));
}
inline StubAnswer page(std::int64_t total, pf::ValueList items) {
    return StubAnswer::envelope(Value::object({{"TotalCount", total}, {"Items", Value(std::move(items))}}));
}

// Records every routine report that reaches it: state, the routine's code and text.
struct Heard {
    pf::fw::MessageState state;
    int code;
    std::string text;
};
class RecordingObserver : public pf::fw::Responder {
public:
    RecordingObserver() {
        registerHandler("ApiRoutine:", [this](pf::fw::Message& m) {
            auto& routine = static_cast<ApiRoutine&>(m);
            heard.push_back({routine.state(), routine.errorMsgCode, routine.errorMessage.value_or("")});
        });
    }
    std::vector<pf::fw::MessageState> states() const {
        std::vector<pf::fw::MessageState> out;
        for (const auto& h : heard) out.push_back(h.state);
        return out;
    }
    std::vector<Heard> heard;
};

class QAFixture : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        VisitConfig::sharedInstance().setIsVisit(false);
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        signIn("li", "tok");
        host = pf::ui::make<pf::ui::ViewController>();
        window->setRootViewController(host);
    }
    void TearDown() override {
        VisitConfig::sharedInstance().setIsVisit(false);
        host.reset();
        ScreenFixture::TearDown();
    }

    static void signIn(const char* account, const char* token) {
        pf::UserDefaults::standard().set("lastLoginAccount", Value(account));
        ZAVIRO::setAccessToken(std::string(token), std::string("r"), std::string("0"), std::string("7200"),
                               std::string("1"));
    }
    static void signOut() {
        pf::UserDefaults::standard().remove("lastLoginAccount");
        ZAVIRO::setAccessToken(std::string(""), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }

    // "/v1/<project>/<tail>".
    static std::string path(const std::string& tail) {
        return "/v1/" + AppConfig::shareInstance().projectId.value_or("") + "/" + tail;
    }
    // The form fields as sent: "name=value" in order.
    std::vector<std::string> fields(const std::string& at) const {
        std::vector<std::string> out;
        for (const auto& [name, value] : stub->last(at).form) out.push_back(name + "=" + value);
        return out;
    }
    // Presents the screen over the host as the openers do (animated) and lets it appear.
    void present(const std::shared_ptr<pf::ui::ViewController>& screen) {
        host->presentViewController(screen, true);
        settle(0.5);
    }
    // Names of the posts of the last step, in order, among `names`.
    static std::vector<std::string> posted(const std::vector<std::string>& names) {
        std::vector<std::string> out;
        for (const auto& n : pf::NotificationCenter::defaultCenter().recorded())
            if (std::find(names.begin(), names.end(), n.name) != names.end()) out.push_back(n.name);
        return out;
    }
    std::vector<std::string> texts() const { return pf::ui::visibleTexts(*window); }
    bool shows(const std::string& text) const {
        for (const auto& shown : texts())
            if (shown.find(text) != std::string::npos) return true;
        return false;
    }

    std::shared_ptr<pf::ui::ViewController> host;
};

}  // namespace qa_test
