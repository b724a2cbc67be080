// A task's courses as a person uses them: course groups, the progress rule, the display states,
// failures, a gone task, opening a course and the bar to the learning centre.
#include "tests/app/plan/PlanScreensFixture.h"

namespace {

using namespace plan_screens_test;

// ---- the task detail

class TaskDetail : public PlanScreens {
protected:
    // The row is scrolled into view and laid out before the lookup, since a table need not have a
    // cell for a row that is off screen. The result is null when there is no cell or it has
    // another class. The raw pointer does not keep the cell alive, so fetch it again after a
    // reload.
    MyStudyDetailCell* row(const std::shared_ptr<MyStudyDetailViewController>& screen, int section, int index) {
        screen->mTableView->scrollToRowAtIndexPath({section, index}, pf::ui::TableViewScrollPosition::Middle, false);
        screen->mTableView->layoutIfNeeded();
        return dynamic_cast<MyStudyDetailCell*>(screen->mTableView->cellForRowAtIndexPath({section, index}).get());
    }
};

TEST_F(TaskDetail, GroupsOfOneAndOfThreeAndAGroupWithoutCourses) {
    // The arguments of course() after the id are the hours studied and the hours of the course, so
    // course 101 stands at 1.5 of 2.
    answer(kDetail, pf::Value::list({group(3, "安全", {course(101, 1.5, 2)}),
                                     group(0, "", {course(102, 0, 1.5), course(103, 0.004, 1), course(104, 1, 0)}),
                                     pf::Value::object({{"CourseTypeId", 4}, {"CourseTypeName", "文化"}})}));
    auto screen = detailOf(7001);
    tc::test::shot(*window, "task-detail");
    ASSERT_EQ(screen->mTableView->numberOfSections(), 3);
    // Each row except the last of its section is a MyStudyDetailFootCell and 10 points taller. In
    // the group of three, rows 0 and 1 are 113 high and row 2 is 103, the same as the lone row of
    // the first group.
    struct Case {
        int section, row;
        double height;
        bool foot;
        std::string progress;
    } cases[] = {{0, 0, 103, false, "75"}, {1, 0, 113, true, "0"}, {1, 1, 113, true, "0"}, {1, 2, 103, false, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(screen->mTableView->rectForRowAtIndexPath({c.section, c.row}).height(), c.height);
        auto* cell = row(screen, c.section, c.row);
        ASSERT_TRUE(cell);
        EXPECT_EQ(dynamic_cast<MyStudyDetailFootCell*>(cell) != nullptr, c.foot);
        EXPECT_EQ(cell->progress, c.progress);
        EXPECT_TRUE(cell->points == std::nullopt);
    }
    EXPECT_EQ(row(screen, 0, 0)->study, "2");
    EXPECT_EQ(row(screen, 1, 0)->study, "1.5");
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(2), 0);
    std::vector<std::string> names;
    for (int s = 0; s < 3; ++s) {
        // The header is asked for through the controller's own table method, so it can be checked
        // without being scrolled into view.
        auto head = std::dynamic_pointer_cast<MyStudyDetaiSectionlHead>(
            screen->tableView_viewForHeaderInSection(screen->mTableView.get(), s));
        ASSERT_TRUE(head);
        names.push_back(head->label_title->text());
        EXPECT_EQ(head->line->hidden(), s != 2) << "the hairline only under a group without courses";
    }
    // The second group came with type 0 and an empty name, so its header falls back to "未分类".
    EXPECT_EQ(names, (std::vector<std::string>{"安全", "未分类", "文化"}));
    EXPECT_FALSE(screen->footView) << "a compulsory task has no bar";
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "学习任务");
    EXPECT_TRUE(shows(*window, "在学课程"));
}

TEST_F(TaskDetail, TheProgressRuleWithSmallAndZeroHours) {
    MyTaskDetailInCourseEntity course;
    // The percentage is cut, not rounded, and not capped: 2.9 of 3 hours is 96.67 and gives "96",
    // 0.004 of 1 is 0.4 and gives "0", and 3 of 2 gives "150". A course of zero hours gives "0"
    // instead of a division by zero, and missing study hours count as none.
    struct Case {
        std::optional<double> user, hours;
        std::string text;
    } cases[] = {{1.5, 2, "75"}, {1, 0, "0"}, {0.004, 1, "0"}, {std::nullopt, 2, "0"}, {2.9, 3, "96"}, {3, 2, "150"}};
    for (const auto& c : cases) {
        // One entity serves all cases, so both fields are set on each turn and nothing carries
        // over from the case before.
        course.UserHour = c.user;
        course.CourseHour = c.hours;
        EXPECT_EQ(MyStudyDetailViewController::progressText(course), c.text);
    }
}

TEST_F(TaskDetail, TheDisplayStatesOnlineAndOffline) {
    // The answer is held back for one second, which leaves time to see the loading state before
    // pass(1.2) lets the empty list arrive.
    http->on("POST", kDetail, StubAnswer::envelope(pf::Value::list({})).after(1.0));
    auto screen = detailOf(7002);
    EXPECT_FALSE(screen->loadingView()->hidden()) << "online, nothing stored: loading";
    EXPECT_TRUE(screen->emptyView()->hidden());
    pass(1.2);
    EXPECT_TRUE(screen->loadingView()->hidden());
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_TRUE(shows(*window, "暂无在学课程"));
    EXPECT_TRUE(screen->line->hidden());
    nav->popToRootViewControllerAnimated(false);

    setOnline(false);
    // Task 7003 has not been fetched in this test, so there is no stored copy to fall back on.
    auto offline = detailOf(7003);
    EXPECT_FALSE(offline->emptyView()->hidden()) << "offline, nothing stored: empty at once";
    // The one request counted here is the online one for task 7002.
    EXPECT_TRUE(sent(kDetail) == 1u) << "no request offline";
    nav->popToRootViewControllerAnimated(false);

    setOnline(true);
    // The delayed empty answer must go, or it could still be the one that task 7001 receives.
    http->clearRules();
    answer(kDetail, pf::Value::list({group(3, "安全", {course(101, 1, 2)})}));
    // This visit only fills the store. Its screen is popped, and the offline visit that follows
    // can get its group from nowhere but the stored copy.
    detailOf(7001);
    nav->popToRootViewControllerAnimated(false);
    setOnline(false);
    auto stored = detailOf(7001);
    EXPECT_EQ(stored->mTableView->numberOfSections(), 1) << "the stored groups show offline";
    EXPECT_TRUE(stored->emptyView()->hidden());
}

TEST_F(TaskDetail, AFailureShowsTheTipAndKeepsTheList) {
    answer(kDetail, pf::Value::list({group(3, "安全", {course(101, 1, 2)})}));
    auto screen = detailOf(7001);
    // The list is already on screen when the rule changes, so the failure has something it could
    // wrongly clear.
    http->clearRules();
    http->on("POST", kDetail, StubAnswer::failure());
    // Pulling the list down by 120 points starts the refresh that meets the failure.
    pf::ui::drag(screen->mTableView, 0, 120);
    pass();
    EXPECT_TRUE(shows(*window, "获取数据失败"));
    EXPECT_EQ(screen->mTableView->numberOfSections(), 1);
}

TEST_F(TaskDetail, AGoneTaskShowsTheNotFoundView) {
    // The answer carries no value but a code of its own. That code brings up noneView, whereas a
    // successful answer with an empty list brings up emptyView.
    answer(kDetail, pf::Value(), MyStudyDetailViewController::kGoneCode);
    auto screen = detailOf(9999);
    EXPECT_FALSE(screen->noneView->hidden());
    EXPECT_TRUE(shows(*window, "您查看的内容已不存在"));
    pf::ui::tap(*screen->noneView);
    pf::ui::tap(*screen->navigationView()->m_leftBtn());
    pass(0.5);
    EXPECT_EQ(nav->viewControllers().size(), 1u) << "the back button still works";
}

TEST_F(TaskDetail, ACourseOpensItsCoursePageWithItsRecord) {
    answer(kDetail, pf::Value::list({group(3, "安全", {course(101, 1.5, 2)})}));
    auto screen = detailOf(7001);
    ASSERT_TRUE(screen->mTableView->tapRow({0, 0}));
    pass(0.5);
    auto page = std::dynamic_pointer_cast<CourseMainViewController>(nav->topViewController());
    ASSERT_TRUE(page);
    // The entity is checked before the fields below are read through it, since a page opened
    // without a record would otherwise crash the test.
    ASSERT_TRUE(page->entity);
    EXPECT_EQ(page->entity->CourseId, 101);
    EXPECT_EQ(page->entity->CourseTitle, "课程101");
    // The list showed 75 percent, but the page gets the two hour values themselves: 2 for the
    // course and 1.5 studied.
    EXPECT_EQ(page->entity->CourseHour, 2);
    EXPECT_EQ(page->entity->UserHour, 1.5);
    EXPECT_EQ(page->entity->StudyCount, 35);
    EXPECT_EQ(page->entity->IsRequired, 1);
    EXPECT_FALSE(page->entity->CourseTypeId) << "the other fields stay empty";

    // Back from the course page: read again and asked again.
    http->clearRules();
    // The new answer has to be in place before the pop, because coming back to the list is what
    // triggers the second request.
    answer(kDetail, pf::Value::list({group(3, "安全", {course(101, 2, 2)})}));
    nav->popViewControllerAnimated(false);
    pass();
    EXPECT_EQ(sent(kDetail), 2u);
    // Two of two hours now give "100", so the visible cell was rebuilt from the second answer and
    // no longer shows the 75 from the first.
    EXPECT_EQ(row(screen, 0, 0)->progress, "100");
}

TEST_F(TaskDetail, AnElectiveTaskHasTheBarToTheLearningCentre) {
    answer(kDetail, pf::Value::list({group(5, "管理", {course(103, 3, 3), course(104, 0, 1)})}));
    // The second argument, 2, opens the task as an elective one. Screens opened without it in the
    // tests above are compulsory.
    auto screen = detailOf(7003, 2);
    tc::test::shot(*window, "task-detail-bar");
    ASSERT_TRUE(screen->footView);
    // The bar ends exactly at the bottom edge of the view, and the list has to stop at or above
    // the top of the bar, or its last row would be covered.
    EXPECT_EQ(screen->footView->frame().maxY(), screen->view()->bounds().height());
    EXPECT_LE(screen->mTableView->frame().maxY(), screen->footView->frame().y()) << "the list leaves room for the bar";
    auto bar = pf::ui::findViewsByText(*window, "发现更多课程");
    ASSERT_FALSE(bar.empty());
    pf::ui::tap(*bar.front());
    pass(0.5);
    auto centre = std::dynamic_pointer_cast<CourseCenterVCViewController>(nav->topViewController());
    ASSERT_TRUE(centre);
    // Neither a title nor a first-level id is handed over, so the centre opens without a
    // preselection from this screen.
    EXPECT_FALSE(centre->titleName);
    EXPECT_FALSE(centre->firstLevelId);
}

}  // namespace
