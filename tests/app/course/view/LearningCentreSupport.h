#pragma once
// The ground of the learning-centre screen tests: the course fixture with a navigation stack in
// the window, the study centre's plans page installed as the application installs it, and the
// course records the stubbed answers are made of.
#include <memory>
#include <string>

#include "app/course/view/list/CourseCentrePages.h"
#include "app/plan/view/MyPlanViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "platform/framework/Board.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/app/course/CourseTestSupport.h"

namespace learning_test {

using namespace course_test;

inline Value listCourse(std::int64_t id, const std::string& typeName = "安全生产", double hours = 2, double gained = 1) {
    return Value::object({{"CourseId", id}, {"CourseTitle", "课程" + std::to_string(id)}, {"CourseTypeName", typeName},
                          {"CourseHour", hours}, {"UserHour", gained}, {"StudyCount", 12}, {"CoursePoint", 3},
                          {"IsRequired", 1}, {"LogoUrl", ""}});
}

// Courses first to first + count - 1 of a list of `total`.
inline Value coursePage(std::int64_t first, int count, std::int64_t total, const std::string& typeName = "安全生产") {
    pf::ValueList items;
    for (int i = 0; i < count; ++i) items.push_back(listCourse(first + i, typeName));
    return Value::object({{"TotalCount", total}, {"Items", Value(items)}});
}

inline Value typeRecord(std::int64_t id, const std::string& title) {
    return Value::object({{"TypeId", id}, {"Title", title}});
}

// A plain screen to push over the one under test, or to host an embedded page.
class Host : public BaseViewController {
public:
    std::string className() const override { return "Host"; }
};

class LearningScreens : public CourseFixture {
protected:
    void SetUp() override {
        CourseFixture::SetUp();
        stub->setFallback(StubAnswer::envelope(Value::list({})));
        CourseCentrePages::planPage() = [](pf::ui::Rect frame, const std::shared_ptr<pf::ui::NavigationController>& nav) {
            auto plans = pf::fw::makeBoard<MyPlanViewController>(frame);
            plans->setNavCtrl(nav);
            return std::shared_ptr<pf::ui::ViewController>(plans);
        };
    }
    void TearDown() override {
        nav.reset();
        CourseCentrePages::planPage() = nullptr;
        CourseFixture::TearDown();
    }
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
    std::size_t sent(const std::string& tail) const { return stub->requestsTo(path(tail)).size(); }
    bool shows(const std::string& text) const { return !pf::ui::findViewsByText(*window, text).empty(); }

    std::shared_ptr<pf::ui::NavigationController> nav;
};

}  // namespace learning_test
