/*
 * Builds the sample data and the signed-in setting that the plan tests share. The free functions
 * nest from the inside out: plan records go into a summary, courses into a group, and the finished
 * value goes to answer(), which stubs one POST path. PlanScreens signs in and shows a root screen,
 * then tasksOf and detailOf configure a screen and push it onto that stack. Stub the answers
 * before pushing, because a push also lets time run and the screen may ask for its data then.
 */
#pragma once
// The plan screens' shared fixture: a signed-in learner over a stubbed server, the sample records
// the answers are made of, and the ways in to the task list and a task's courses.
#include <gtest/gtest.h>

#include <regex>

#include "app/account/view/VisitConfig.h"
#include "app/course/view/CourseCenterVCViewController.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/exam/view/ExamOnlineInfoViewController.h"
#include "app/plan/cell/MyStudyDetailCell.h"
#include "app/plan/view/MyPlanViewController.h"
#include "app/plan/view/MyStudyDetailViewController.h"
#include "app/plan/view/MyStudyViewController.h"
#include "app/plan/view/detail/MyStudyDetaiSectionlHead.h"
#include "app/plan/view/detail/MyStudyDetailFootCell.h"
#include "app/plan/view/planlist/MyPlanTableViewCell.h"
#include "app/plan/view/planlist/NotApplyTrainTipView.h"
#include "app/plan/view/task/MyStudyContineTableViewCell.h"
#include "app/plan/view/task/MyStudyFinishTableViewCell.h"
#include "app/plan/view/task/MyStudyHeadView.h"
#include "app/rank/view/RankViewController.h"
#include "app/shell/model/GetProjectInfoModel.h"
#include "platform/foundation/Utf8.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/Shots.h"
#include "tests/support/startup/StartupFixture.h"

using pf::net::StubAnswer;
using pf::ui::Color;

namespace plan_screens_test {


// These paths serve both as stub keys and as the text sent() compares, so each must equal the
// request path in full.
constexpr const char* kPlans = "/v1/37/plan/myplaninfo";
constexpr const char* kTasks = "/v1/37/task/mytasklist";
constexpr const char* kDetail = "/v1/37/task/detail";
constexpr const char* kPlanInfo = "/v1/37/plan/getplaninfo";
// The two moments lie 31536000000 ms apart, which is 365 days. The tests match the shown period by
// its digit pattern and not by its days.
constexpr const char* kBegin = "/Date(1767225600000)/";
constexpr const char* kEnd = "/Date(1798761600000)/";

// The earned hours are fixed: 12.46 has to be rounded to show as 12.5, and 8.0 has to lose its
// decimals. A required or optional value of 0 makes the row leave out that hour line.
inline pf::Value plan(std::int64_t id, double required, double optional, const std::string& title = "年度必修计划") {
    return pf::Value::object({{"PlanId", id}, {"Title", title}, {"Description", "入职三个月内完成"}, {"BeginTime", kBegin},
                              {"EndTime", kEnd}, {"RequireHour", required}, {"OptionalHour", optional},
                              {"UserRequireHour", 12.46}, {"UserOptionalHour", 8.0}});
}

inline pf::Value summary(pf::ValueList plans) {
    return pf::Value::object({{"TotalHours", 36.5}, {"TotalPoint", 820}, {"Plans", pf::Value(std::move(plans))}});
}

// The share decides the section, with 1 counting as finished, and the type decides which screen a
// tap opens. The exam fields are filled in for every type, so a test can change the type alone.
inline pf::Value task(std::int64_t id, std::int64_t type, double share) {
    return pf::Value::object({{"TaskId", id}, {"Title", "任务" + std::to_string(id)}, {"Description", "说明"},
                              {"TaskType", type}, {"FinishPencent", share}, {"CourseCount", 2}, {"CourseHourCount", 6.5},
                              {"ExamId", 8001}, {"ExamStatus", 1}, {"ExamBeginTime", kBegin}, {"ExamEndTime", kEnd}});
}

// The hours already studied come before the length of the course, and both are doubles, so swapped
// arguments would compile unnoticed.
inline pf::Value course(std::int64_t id, double user, double hours) {
    return pf::Value::object({{"CourseId", id}, {"CourseTitle", "课程" + std::to_string(id)}, {"CourseHour", hours},
                              {"UserHour", user}, {"StudyCount", 35}, {"IsRequired", 1}, {"LogoUrl", ""}});
}

inline pf::Value group(std::int64_t type, const std::string& name, pf::ValueList courses) {
    return pf::Value::object({{"CourseTypeId", type}, {"CourseTypeName", name}, {"Courses", pf::Value(std::move(courses))}});
}

inline bool shows(pf::ui::View& root, const std::string& text) { return !pf::ui::findViewsByText(root, text).empty(); }

// An absent colour equals nothing, and the check comes first so the optional is not read when
// empty. Alpha is left out of the comparison, and the tolerance absorbs rounding in the
// components.
inline bool sameColour(const std::optional<Color>& a, const Color& b) {
    return a && std::abs(a->r - b.r) < 1e-3 && std::abs(a->g - b.g) < 1e-3 && std::abs(a->b - b.b) < 1e-3;
}

class PlanScreens : public startup_test::StartupFixture {
protected:
    // The sign-in comes before the first screen is shown, so every screen of a test starts with a
    // learner in place. The stack then holds one controller, the root that tests pop back to.
    void SetUp() override {
        StartupFixture::SetUp();
        signInAs("learner");
        nav = show(pf::fw::makeBoard<BaseViewController>());
        pass(0.1);
    }
    // The half second afterwards is enough for an undelayed answer to arrive, while one stubbed
    // with after(1.0) is still outstanding on return. Tests of loading states rely on that gap.
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        pass(0.5);
        return screen;
    }
    // The properties are set before the push, since the screen reads them once it loads. Only the
    // id and the notice flag vary, so a different title on screen must have come from an answer.
    std::shared_ptr<MyStudyViewController> tasksOf(std::int64_t planId, bool fromNotice = false) {
        auto screen = pf::fw::makeBoard<MyStudyViewController>();
        screen->setPlanId(planId);
        screen->setPlanTitle(std::string("年度必修计划"));
        screen->setPlanDescription(std::string("入职三个月内完成"));
        screen->setPlanBeginTime(std::string(kBegin));
        screen->setPlanEndTime(std::string(kEnd));
        screen->setIsFromNotice(fromNotice);
        return push(screen);
    }
    std::shared_ptr<MyStudyDetailViewController> detailOf(std::int64_t taskId, std::optional<std::int64_t> type = {}) {
        auto screen = pf::fw::makeBoard<MyStudyDetailViewController>();
        screen->setTaskId(taskId);
        screen->setMyTitle(std::string("岗位安全基础"));
        screen->setMyDescription(std::string("完成两门必修课程"));
        screen->setTaskType(type);
        return push(screen);
    }
    // Adds 1 for each request with exactly this path. The count covers the whole test:
    // http->clearRules() replaces answers but does not reset it.
    std::size_t sent(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& request : http->requests()) n += request.path == path;
        return n;
    }
    // A non-zero code still arrives as an answer, unlike StubAnswer::failure(). Tests that change
    // an answer midway call http->clearRules() first.
    void answer(const char* path, pf::Value data, std::int64_t code = 0) {
        http->on("POST", path, StubAnswer::envelope(std::move(data), code));
    }
    std::shared_ptr<pf::ui::NavigationController> nav;
};


}  // namespace plan_screens_test
