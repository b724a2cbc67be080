// End to end on the loopback devserver: the study centre's plans and notes pages list what the
// sample learner has: the plans, and notes of two courses (the learning tour walks the rest).
#include <gtest/gtest.h>

#include <set>

#include "app/course/view/list/MyCourseCenterViewController.h"
#include "app/plan/view/MyPlanViewController.h"
#include "app/qa/model/NoteModels.h"
#include "platform/framework/Board.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

class LearningCentreE2E : public e2e_test::LaunchedClient {};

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
