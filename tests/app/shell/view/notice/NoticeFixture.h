#pragma once
// The notice screens on the start-up fixture: a signed-in learner of project 37, the device in
// Shanghai on a fixed wall clock, and sample notice and message rows made relative to it.
#include <memory>
#include <string>
#include <vector>

#include "app/shell/view/AppDelegate.h"
#include "platform/foundation/DateFormat.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/RunLoop.h"
#include "platform/framework/Board.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "tests/support/startup/StartupFixture.h"

namespace notice_test {

// 2026-12-17 08:00:00 in Shanghai.
inline constexpr double kNow = 1797465600;

class NoticeFixture : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        pf::Device::current().setTimeZone("Asia/Shanghai");
        pf::WallClock::set(kNow);
        signInAs("learner");
    }
    void TearDown() override {
        pf::ui::Application::shared().setDelegate({});
        delegate.reset();
        pf::WallClock::useSystem();
        StartupFixture::TearDown();
    }

    static std::string ago(double seconds) { return pf::formatDate(pf::Date{kNow - seconds}, "yyyy-MM-dd HH:mm:ss"); }
    static pf::Value notice(std::int64_t id, const std::string& title, double secondsAgo = 600, bool read = false) {
        return pf::Value::object({{"Id", id}, {"Title", title}, {"CreateTime", ago(secondsAgo)}, {"IsRead", read ? 1 : 0}});
    }
    static pf::Value message(std::int64_t id, std::int64_t msgType, std::int64_t objectId, pf::Value data = pf::Value::object({}),
                             bool read = false) {
        return pf::Value::object({{"Id", id}, {"Title", "消息" + std::to_string(id)}, {"CreateTime", ago(600)},
                                  {"Status", read ? 1 : 0}, {"MsgType", msgType}, {"ObjectId", objectId}, {"Data", data}});
    }
    static pf::Value page(std::int64_t total, pf::ValueList rows) {
        return pf::Value::object({{"TotalCount", total}, {"Items", pf::Value(std::move(rows))}});
    }
    // Rows first..last of notices titled "公告<n>".
    static pf::ValueList notices(int first, int last) {
        pf::ValueList rows;
        for (int i = first; i <= last; ++i) rows.push_back(notice(3000 + i, "公告" + std::to_string(i), 600.0 * i, i % 2 == 0));
        return rows;
    }

    // The application delegate whose navigation controller push routing shows screens on.
    std::shared_ptr<pf::ui::NavigationController> appNavigation(const std::shared_ptr<pf::ui::ViewController>& root) {
        delegate = std::make_shared<AppDelegate>();
        pf::ui::Application::shared().setDelegate(delegate);
        delegate->navigationController = show(root);
        return delegate->navigationController;
    }

    std::shared_ptr<AppDelegate> delegate;
};

}  // namespace notice_test
