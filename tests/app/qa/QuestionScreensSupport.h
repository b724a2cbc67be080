#pragma once
// The ground of the question list and detail screen tests: the signed-in learner's user id, list
// and answer rows as the server sends them, a navigation stack to push the screens on, and a plain
// host screen that holds the learner's question list and pushes the detail it is handed.
#include <memory>
#include <string>

#include "app/account/YOAUserObject.h"
#include "app/qa/view/myqa/MyQAQuestionView.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/foundation/KeyedArchive.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/qa/QATestSupport.h"

namespace qa_test {

constexpr std::int64_t kMe = 1001;
constexpr std::int64_t kOther = 1002;

inline void storeUserId(std::int64_t id) {
    YOAUserObject user;
    user.userID = id;
    pf::UserDefaults::standard().set("userObject", Value(pf::archivedData(user)));
}

inline Value user(std::int64_t id, const std::string& name, const std::string& logo = "") {
    return Value::object({{"UserId", std::to_string(id)}, {"UserName", name}, {"UserLogo", logo}});
}

inline Value question(std::int64_t id, std::int64_t author, const std::string& content, const std::string& created,
                      std::int64_t replies = 0, const std::string& course = "安全课") {
    return Value::object({{"Id", id}, {"UserId", author}, {"Content", content}, {"CatalogTitle", "第一节"},
                          {"CourseTitle", course}, {"CreateTime", created}, {"UpdateTime", created},
                          {"ReplyCount", replies}, {"User", user(author, author == kMe ? "我自己" : "张三")}});
}

inline Value answer(std::int64_t id, std::int64_t author, const std::string& content,
                    const std::string& created = "2026-12-17 05:00:00") {
    return Value::object({{"Id", id}, {"Content", content}, {"CreateTime", created}, {"UpdateTime", created},
                          {"User", user(author, author == kMe ? "我自己" : "张三")}});
}

inline pf::ValueList answers(std::int64_t from, std::int64_t count, std::int64_t author = kOther) {
    pf::ValueList out;
    for (std::int64_t i = from; i < from + count; ++i) out.push_back(answer(i, author, "回答" + std::to_string(i)));
    return out;
}

// A host screen that holds the learner's question list under its bar and pushes its details.
class MyQAHost : public BaseViewController, public MyQAQuestionViewDelegate {
public:
    explicit MyQAHost(int type) : type_(type) {}
    std::string className() const override { return "MyQAHost"; }
    void handleScreenSignal(pf::fw::ScreenSignal signal) override {
        BaseViewController::handleScreenSignal(signal);
        if (signal != pf::fw::ScreenSignal::CreateViews) return;
        navigationView()->setTitle(std::string("我的讨论"), std::nullopt);
        list = MyQAQuestionView::initWithFrame({0, 64, 320, 504}, type_);
        list->delegate = std::shared_ptr<MyQAQuestionViewDelegate>(shared_from_this(), static_cast<MyQAQuestionViewDelegate*>(this));
        view()->addSubview(list);
    }
    void showQAdetail(const std::shared_ptr<MyQADetailView>& detail) override {
        if (auto* navigation = navigationController()) navigation->pushViewController(detail, true);
    }
    std::shared_ptr<MyQAQuestionView> list;

private:
    int type_;
};

class QuestionScreensFixture : public QAFixture {
protected:
    void SetUp() override {
        QAFixture::SetUp();
        storeUserId(kMe);
        pf::NotificationCenter::defaultCenter().clearRecorded();
    }
    // What the screen presented: over its navigation stack, as a pushed screen presents.
    std::shared_ptr<pf::ui::ViewController> presented() const {
        auto* top = nav ? nav->topViewController().get() : nullptr;
        if (top && top->presentedViewController()) return top->presentedViewController();
        return nav ? nav->presentedViewController() : nullptr;
    }
    // The screen as the root of a navigation stack in the window.
    std::shared_ptr<pf::ui::NavigationController> showInStack(const std::shared_ptr<pf::ui::ViewController>& screen) {
        nav = pf::ui::make<pf::ui::NavigationController>(screen);
        window->setRootViewController(nav);
        settle(0.5);
        return nav;
    }
    void push(const std::shared_ptr<pf::ui::ViewController>& screen) {
        nav->pushViewController(screen, true);
        settle(0.6);
    }
    static void scrollToEnd(pf::ui::TableView& table) {
        table.layoutIfNeeded();
        const double end = std::max(0.0, table.contentSize().height - table.frame().size.height);
        table.setContentOffset({0, end + 1});
        table.setContentOffset({0, end});
    }
    template <class Row>
    static std::vector<Row*> rowsOf(pf::ui::View& table, const char* className) {
        std::vector<Row*> out;
        for (auto* view : pf::ui::findViewsByClass(table, className, pf::ui::Visibility::VisibleOnly))
            out.push_back(static_cast<Row*>(view));
        std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->frame().origin.y < b->frame().origin.y; });
        return out;
    }
    std::shared_ptr<pf::ui::NavigationController> nav;
};

}  // namespace qa_test
