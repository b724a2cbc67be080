// End to end on the loopback devserver: from the main screen's study module the learning centre,
// a type's courses to their second page, a course page, the course search with and without
// results and with its history, the study centre and the centre of every category, driven by the
// client's own walk; and the study centre's plans and notes pages listing what the sample learner
// has: the plans, and notes of two courses.
#include <gtest/gtest.h>

#include <set>

#include "app/client/course/LearningCentreWalk.h"
#include "app/course/view/list/MyCourseCenterViewController.h"
#include "app/plan/view/MyPlanViewController.h"
#include "app/qa/model/NoteModels.h"
#include "platform/framework/Board.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

class LearningCentreE2E : public e2e_test::LaunchedClient {};

TEST_F(LearningCentreE2E, TheStudyModuleLeadsToTheCoursesTheSearchAndTheStudyCentre) {
    launch();
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    const auto before = delegate->navigationController->viewControllers().size();
    const auto result = walkLearningCentre(*delegate->window(), *delegate->navigationController, options.shots, 90);
    ASSERT_EQ(result.failure, "");
    std::vector<std::string> names;
    for (const auto& file : result.shots) names.push_back(file.substr(file.find('-', 9) + 1));
    const std::vector<std::string> expected{"centre.png",         "course-list.png",      "course-list-page-two.png",
                                            "course-page.png",    "search-results.png",   "search-no-result.png",
                                            "search-history.png", "study-centre.png",     "study-centre-notes.png",
                                            "all-categories.png"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(delegate->navigationController->viewControllers().size(), before) << "back where it started";
}

TEST_F(LearningCentreE2E, TheStudyCentreListsTheLearnersPlansAndNotesOfTwoCourses) {
    launch();
    const auto walked = walk();
    ASSERT_TRUE(walked.reachedMain) << walked.failure;
    auto study = pf::fw::makeBoard<MyCourseCenterViewController>();
    delegate->navigationController->pushViewController(study, false);
    auto plans = std::dynamic_pointer_cast<MyPlanViewController>(study->myPlanVctrl);
    ASSERT_TRUE(plans) << "the application installs the plans page";
    ASSERT_TRUE(waitFor([&] { return plans->mTableView->numberOfRowsInSection(0) > 0; }));
    EXPECT_EQ(static_cast<std::size_t>(plans->mTableView->numberOfRowsInSection(0)), plans->mArray.size());

    auto& notes = *study->myNoteVctrl->noteView;
    ASSERT_TRUE(waitFor([&] { return notes.noteList && !notes.noteList->contentArray.empty(); }));
    EXPECT_EQ(static_cast<std::size_t>(notes.tableView->numberOfRowsInSection(0)), notes.noteList->contentArray.size());
    std::set<std::int64_t> courses;
    for (const auto& note : notes.noteList->contentArray) courses.insert(note->CourseId.value_or(0));
    EXPECT_EQ(courses, (std::set<std::int64_t>{101, 102}));
    delegate->navigationController->popViewControllerAnimated(false);
}

}  // namespace
