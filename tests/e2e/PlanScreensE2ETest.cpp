// End to end on the loopback devserver: the sample learner's plan list embedded in a host page,
// as the course centre embeds it, leads to a plan's tasks, a course task's courses and a course
// page, an exam task to the exam's information and an elective task to its bar; a notice opens a
// plan by its id alone. The client's own walk drives it as a person would.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/client/progress/PlanScreensWalk.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

class PlanScreensE2E : public e2e_test::LaunchedClient {};

TEST_F(PlanScreensE2E, ThePlansLeadToTasksCoursesAndTheExam) {
    launch();
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    const auto before = delegate->navigationController->viewControllers().size();
    const auto result = walkPlanScreens(*delegate->window(), *delegate->navigationController, options.shots, 60);
    ASSERT_EQ(result.failure, "");
    std::vector<std::string> names;
    for (const auto& file : result.shots) names.push_back(file.substr(file.find('-', 6) + 1));
    const std::vector<std::string> expected{"plan-list.png",        "task-list.png",
                                            "task-detail.png",      "course-page.png",
                                            "exam-information.png", "task-detail-bar.png",
                                            "task-list-from-notice.png", "answer-alert.png",
                                            "answer-alert-progress.png", "no-training-tip.png"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(delegate->navigationController->viewControllers().size(), before) << "back where it started";
}

}  // namespace
