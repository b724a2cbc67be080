#pragma once
// The main screen's home parts on the start-up fixture: a learner or a visitor of a sample
// project, the recommended articles, and the main screen shown in a navigation controller.
#include <memory>
#include <string>

#include "app/account/view/LoginLogConfig.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/net/StubHttpClient.h"
#include "tests/support/startup/StartupFixture.h"

namespace home_test {

class HomeFixture : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        LoginLogConfig::resetForTests();
        http->on("POST", "/v1/37/user/adduserloginlog", pf::net::StubAnswer::envelope(pf::Value::object({{"Result", 1}})));
    }
    void TearDown() override {
        LoginLogConfig::resetForTests();
        StartupFixture::TearDown();
    }

    std::shared_ptr<MainViewController> open() {
        main = pf::fw::makeBoard<MainViewController>();
        nav = show(main);
        pass(1.0);
        return main;
    }
    // The stub answers with its first matching rule: answers a test gives before this one win.
    void learner(const std::string& project = "37", int articles = 3) {
        signInAs("learner");
        answerProject(project);
        answerLearner("learner");
        answerArticles(articles);
        pf::UserDefaults::standard().set("userProtocolReaded", pf::Value(true));
    }
    // A project answer of the sample data with some fields replaced.
    void answerProjectWith(const std::string& project, const pf::Value& changes) {
        pf::Value answer = *startupData().get("Projects")->get(project);
        for (const auto& [key, value] : *changes.objectValue()) answer.set(key, value);
        http->on("POST", "/v1/" + project + "/app/getnewprojectinfo", pf::net::StubAnswer::envelope(answer));
    }
    // Articles 1..n ("文章1" ...), the second without a cover.
    void answerArticles(int count) {
        pf::ValueList list;
        for (int i = 1; i <= count; ++i) {
            pf::Value item = pf::Value::object({{"Id", 100 + i}, {"Title", "文章" + std::to_string(i)}});
            if (i != 2) item.set("ConverImgUrl", pf::Value("http://covers.example/" + std::to_string(i) + ".png"));
            list.push_back(item);
        }
        for (const char* project : {"37", "52"})
            http->on("POST", std::string("/v1/") + project + "/cms/getrecommendarticlelist", pf::net::StubAnswer::envelope(pf::Value(list)));
    }

    std::shared_ptr<MainViewController> main;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

}  // namespace home_test
