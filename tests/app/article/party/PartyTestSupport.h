#pragma once
// The ground of the party-affairs tests: the question tests' fixture (test world, key window, blue
// style, the learner "li" with token "tok", project 37), a navigation stack for the screens, the
// records the party-affairs requests get from the stub and the form fields as sent.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/screen/refresh/PullStripFooterView.h"
#include "app/screen/refresh/PullStripHeaderView.h"
#include "app/screen/refresh/QLTableView.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/qa/QATestSupport.h"

namespace party_test {

using namespace qa_test;

inline Value typeJson(std::int64_t id, const std::string& title) { return Value::object({{"Id", id}, {"Title", title}}); }

// A listed article with `types` tags and `pictures` addresses; an empty summary leaves none.
inline Value articleJson(std::int64_t id, const std::string& title, const std::string& meetingTime, int types = 1,
                         int pictures = 0, const std::string& summary = "会议纪要") {
    pf::ValueList tags;
    for (int i = 0; i < types; ++i) tags.push_back(typeJson(i + 1, "类型" + std::to_string(i + 1)));
    pf::ValueList urls;
    for (int i = 0; i < pictures; ++i) urls.emplace_back("http://img/p" + std::to_string(id) + "_" + std::to_string(i) + ".png");
    return Value::object({{"Id", id},
                          {"Title", title},
                          {"MeetingSummary", summary},
                          {"MeetingTime", meetingTime},
                          {"ImgUrls", Value(urls)},
                          {"ReadCount", 42},
                          {"CreateMonth", "2026-12"},
                          {"MonthCount", 3},
                          {"Types", Value(tags)}});
}

inline StubAnswer articlePage(std::int64_t searchCount, pf::ValueList items, std::int64_t total = 25) {
    return StubAnswer::envelope(
        Value::object({{"TotalCount", total}, {"SearchCount", searchCount}, {"Items", Value(std::move(items))}}));
}

inline Value detailJson(std::int64_t id, const std::string& title, std::int64_t comments) {
    return Value::object({{"Id", id},
                          {"Title", title},
                          {"MeetingSummary", "不显示的纪要"},
                          {"MeetingTime", "2026-12-03 09:30"},
                          {"ReadCount", 88},
                          {"Content", "不显示的内容"},
                          {"RichTextContent", "<p>正文第一段</p><p>正文第二段</p>"},
                          {"CreateTime", "2026-12-04 16:00:00"},
                          {"Users", Value::list({Value::object({{"UserId", 1002}, {"Title", "张三"}, {"UserLogo", ""}})})},
                          {"ImgUrls", Value::list({Value("http://img/a.png")})},
                          {"Types", Value::list({typeJson(1, "支部会议")})},
                          {"CommentCount", comments}});
}

class PartyFixture : public QAFixture {
protected:
    void TearDown() override {
        nav.reset();
        online();
        QAFixture::TearDown();
    }
    // The fields of the latest request to `tail` under the project, by name.
    std::map<std::string, std::string> form(const std::string& tail) const {
        std::map<std::string, std::string> out;
        for (const auto& [name, value] : stub->last(path(tail)).form) out[name] = value;
        return out;
    }
    std::optional<std::string> field(const std::string& tail, const std::string& name) const {
        auto sent = form(tail);
        auto it = sent.find(name);
        return it == sent.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    std::size_t sent(const std::string& tail) const { return stub->requestsTo(path(tail)).size(); }

    template <class Screen>
    std::shared_ptr<Screen> show(std::shared_ptr<Screen> screen, double seconds = 0.1) {
        nav = std::make_shared<pf::ui::NavigationController>(screen);
        window->setRootViewController(nav);
        settle(seconds);
        return screen;
    }
    template <class Screen>
    std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(nav->topViewController());
    }
    static void offline() { pf::net::Reachability::shared().setStatusForTests(pf::net::NotReachable); }
    static void online() { pf::net::Reachability::shared().setStatusForTests(pf::net::ReachableViaWiFi); }
    // The learner pulls the list down far enough to reload.
    static void pullDown(const std::shared_ptr<pf::ui::ScrollView>& list) {
        list->setContentOffset({0, 0});
        pf::ui::drag(list, 0, 80);
        settle(1);
    }
    // The learner pushes the list past its end, which starts loading more.
    static void pushPastEnd(const std::shared_ptr<pf::ui::ScrollView>& list) {
        const double end = std::max(0.0, list->contentSize().height - list->frame().size.height);
        list->setContentOffset({0, end});
        pf::ui::drag(list, 0, -80);
        settle(1);
    }

    // Whether the list offers the pull-down, and loading more at its end.
    static bool pullsDown(const QLTableView& list) { return list.header() && !list.header()->hidden(); }
    static bool loadsMore(const QLTableView& list) { return list.footer() && !list.footer()->hidden(); }

    std::shared_ptr<pf::ui::NavigationController> nav;
};

}  // namespace party_test
