/*
 * Builds course records in the form the server sends them, and gives tests a fixture that answers
 * requests with them. A test registers answers on the stub under the paths made by path, triggers
 * a request, advances the main loop with settle and then reads the form that was sent through
 * fields. The account, project, visitor flag and network status live in process-wide objects, so
 * SetUp writes them before each test. Derived fixtures call the base SetUp first and the base
 * TearDown last.
 */
#pragma once
// The ground of the course tests: the screen fixture, project "37" on "http://server", a signed-in
// learner ("li" with token "tok") unless a test signs out, the network up, a small catalogue
// (a chapter with its own resources and two sub-chapters, a chapter with neither) and helpers to
// answer the stub and let the loop run.
#include <memory>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/account/view/VisitConfig.h"
#include "app/service/config/AppConfig.h"
#include "app/service/request/ApiRoutine.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/screen/ScreenFixture.h"

namespace course_test {

using pf::Value;
using pf::net::StubAnswer;

// The numbers follow the order duration, size, status, which is easy to mix up because they
// convert silently. The guest flag is sent as 1 or 0, not as a boolean.
inline Value resource(std::int64_t id, std::int64_t type, const char* title, double duration, std::int64_t size,
                      std::int64_t status, bool guest = false) {
    return Value::object({{"Id", id}, {"Type", type}, {"Title", title}, {"Duration", duration}, {"Size", size},
                          {"Status", status}, {"GuestCanSee", guest ? 1 : 0}});
}

// Chapter 11 with two own resources and sub-chapters 111 and 112; chapter 12 with nothing.
inline Value sampleCatalogue() {
    // Chapter 12 leaves out the resource and child keys altogether instead of sending empty lists,
    // so readers of the catalogue must cope with missing fields. The resource ids 1 to 4 are
    // unique across the levels.
    return Value::list(
        {Value::object({{"CatalogId", 11},
                        {"Title", "概述"},
                        {"Resources", Value::list({resource(1, 1, "视频一", 125, 0, 1, true),
                                                   resource(2, 2, "讲义", 4, 0, 3)})},
                        {"Children", Value::list({Value::object({{"CatalogId", 111},
                                                                 {"Title", "小节一"},
                                                                 {"Resources", Value::list({resource(3, 4, "练习", 0, 5, 1)})}}),
                                                  Value::object({{"CatalogId", 112},
                                                                 {"Title", "小节二"},
                                                                 {"Resources", Value::list({resource(4, 1, "视频二", 7200, 0, 2)})}})})}}),
         Value::object({{"CatalogId", 12}, {"Title", "拓展"}})});
}

// The learner's state for one resource, matched to the catalogue by id. The type is fixed at 1 and
// both learning amounts are 0.
inline Value state(std::int64_t id, std::int64_t status) {
    return Value::object({{"Id", id}, {"Type", 1}, {"Status", status}, {"HasLearn", 0}, {"NeedLearn", 0}});
}

class CourseFixture : public tc::test::ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        VisitConfig::sharedInstance().setIsVisit(false);
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        online(true);
        signIn("li", "tok");
    }
    void TearDown() override {
        VisitConfig::sharedInstance().setIsVisit(false);
        // Clearing the forced status matters because it is shared by the whole process: a test
        // that went offline would otherwise leave the next one without a network.
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        ScreenFixture::TearDown();
    }

    static void online(bool on) { pf::net::Reachability::shared().setStatusForTests(on ? 2 : 0); }
    // The account name is kept in the user defaults and the token in ZAVIRO, so changing learners
    // means writing both. Calling this again with another name switches the account without
    // signing out.
    static void signIn(const char* account, const char* token) {
        pf::UserDefaults::standard().set("lastLoginAccount", Value(account));
        ZAVIRO::setAccessToken(std::string(token), std::string("r"), std::string("0"), std::string("7200"),
                               std::string("1"));
    }
    static void signOut() {
        pf::UserDefaults::standard().remove("lastLoginAccount");
        ZAVIRO::setAccessToken(std::string(""), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    }
    // Answers arrive as the main loop advances, so checks on them belong after a call to this.
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }
    // The 37 must match the project id set in SetUp. A course's own paths add its id after it:
    // path("7/course/catalogall") gives "/v1/37/7/course/catalogall".
    static std::string path(const std::string& tail) { return "/v1/37/" + tail; }
    // Lists the form of the last request to this path as "name=value" in the order sent, so
    // comparing the result checks the order and the absence of extra fields too.
    std::vector<std::string> fields(const std::string& at) const {
        std::vector<std::string> out;
        for (const auto& [name, value] : stub->last(at).form) out.push_back(name + "=" + value);
        return out;
    }
    // The five course-page paths of course 7 answered.
    void answerCourse(const Value& catalogue, const Value& states) {
        stub->on("POST", path("7/course/catalogall"), StubAnswer::envelope(catalogue));
        stub->on("POST", path("7/course/usercataloglist"), StubAnswer::envelope(states));
        // The last resource, id 4, is also a resource of sampleCatalogue, so a page showing that
        // catalogue can find it.
        stub->on("POST", path("7/course/getlastresource"),
                 StubAnswer::envelope(Value::object({{"Id", 4}, {"Title", "视频二"}})));
        stub->on("POST", path("course/getusercoursehour"),
                 StubAnswer::envelope(Value::object({{"CourseId", 7}, {"CourseHour", 2}, {"UserHour", 1}, {"IsRequired", 1}})));
    }
};

}  // namespace course_test
