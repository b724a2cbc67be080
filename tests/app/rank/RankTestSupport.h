#pragma once
// The ground of the rank tests: the screen fixture (test world, key window, blue style), the
// sample learner "li" (token "tok", user 7, organisation 31, a head image address) signed in, the
// project 37, page answers for the stub, and the pages' host in the key window.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/rank/RankPagesHost.h"
#include "tests/app/screen/ScreenFixture.h"

namespace rank_test {

using pf::Value;
using pf::net::StubAnswer;

// "/v1/37/studyrank/<action>".
inline std::string at(const std::string& action) { return "/v1/37/studyrank/" + action; }

inline StubAnswer page(std::int64_t total, pf::ValueList items) {
    return StubAnswer::envelope(Value::object({{"TotalCount", total}, {"Items", Value(std::move(items))}}));
}

// `count` learner rows from place `from`, their hours 100 - place + 0.125.
inline pf::ValueList learners(std::int64_t from, std::int64_t count) {
    pf::ValueList rows;
    for (std::int64_t i = from; i < from + count; ++i)
        rows.push_back(Value::object({{"UserId", 100 + i}, {"UserName", "学员" + std::to_string(i)}, {"Index", i},
                                      {"DepartmentName", "培训中心"}, {"UserHour", 100.0 - static_cast<double>(i) + 0.125},
                                      {"StudyRate", 90.25}, {"ExamRate", 80}}));
    return rows;
}

class RankFixture : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        signIn("li", "tok");
        auto& defaults = pf::UserDefaults::standard();
        defaults.set("userId", Value(std::int64_t{7}));
        defaults.set("departmentId", Value(std::int64_t{31}));
        defaults.set("userLogo", Value("http://server/logo.png"));
    }

    static void signIn(const char* account, const char* token) {
        pf::UserDefaults::standard().set("lastLoginAccount", Value(account));
        ZAVIRO::setAccessToken(std::string(token), std::string("r"), std::string("0"), std::string("7200"),
                               std::string("1"));
    }
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }

    // The form fields as sent to the action: "name=value" in order.
    std::vector<std::string> fields(const std::string& action) const {
        std::vector<std::string> out;
        for (const auto& [name, value] : stub->last(at(action)).form) out.push_back(name + "=" + value);
        return out;
    }
    std::shared_ptr<PagesHost> host(const std::vector<std::shared_ptr<pf::ui::ViewController>>& pages) {
        auto board = pf::fw::makeBoard<PagesHost>();
        window->setRootViewController(board);
        board->hold(pages);
        settle();
        return board;
    }
};

}  // namespace rank_test
