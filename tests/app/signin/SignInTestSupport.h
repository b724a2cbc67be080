#pragma once
// The ground of the sign-in tests: the screen fixture (test world, key window, blue style), the
// learner "li" (token "tok") signed in on project 37, the wall clock fixed on a chosen local
// time, the answers of the sign-in area for the stub and a navigation stack to show screens in.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/ZAVIRO.h"
#include "app/service/config/AppConfig.h"
#include "app/signin/model/GetcheckdatesModel.h"
#include "app/signin/model/IsSignInModel.h"
#include "platform/foundation/Calendar.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/net/StubHttpClient.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewQuery.h"
#include "tests/app/screen/ScreenFixture.h"

namespace signin_test {

using pf::Value;
using pf::net::StubAnswer;

inline std::string at(const std::string& tail) { return "/v1/37/" + tail; }
inline const std::string kDates = at("user/getcheckdates");
inline const std::string kStatus = at("user/todaycheckstatus");
inline const std::string kHistory = at("historytoday/list");
inline const std::string kPoints = at("point/getuserpointhistory");

// The local moment of a date and time.
inline double local(int year, int month, int day, int hour = 12, int minute = 0, int second = 0) {
    return pf::Calendar().date(year, month, day, hour, minute, second)->seconds;
}

// The month's record as the server answers it.
inline Value checkDates(pf::ValueList days, std::int64_t status = 1, std::int64_t today = 10, std::int64_t total = 130,
                        std::int64_t lost = 0, std::int64_t remain = 12) {
    return Value::object({{"CheckDate", Value(std::move(days))}, {"LoseCount", lost}, {"RemainDayCount", remain},
                          {"CheckInStatus", status}, {"ExtraPoint", 500}, {"MonthCheckPoint", 80},
                          {"TodayCheckPoint", today}, {"UserPoint", total}});
}

// `count` history entries from number `from`, each with `pictures` pictures.
inline pf::ValueList entries(int from, int count, int pictures = 0) {
    pf::ValueList rows;
    for (int i = from; i < from + count; ++i) {
        pf::ValueList urls;
        for (int p = 0; p < pictures; ++p) urls.push_back(Value("http://server/h" + std::to_string(i) + "_" + std::to_string(p) + ".png"));
        rows.push_back(Value::object({{"Id", i}, {"Title", "标题" + std::to_string(i)}, {"Content", "正文" + std::to_string(i)},
                                      {"ImgUrls", Value(std::move(urls))}}));
    }
    return rows;
}

inline StubAnswer page(std::int64_t total, pf::ValueList items, std::optional<std::int64_t> totalPoint = std::nullopt) {
    Value data = Value::object({{"TotalCount", total}, {"Items", Value(std::move(items))}});
    if (totalPoint) data.set("TotalPoint", *totalPoint);
    return StubAnswer::envelope(std::move(data));
}

class SignInFixture : public tc::test::ScreenFixture {
protected:
    // Wednesday 20 May 2026, noon: May 2026 starts on a Friday and needs six rows.
    static constexpr int kYear = 2026;

    void SetUp() override {
        ScreenFixture::SetUp();
        AppConfig::shareInstance().setProjectId("37");
        AppConfig::shareInstance().httpUrlBase = "http://server";
        signIn("li", "tok");
        setNow(local(2026, 5, 20));
        setOnline(true);
    }

    static void signIn(const char* account, const char* token) {
        pf::UserDefaults::standard().set("lastLoginAccount", Value(account));
        ZAVIRO::setAccessToken(std::string(token), std::string("r"), std::string("0"), std::string("7200"),
                               std::string("1"));
    }
    static void setNow(double seconds) { pf::WallClock::set(seconds); }
    static void setOnline(bool online) {
        pf::net::Reachability::shared().setStatusForTests(online ? pf::net::ReachableViaWiFi : pf::net::NotReachable);
    }
    static void settle(double seconds = 0.1) { pf::RunLoop::main().advance(seconds); }
    static void setScreenWidth(double width) { pf::Device::current().setScreen(width, width == 320 ? 568 : width == 375 ? 667 : 736, 2); }

    // A navigation stack in the key window with a plain first screen.
    pf::ui::NavigationController& stack() {
        if (!nav) {
            nav = pf::ui::make<pf::ui::NavigationController>(std::make_shared<pf::ui::ViewController>());
            window->setRootViewController(nav);
        }
        return *nav;
    }
    template <class T>
    std::shared_ptr<T> push(std::shared_ptr<T> screen) {
        stack().pushViewController(screen, false);
        settle();
        return screen;
    }

    std::shared_ptr<pf::ui::NavigationController> nav;
};

}  // namespace signin_test
