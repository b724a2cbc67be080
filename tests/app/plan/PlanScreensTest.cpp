// The plan list and a plan's task list as a person uses them: pulling down, tapping rows, the rank
// button and the bar, with the answers of a stubbed server; the views' texts, sizes and the screens
// they open.
#include "tests/app/plan/PlanScreensFixture.h"

namespace {

using namespace plan_screens_test;

// ---- the plan list

class PlanList : public PlanScreens {
protected:
    // The list is a child of a pushed host rather than a pushed screen itself, so it gets the
    // navigation controller by hand, before its view is first touched. A second call pushes
    // another host and makes list point to the new controller, while the earlier host stays on the
    // stack.
    std::shared_ptr<MyPlanViewController> embed() {
        auto host = pf::fw::makeBoard<BaseViewController>();
        push(host);
        list = pf::fw::makeBoard<MyPlanViewController>(pf::ui::Rect(0, 64, 320, 504));
        list->setNavCtrl(nav);
        host->addChildViewController(list);
        host->view()->addSubview(list->view());
        pass(0.5);
        return list;
    }
    // Gives null when there is no such cell or it has another class. The pointer is borrowed from
    // the table, so fetch it again after a reload instead of keeping it.
    MyPlanTableViewCell* row(int index) {
        return dynamic_cast<MyPlanTableViewCell*>(list->mTableView->cellForRowAtIndexPath({0, index}).get());
    }
    std::shared_ptr<MyPlanViewController> list;
};

// The four plans cover each combination of hour lines: both, elective only, required only and
// none.
TEST_F(PlanList, RowsShowTheHoursEarnedAgainstThoseRequiredAndThePeriod) {
    answer(kPlans, summary({plan(9001, 40, 20), plan(9002, 0, 2.5), plan(9003, 2.0, 0), plan(9004, 0, 0)}));
    embed();
    tc::test::shot(*window, "plan-list");
    ASSERT_EQ(list->mTableView->numberOfRowsInSection(0), 4);
    const auto& first = *row(0);
    ASSERT_TRUE(first.requestLabel->attributedText());
    const auto& text = *first.requestLabel->attributedText();
    EXPECT_EQ(text.text(), "已完成 12.5 学时 / 要求 40 学时");
    // The attribute positions count UTF-16 units, and E is 4 for "12.5". The number starts at 4,
    // after three characters and a space, so it ends at 8. The slash is then at E + 8 = 12, and
    // the "40" runs from E + 13 = 17 up to 19.
    const std::size_t E = pf::utf16Length("12.5");
    struct Range {
        std::size_t at;
        Color colour;
    } ranges[] = {{0, Color::hex(0x838383)}, {4, Color::hex(0xE3231E)},      {E + 4, Color::hex(0x838383)},
                  {E + 8, Color::hex(0xDBDBDB)}, {E + 9, Color::hex(0x838383)}, {E + 13, Color::hex(0xE3231E)},
                  {E + 15, Color::hex(0x838383)}};
    // Only the first position of each range is sampled, which is enough to catch a boundary that
    // starts late or a wrong colour there.
    for (const auto& r : ranges) EXPECT_TRUE(sameColour(text.attributesAt(r.at).color, r.colour)) << r.at;
    EXPECT_EQ(first.optionLabel->attributedText()->text(), "已完成 8 学时 / 要求 20 学时");
    EXPECT_TRUE(std::regex_match(first.timeLabel->text(), std::regex(R"(\d{4}/\d\d/\d\d - \d{4}/\d\d/\d\d )")));

    // Which hour lines show, and where the dashed line and the row's end fall.
    const double titleBottom = first.planTitle->frame().maxY();
    // Each hour line is 16 high, with 10 between two lines and 15 above and below the block. The
    // dashed line therefore sits 72 below the title with both lines, 46 with one and 15 with none.
    // The title bottom of row 0 serves for all rows because the four plans share one title.
    struct Case {
        int row;
        bool required, optional;
        double dash;
    } cases[] = {{0, true, true, titleBottom + 15 + 16 + 10 + 16 + 15},
                 {1, false, true, titleBottom + 15 + 16 + 15},
                 {2, true, false, titleBottom + 15 + 16 + 15},
                 {3, false, false, titleBottom + 15}};
    for (const auto& c : cases) {
        auto* cell = row(c.row);
        EXPECT_EQ(!cell->requestLabel->hidden(), c.required) << c.row;
        EXPECT_EQ(!cell->optionLabel->hidden(), c.optional) << c.row;
        EXPECT_EQ(cell->dashImageView->frame().y(), c.dash) << c.row;
        // Below the dash's top come its own 0.5, a band of 30 and a closing 0.5, so each row ends
        // 31 further down. The table must use the same height as the cell measures, or rows would
        // overlap or leave gaps.
        EXPECT_EQ(cell->getMyHeight(), c.dash + 0.5 + 30 + 0.5) << c.row;
        EXPECT_EQ(list->mTableView->rectForRowAtIndexPath({0, c.row}).height(), cell->getMyHeight());
    }
    EXPECT_EQ(row(1)->optionImageView->frame().y(), titleBottom + 15) << "the elective line moves up";
    EXPECT_EQ(row(1)->optionLabel->attributedText()->text(), "已完成 8 学时 / 要求 2.5 学时");
    EXPECT_TRUE(row(0)->dashImageView->image()->hasPixels());
}

// Both plans have the same hours, so the difference in row height can only come from the title.
TEST_F(PlanList, ALongTitleWrapsAndTheRowGrows) {
    answer(kPlans, summary({plan(1, 40, 20, "短"), plan(2, 40, 20, std::string(60, 'W'))}));
    embed();
    EXPECT_GT(row(1)->planTitle->frame().height(), row(0)->planTitle->frame().height());
    EXPECT_GT(row(1)->getMyHeight(), row(0)->getMyHeight());
}

// The first list's answer fills the store. The second controller is never put in the window:
// calling view() is what loads it. Its answer is due after 1.0 s, so at 0.1 s the two stored rows
// show, and at 1.3 s the single new one.
TEST_F(PlanList, TheStoredPlansShowAtOnceAndTheAnswerReplacesThem) {
    answer(kPlans, summary({plan(1, 40, 20), plan(2, 1, 1)}));
    embed();
    http->clearRules();
    http->on("POST", kPlans, StubAnswer::envelope(summary({plan(3, 1, 1)})).after(1.0));
    auto again = pf::fw::makeBoard<MyPlanViewController>(pf::ui::Rect(0, 0, 320, 504));
    again->setNavCtrl(nav);
    again->view();
    pass(0.1);
    EXPECT_EQ(again->mTableView->numberOfRowsInSection(0), 2) << "the stored summary, before any answer";
    pass(1.2);
    EXPECT_EQ(again->mTableView->numberOfRowsInSection(0), 1);
}

// The rule is swapped before the tap, so the one row that appears proves the tap sent a new
// request.
TEST_F(PlanList, NoPlansShowTheEmptyViewWhoseTapAsksAgain) {
    answer(kPlans, summary({}));
    embed();
    EXPECT_FALSE(list->emptyView()->hidden());
    EXPECT_TRUE(shows(*window, "暂无计划"));
    http->clearRules();
    answer(kPlans, summary({plan(1, 1, 1)}));
    pf::ui::tap(*list->emptyView());
    pass();
    EXPECT_EQ(list->mTableView->numberOfRowsInSection(0), 1);
    EXPECT_TRUE(list->emptyView()->hidden());
}

// The count of 2 is one request from opening and one from the pull. Without it, an unchanged row
// could also mean that the pull did nothing.
TEST_F(PlanList, AFailedAnswerKeepsTheRowsAndAPullAsksAgain) {
    answer(kPlans, summary({plan(1, 1, 1)}));
    embed();
    http->clearRules();
    http->on("POST", kPlans, StubAnswer::failure());
    pf::ui::drag(list->mTableView, 0, 120);
    pass();
    EXPECT_EQ(sent(kPlans), 2u);
    EXPECT_EQ(list->mTableView->numberOfRowsInSection(0), 1);
}

// Eight rows shrink to one, so heights or cells kept from the longer list would point past the
// end. Besides the count, the test asks for the cell and its text, because a correct count alone
// could hide a blank table.
TEST_F(PlanList, APullThatComesBackWithFewerPlansShowsOnlyThoseLeft) {
    pf::ValueList many;
    for (std::int64_t id = 1; id <= 8; ++id) many.push_back(plan(id, 1, 1));
    answer(kPlans, summary(many));
    embed();
    ASSERT_EQ(list->mTableView->numberOfRowsInSection(0), 8);
    http->clearRules();
    answer(kPlans, summary({plan(9, 1, 1, "剩下的计划")}));
    pf::ui::drag(list->mTableView, 0, 120);
    pass();
    ASSERT_EQ(list->mTableView->numberOfRowsInSection(0), 1);
    ASSERT_TRUE(row(0));
    EXPECT_TRUE(shows(*window, "剩下的计划"));
}

// The second embed makes a new controller that holds no rows of its own, and its request fails, so
// what it shows can only come from the store. Row heights must be measured on this path too, or
// the row would exist with height 0.
TEST_F(PlanList, AfterAFailedAnswerTheStoredPlansStillShowMeasured) {
    answer(kPlans, summary({plan(1, 40, 20, "已存的计划")}));
    embed();
    http->clearRules();
    http->on("POST", kPlans, StubAnswer::failure());
    embed();
    ASSERT_EQ(list->mTableView->numberOfRowsInSection(0), 1);
    EXPECT_GT(list->mTableView->rectForRowAtIndexPath({0, 0}).height(), 0);
    ASSERT_TRUE(row(0));
    EXPECT_EQ(row(0)->planTitle->text(), "已存的计划");
    // The search starts at this list's own view, because the first list is still on the stack with
    // the same title.
    EXPECT_TRUE(shows(*list->view(), "已存的计划"));
}

// The visitor flag sits in a shared instance that outlives the test, so it is put back at the end.
// The checks in between are EXPECTs: a failed ASSERT would return early and leave the flag set for
// later tests.
TEST_F(PlanList, AVisitorSendsNothing) {
    VisitConfig::sharedInstance().setIsVisit(true);
    answer(kPlans, summary({plan(1, 1, 1)}));
    embed();
    EXPECT_TRUE(sent(kPlans) == 0);
    EXPECT_EQ(list->mTableView->numberOfRowsInSection(0), 0);
    VisitConfig::sharedInstance().setIsVisit(false);
}

// The tapped row is remembered in selectIndexPath until the list appears again. The test calls
// viewDidAppear itself after the pop, and then both the remembered row and the table's selection
// must be cleared.
TEST_F(PlanList, ATapOpensThePlansTasksAndTheRowIsDeselectedOnTheWayBack) {
    answer(kPlans, summary({plan(9001, 40, 20)}));
    answer(kTasks, pf::Value::list({}));
    embed();
    ASSERT_TRUE(list->mTableView->tapRow({0, 0}));
    pass(0.5);
    auto tasks = std::dynamic_pointer_cast<MyStudyViewController>(nav->topViewController());
    ASSERT_TRUE(tasks);
    EXPECT_EQ(tasks->planId, 9001);
    EXPECT_EQ(tasks->planTitle, "年度必修计划");
    EXPECT_EQ(tasks->planBeginTime, kBegin);
    EXPECT_EQ(list->selectIndexPath.row, 0);
    nav->popViewControllerAnimated(false);
    list->viewDidAppear(false);
    EXPECT_EQ(list->selectIndexPath.row, MyPlanViewController::kNoRow);
    EXPECT_FALSE(list->mTableView->indexPathForSelectedRow());
}

TEST_F(PlanList, TheNoTrainingTipLinksNowhere) {
    auto tip = pf::ui::make<NotApplyTrainTipView>(pf::ui::Rect(0, 100, 320, 200));
    window->addSubview(tip);
    EXPECT_EQ(tip->labelTip->plainText(), "还没有正在学习的培训\n请 点击这里 跳转我的培训界面~");
    EXPECT_EQ(tip->labelTip->frame().y(), 60);
    tc::test::shot(*window, "plan-no-training-tip");
    // The link is looked up by its target, which contains the visible words. The tap lands on the
    // link's own point, and the stack must still hold only the root.
    const auto link = tip->labelTip->pointOfLink("http://点击这里");
    ASSERT_TRUE(link);
    pf::ui::tapAt(*tip->labelTip, *link);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// ---- the task list

class TaskList : public PlanScreens {
protected:
    // Returns the base class of the task cells, so a caller can cast further to see whether it got
    // the finished kind. The pointer is null for a missing row and is borrowed from the table.
    MySutdyTableViewCell* row(const std::shared_ptr<MyStudyViewController>& screen, int section, int index) {
        return dynamic_cast<MySutdyTableViewCell*>(screen->mTableView->cellForRowAtIndexPath({section, index}).get());
    }
    MyStudyHeadView* head(const std::shared_ptr<MyStudyViewController>& screen, int section) {
        return dynamic_cast<MyStudyHeadView*>(screen->mTableView->headerViewForSection(section).get());
    }
};

// A section exists only when it has tasks, and running tasks come before finished ones. In the
// first case the shares 0.5 and 0 both count as running, giving "2条", and the share 1 gives "1条"
// in the second section.
TEST_F(TaskList, SectionsFollowTheShapeOfTheTasks) {
    struct Case {
        pf::ValueList tasks;
        std::vector<std::string> names;
        std::vector<std::string> counts;
        bool finishedFirst;
    } cases[] = {{{task(1, 0, 0.5), task(2, 1, 0), task(3, 2, 1)}, {"进行中", "已完成"}, {"2条", "1条"}, false},
                 {{task(1, 0, 0.5), task(2, 0, 0.2)}, {"进行中"}, {"2条"}, false},
                 {{task(3, 2, 1)}, {"已完成"}, {"1条"}, true},
                 {{}, {}, {}, false}};
    for (const auto& c : cases) {
        // Each round uses the same plan id, so the tasks stored by the previous round are still
        // there and the new answer has to replace them. The pop at the end of the round returns
        // the stack to its root.
        http->clearRules();
        answer(kTasks, pf::Value(c.tasks));
        auto screen = tasksOf(9001);
        if (c.names.size() == 2) tc::test::shot(*window, "task-list");
        ASSERT_EQ(screen->mTableView->numberOfSections(), static_cast<int>(c.names.size()));
        // With no tasks this loop does not run, and the case rests on the section count and the
        // visible empty view.
        for (std::size_t s = 0; s < c.names.size(); ++s) {
            ASSERT_TRUE(head(screen, static_cast<int>(s)));
            EXPECT_EQ(head(screen, static_cast<int>(s))->leftLabel->text(), c.names[s]);
            EXPECT_EQ(head(screen, static_cast<int>(s))->rightLabel->text(), c.counts[s]);
            const bool finished = c.names[s] == "已完成";
            auto* cell = row(screen, static_cast<int>(s), 0);
            EXPECT_EQ(dynamic_cast<MyStudyFinishTableViewCell*>(cell) != nullptr, finished);
            EXPECT_EQ(screen->mTableView->rectForRowAtIndexPath({static_cast<int>(s), 0}).height(), 80);
        }
        EXPECT_EQ(screen->emptyView()->hidden(), !c.names.empty());
        nav->popToRootViewControllerAnimated(false);
    }
}

// The answer takes 2.0 s and the push only waits 0.5, so the pull meets a request still under way.
// That must not be reported as a failure. The waits after the pull add up to 2.6 s, long enough
// for the answer even if it were counted from the pull.
TEST_F(TaskList, APullWhileTheTasksAreOnTheirWayShowsNoFailure) {
    http->on("POST", kTasks, StubAnswer::envelope(pf::Value::list({task(1, 0, 0.5)})).after(2.0));
    auto screen = tasksOf(9001);
    pf::ui::drag(screen->mTableView, 0, 120);
    pass(0.1);
    EXPECT_FALSE(shows(*window, "获取数据失败"));
    pass(2.5);
    EXPECT_EQ(screen->mTableView->numberOfSections(), 1);
}

// The positions are checked relative to each other, since the title and description heights depend
// on the text. Each block starts 15 below the one before it, and the header ends 15 below its last
// block.
TEST_F(TaskList, TheHeaderShowsThePlanAndTheFixedTip) {
    answer(kTasks, pf::Value::list({task(1, 0, 0.5)}));
    auto screen = tasksOf(9001);
    const auto& header = *screen->tableHeadView;
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "学习计划");
    EXPECT_EQ(header.titleLabel->text(), "年度必修计划");
    EXPECT_TRUE(std::regex_match(header.timeLabel->text(), std::regex(R"(计划时间:\d{4}-\d\d-\d\d 至 \d{4}-\d\d-\d\d )")));
    EXPECT_EQ(header.contentLabel->frame().y(), header.titleLabel->frame().maxY() + 15);
    EXPECT_EQ(header.otherView->frame().y(), header.timeLabel->frame().maxY() + 15);
    EXPECT_EQ(header.frame().height(), header.otherView->frame().maxY() + 15);
    EXPECT_TRUE(shows(*window, MyStudyTableHeadView::kTip));
    EXPECT_EQ(http->last(kTasks).formValue("planId"), "9001");

    // The header starts with height 0 and gets its size from reset(), which has to run after title
    // and content are set. The longer texts push down whatever lies below them, and the line must
    // still end at the bottom edge.
    auto longer = std::make_shared<MyStudyTableHeadView>(pf::ui::Rect(0, 0, 320, 0));
    longer->title = std::string(80, 'W');
    longer->content = std::string(200, 'w');
    longer->reset();
    EXPECT_GT(longer->titleLabel->frame().height(), header.titleLabel->frame().height());
    EXPECT_EQ(longer->timeLabel->frame().y(), longer->contentLabel->frame().maxY() + 15);
    EXPECT_EQ(longer->line->frame().maxY(), longer->frame().height());
}

// The types 0, 1, 2 and 3 are tapped in turn. All shares are below 1, so the four tasks stay in
// section 0 and a task's id is its row plus 1.
TEST_F(TaskList, TappingATaskOpensWhatItsKindNeeds) {
    pf::Value unknown = task(4, 3, 0.2);
    answer(kTasks, pf::Value::list({task(1, 0, 0.5), task(2, 1, 0), task(3, 2, 0.1), unknown}));
    auto screen = tasksOf(9001);
    ASSERT_EQ(screen->mTableView->numberOfRowsInSection(0), 4);
    struct Case {
        int row;
        std::string screen;
    } cases[] = {{0, "MyStudyDetailViewController"}, {1, "ExamOnlineInfoViewController"},
                 {2, "MyStudyDetailViewController"}, {3, "MyStudyViewController"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(screen->mTableView->tapRow({0, c.row}));
        pass(0.5);
        auto* top = dynamic_cast<pf::fw::Board*>(nav->topViewController().get());
        ASSERT_TRUE(top);
        EXPECT_EQ(top->className(), c.screen) << c.row;
        if (auto detail = std::dynamic_pointer_cast<MyStudyDetailViewController>(nav->topViewController())) {
            EXPECT_EQ(detail->taskId, c.row + 1);
            // Only type 2 is handed on to the detail screen; type 0 opens the same screen with no
            // type set.
            EXPECT_EQ(detail->TaskType, c.row == 2 ? std::optional<std::int64_t>(2) : std::nullopt);
        }
        if (auto exam = std::dynamic_pointer_cast<ExamOnlineInfoViewController>(nav->topViewController())) {
            EXPECT_EQ(exam->examId, 8001);
        }
        // The unknown type opens nothing, so the task list itself is on top. Popping then would
        // remove the screen under test.
        if (top != screen.get()) nav->popViewControllerAnimated(false);
        pass(0.1);
    }
}

// The failure is due at 1.0 s. The push returns at 0.5 s with the loading view still up, and a
// further 1.0 s carries the test past the answer.
TEST_F(TaskList, TheLoadingViewShowsOnlyBeforeTheFirstAnswerWithNothingStored) {
    http->on("POST", kTasks, StubAnswer::failure().after(1.0));
    auto screen = tasksOf(9001);
    EXPECT_FALSE(screen->loadingView()->hidden());
    EXPECT_TRUE(screen->emptyView()->hidden());
    pass(1.0);
    EXPECT_TRUE(screen->loadingView()->hidden());
    EXPECT_TRUE(shows(*window, "获取数据失败"));
    EXPECT_TRUE(screen->emptyView()->hidden()) << "a failure does not bring up the empty view";
    EXPECT_EQ(screen->mTableView->numberOfSections(), 0);
}

// A failure and an empty answer are kept apart: the first says nothing about the tasks, so the row
// stays, while the second says there are none, so the row goes.
TEST_F(TaskList, AFailureKeepsTheRowsAndAnEmptyAnswerShowsTheEmptyView) {
    answer(kTasks, pf::Value::list({task(1, 0, 0.5)}));
    auto screen = tasksOf(9001);
    http->clearRules();
    http->on("POST", kTasks, StubAnswer::failure());
    pf::ui::drag(screen->mTableView, 0, 120);
    pass();
    EXPECT_EQ(screen->mTableView->numberOfSections(), 1);
    http->clearRules();
    answer(kTasks, pf::Value::list({}));
    pf::ui::drag(screen->mTableView, 0, 120);
    pass();
    EXPECT_EQ(screen->mTableView->numberOfSections(), 0);
    EXPECT_FALSE(screen->emptyView()->hidden());
    EXPECT_TRUE(shows(*window, "暂无学习任务"));
}

// Plan 7 is loaded online once and so stored. Offline, plan 9 finds nothing under its own id, and
// plan 7 finds its one task. The final count of 1 shows that neither offline visit sent a request.
TEST_F(TaskList, AnotherPlansStoredTasksNeverShowUnderThisPlan) {
    answer(kTasks, pf::Value::list({task(1, 0, 0.5)}));
    tasksOf(7);
    nav->popToRootViewControllerAnimated(false);
    setOnline(false);
    auto other = tasksOf(9);
    EXPECT_EQ(other->mTableView->numberOfSections(), 0);
    EXPECT_FALSE(other->emptyView()->hidden());
    nav->popToRootViewControllerAnimated(false);
    auto same = tasksOf(7);
    EXPECT_EQ(same->mTableView->numberOfSections(), 1) << "this plan's own stored tasks show offline";
    EXPECT_EQ(sent(kTasks), 1u);
}

// The answer for the tasks is stubbed even in the gone case, so a request sent by mistake would
// succeed and be counted. The gone code must stop the screen before that step.
TEST_F(TaskList, FromANoticeThePlanIsAskedForFirst) {
    answer(kPlanInfo, pf::Value(), MyStudyViewController::kGoneCode);
    answer(kTasks, pf::Value::list({task(1, 0, 0.5)}));
    auto gone = tasksOf(77, true);
    EXPECT_FALSE(gone->noneView->hidden());
    EXPECT_TRUE(shows(*window, "您查看的内容已不存在"));
    EXPECT_TRUE(sent(kTasks) == 0) << "no task request, ever";
    nav->popToRootViewControllerAnimated(false);

    http->clearRules();
    // This title differs from the one tasksOf sets, so finding it in the header proves that the
    // answer replaced the preset values before the header was built or refreshed.
    answer(kPlanInfo, pf::Value::object({{"Title", "信息安全专项"}, {"Description", "全员参加"}, {"BeginTime", kBegin},
                                         {"EndTime", kEnd}}));
    answer(kTasks, pf::Value::list({task(1, 0, 0.5)}));
    auto found = tasksOf(9002, true);
    EXPECT_EQ(http->last(kPlanInfo).formValue("planId"), "9002");
    ASSERT_TRUE(found->tableHeadView);
    EXPECT_EQ(found->tableHeadView->titleLabel->text(), "信息安全专项");
    EXPECT_EQ(found->mTableView->numberOfSections(), 1);
    EXPECT_TRUE(found->noneView->hidden());
}

// The button is tapped twice, first with nothing cached and then with one enabled rank saved. The
// request count at the end covers both taps, so the ranks can only have come from the cache.
TEST_F(TaskList, TheRankButtonOpensTheProjectsRanks) {
    answer(kTasks, pf::Value::list({}));
    auto screen = tasksOf(9001);
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    pass(0.5);
    auto ranks = std::dynamic_pointer_cast<RankViewController>(nav->topViewController());
    ASSERT_TRUE(ranks);
    EXPECT_TRUE(ranks->ranks.empty()) << "nothing cached: no rank kinds";
    nav->popViewControllerAnimated(false);

    // The model is used just to write the cache, so it needs no observer. The id is set before
    // saving, and the screen already open picks up the entry at its next tap, without being
    // rebuilt.
    auto info = ZTDataModel::modelWithObserver<GetProjectInfoModel>(nullptr);
    info->setProId(std::string("37"));
    auto project = std::make_shared<GetProjectInfoEntity>();
    auto board = std::make_shared<RankEntity>();
    board->RankTypeId = 1;
    board->Enable = 1;
    project->Ranks = pf::fw::ObjectList{pf::fw::Object(board)};
    info->resultArray = {project};
    info->saveCache();
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    pass(0.5);
    ranks = std::dynamic_pointer_cast<RankViewController>(nav->topViewController());
    ASSERT_TRUE(ranks);
    ASSERT_EQ(ranks->ranks.size(), 1u);
    EXPECT_EQ(ranks->ranks[0]->RankTypeId, 1);
    EXPECT_EQ(sent("/v1/37/app/getnewprojectinfo"), 0u) << "no request";
}

}  // namespace
