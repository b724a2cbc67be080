#pragma once
// The ground of the discussion tests: the question tests' fixture (test world, key window, blue
// style, the learner "li" with token "tok" signed in, project 37, a host screen to present on),
// and the answers the discussion requests get from the stub.
#include <algorithm>
#include <memory>
#include <string>

#include "app/screen/controller/BaseViewController.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/qa/QATestSupport.h"

namespace discuss_test {

using namespace qa_test;

// A write answer of the create request: the plain envelope.
inline StubAnswer created(std::int64_t code = 0, const std::string& message = "") {
    return StubAnswer::json(Value::object({{"Code", code}, {"Message", message}}));
}

// `count` topics from id `from`, text "话题<id>", no likes.
inline pf::ValueList topics(std::int64_t from, std::int64_t count) {
    pf::ValueList rows;
    for (std::int64_t id = from; id < from + count; ++id)
        rows.push_back(Value::object({{"Id", id},
                                      {"Content", "话题" + std::to_string(id)},
                                      {"ReplyCount", 2},
                                      {"DiggCount", 1},
                                      {"IsDigg", 0},
                                      {"IsStick", 0},
                                      {"UpdateTime", "2026-12-17 09:00:00"},
                                      {"User", Value::object({{"UserId", "7"}, {"UserName", "李"}, {"IsManager", 0}})}}));
    return rows;
}

// A board record as the boards answer gives it.
inline Value boardJson(std::int64_t id, const std::string& title, std::int64_t total, std::int64_t today,
                       bool createEnabled = true) {
    return Value::object({{"Id", id}, {"Title", title}, {"BoardLogo", ""}, {"TotalCount", total},
                          {"TodayCount", today}, {"CreateEnabled", createEnabled ? 1 : 0}});
}

// The discussion screens on a navigation controller in the key window, over a plain first screen.
class DiscussScreens : public QAFixture {
protected:
    void SetUp() override {
        QAFixture::SetUp();
        nav = pf::ui::make<pf::ui::NavigationController>(pf::fw::makeBoard<BaseViewController>());
        window->setRootViewController(nav);
        settle();
    }
    void TearDown() override {
        pf::net::Reachability::shared().setStatusForTests(std::nullopt);
        nav.reset();
        QAFixture::TearDown();
    }
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        settle(0.5);
        return screen;
    }
    // The learner's finger drags the list up to its end.
    static void dragToEnd(pf::ui::TableView& table) {
        table.layoutIfNeeded();
        const double height = table.frame().size.height;
        const double end = std::max(0.0, table.contentSize().height - height);
        table.setContentOffset({0, end + 1});
        settle(0.5);
    }
    // The learner pulls the list down far enough to reload.
    static void pullDown(const std::shared_ptr<pf::ui::TableView>& table) {
        table->setContentOffset({0, 0});
        pf::ui::drag(table, 0, 80);
        settle(1);
    }
    std::size_t sentTo(const std::string& at) const {
        std::size_t n = 0;
        for (const auto& request : stub->requests()) n += request.path == at;
        return n;
    }
    static void offline() { pf::net::Reachability::shared().setStatusForTests(0); }

    std::shared_ptr<pf::ui::NavigationController> nav;
};

}  // namespace discuss_test
