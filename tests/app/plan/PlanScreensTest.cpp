// The plan list, a plan's task list and a task's courses as a person uses them: pulling down,
// tapping rows, the rank button and the bar, with the answers of a stubbed server; the views'
// texts, sizes and the screens they open.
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

namespace {

constexpr const char* kPlans = "/v1/37/plan/myplaninfo";
constexpr const char* kTasks = "/v1/37/task/mytasklist";
constexpr const char* kDetail = "/v1/37/task/detail";
constexpr const char* kPlanInfo = "/v1/37/plan/getplaninfo";
constexpr const char* kBegin = "/Date(1767225600000)/";
constexpr const char* kEnd = "/Date(1798761600000)/";

pf::Value plan(std::int64_t id, double required, double optional, const std::string& title = "年度必修计划") {
    return pf::Value::object({{"PlanId", id}, {"Title", title}, {"Description", "入职三个月内完成"}, {"BeginTime", kBegin},
                              {"EndTime", kEnd}, {"RequireHour", required}, {"OptionalHour", optional},
                              {"UserRequireHour", 12.46}, {"UserOptionalHour", 8.0}});
}

pf::Value summary(pf::ValueList plans) {
    return pf::Value::object({{"TotalHours", 36.5}, {"TotalPoint", 820}, {"Plans", pf::Value(std::move(plans))}});
}

pf::Value task(std::int64_t id, std::int64_t type, double share) {
    return pf::Value::object({{"TaskId", id}, {"Title", "任务" + std::to_string(id)}, {"Description", "说明"},
                              {"TaskType", type}, {"FinishPencent", share}, {"CourseCount", 2}, {"CourseHourCount", 6.5},
                              {"ExamId", 8001}, {"ExamStatus", 1}, {"ExamBeginTime", kBegin}, {"ExamEndTime", kEnd}});
}

pf::Value course(std::int64_t id, double user, double hours) {
    return pf::Value::object({{"CourseId", id}, {"CourseTitle", "课程" + std::to_string(id)}, {"CourseHour", hours},
                              {"UserHour", user}, {"StudyCount", 35}, {"IsRequired", 1}, {"LogoUrl", ""}});
}

pf::Value group(std::int64_t type, const std::string& name, pf::ValueList courses) {
    return pf::Value::object({{"CourseTypeId", type}, {"CourseTypeName", name}, {"Courses", pf::Value(std::move(courses))}});
}

bool shows(pf::ui::View& root, const std::string& text) { return !pf::ui::findViewsByText(root, text).empty(); }

bool sameColour(const std::optional<Color>& a, const Color& b) {
    return a && std::abs(a->r - b.r) < 1e-3 && std::abs(a->g - b.g) < 1e-3 && std::abs(a->b - b.b) < 1e-3;
}

class PlanScreens : public startup_test::StartupFixture {
protected:
    void SetUp() override {
        StartupFixture::SetUp();
        signInAs("learner");
        nav = show(pf::fw::makeBoard<BaseViewController>());
        pass(0.1);
    }
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        nav->pushViewController(screen, false);
        pass(0.5);
        return screen;
    }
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
    std::size_t sent(const std::string& path) const {
        std::size_t n = 0;
        for (const auto& request : http->requests()) n += request.path == path;
        return n;
    }
    void answer(const char* path, pf::Value data, std::int64_t code = 0) {
        http->on("POST", path, StubAnswer::envelope(std::move(data), code));
    }
    std::shared_ptr<pf::ui::NavigationController> nav;
};

// ---- the plan list

class PlanList : public PlanScreens {
protected:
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
    MyPlanTableViewCell* row(int index) {
        return dynamic_cast<MyPlanTableViewCell*>(list->mTableView->cellForRowAtIndexPath({0, index}).get());
    }
    std::shared_ptr<MyPlanViewController> list;
};

TEST_F(PlanList, RowsShowTheHoursEarnedAgainstThoseRequiredAndThePeriod) {
    answer(kPlans, summary({plan(9001, 40, 20), plan(9002, 0, 2.5), plan(9003, 2.0, 0), plan(9004, 0, 0)}));
    embed();
    tc::test::shot(*window, "plan-list");
    ASSERT_EQ(list->mTableView->numberOfRowsInSection(0), 4);
    const auto& first = *row(0);
    ASSERT_TRUE(first.requestLabel->attributedText());
    const auto& text = *first.requestLabel->attributedText();
    EXPECT_EQ(text.text(), "已完成 12.5 学时 / 要求 40 学时");
    const std::size_t E = pf::utf16Length("12.5");
    struct Range {
        std::size_t at;
        Color colour;
    } ranges[] = {{0, Color::hex(0x838383)}, {4, Color::hex(0xE3231E)},      {E + 4, Color::hex(0x838383)},
                  {E + 8, Color::hex(0xDBDBDB)}, {E + 9, Color::hex(0x838383)}, {E + 13, Color::hex(0xE3231E)},
                  {E + 15, Color::hex(0x838383)}};
    for (const auto& r : ranges) EXPECT_TRUE(sameColour(text.attributesAt(r.at).color, r.colour)) << r.at;
    EXPECT_EQ(first.optionLabel->attributedText()->text(), "已完成 8 学时 / 要求 20 学时");
    EXPECT_TRUE(std::regex_match(first.timeLabel->text(), std::regex(R"(\d{4}/\d\d/\d\d - \d{4}/\d\d/\d\d )")));

    // Which hour lines show, and where the dashed line and the row's end fall.
    const double titleBottom = first.planTitle->frame().maxY();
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
        EXPECT_EQ(cell->getMyHeight(), c.dash + 0.5 + 30 + 0.5) << c.row;
        EXPECT_EQ(list->mTableView->rectForRowAtIndexPath({0, c.row}).height(), cell->getMyHeight());
    }
    EXPECT_EQ(row(1)->optionImageView->frame().y(), titleBottom + 15) << "the elective line moves up";
    EXPECT_EQ(row(1)->optionLabel->attributedText()->text(), "已完成 8 学时 / 要求 2.5 学时");
    EXPECT_TRUE(row(0)->dashImageView->image()->hasPixels());
}

TEST_F(PlanList, ALongTitleWrapsAndTheRowGrows) {
    answer(kPlans, summary({plan(1, 40, 20, "短"), plan(2, 40, 20, std::string(60, 'W'))}));
    embed();
    EXPECT_GT(row(1)->planTitle->frame().height(), row(0)->planTitle->frame().height());
    EXPECT_GT(row(1)->getMyHeight(), row(0)->getMyHeight());
}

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

TEST_F(PlanList, AVisitorSendsNothing) {
    VisitConfig::sharedInstance().setIsVisit(true);
    answer(kPlans, summary({plan(1, 1, 1)}));
    embed();
    EXPECT_TRUE(sent(kPlans) == 0);
    EXPECT_EQ(list->mTableView->numberOfRowsInSection(0), 0);
    VisitConfig::sharedInstance().setIsVisit(false);
}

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
    const auto link = tip->labelTip->pointOfLink("http://点击这里");
    ASSERT_TRUE(link);
    pf::ui::tapAt(*tip->labelTip, *link);
    EXPECT_EQ(nav->viewControllers().size(), 1u);
}

// ---- the task list

class TaskList : public PlanScreens {
protected:
    MySutdyTableViewCell* row(const std::shared_ptr<MyStudyViewController>& screen, int section, int index) {
        return dynamic_cast<MySutdyTableViewCell*>(screen->mTableView->cellForRowAtIndexPath({section, index}).get());
    }
    MyStudyHeadView* head(const std::shared_ptr<MyStudyViewController>& screen, int section) {
        return dynamic_cast<MyStudyHeadView*>(screen->mTableView->headerViewForSection(section).get());
    }
};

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
        http->clearRules();
        answer(kTasks, pf::Value(c.tasks));
        auto screen = tasksOf(9001);
        if (c.names.size() == 2) tc::test::shot(*window, "task-list");
        ASSERT_EQ(screen->mTableView->numberOfSections(), static_cast<int>(c.names.size()));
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

    auto longer = std::make_shared<MyStudyTableHeadView>(pf::ui::Rect(0, 0, 320, 0));
    longer->title = std::string(80, 'W');
    longer->content = std::string(200, 'w');
    longer->reset();
    EXPECT_GT(longer->titleLabel->frame().height(), header.titleLabel->frame().height());
    EXPECT_EQ(longer->timeLabel->frame().y(), longer->contentLabel->frame().maxY() + 15);
    EXPECT_EQ(longer->line->frame().maxY(), longer->frame().height());
}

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
            EXPECT_EQ(detail->TaskType, c.row == 2 ? std::optional<std::int64_t>(2) : std::nullopt);
        }
        if (auto exam = std::dynamic_pointer_cast<ExamOnlineInfoViewController>(nav->topViewController())) {
            EXPECT_EQ(exam->examId, 8001);
        }
        if (top != screen.get()) nav->popViewControllerAnimated(false);
        pass(0.1);
    }
}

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

TEST_F(TaskList, FromANoticeThePlanIsAskedForFirst) {
    answer(kPlanInfo, pf::Value(), MyStudyViewController::kGoneCode);
    answer(kTasks, pf::Value::list({task(1, 0, 0.5)}));
    auto gone = tasksOf(77, true);
    EXPECT_FALSE(gone->noneView->hidden());
    EXPECT_TRUE(shows(*window, "您查看的内容已不存在"));
    EXPECT_TRUE(sent(kTasks) == 0) << "no task request, ever";
    nav->popToRootViewControllerAnimated(false);

    http->clearRules();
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

TEST_F(TaskList, TheRankButtonOpensTheProjectsRanks) {
    answer(kTasks, pf::Value::list({}));
    auto screen = tasksOf(9001);
    pf::ui::tap(*screen->navigationView()->m_rightBtn());
    pass(0.5);
    auto ranks = std::dynamic_pointer_cast<RankViewController>(nav->topViewController());
    ASSERT_TRUE(ranks);
    EXPECT_TRUE(ranks->ranks.empty()) << "nothing cached: no rank kinds";
    nav->popViewControllerAnimated(false);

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

// ---- the task detail

class TaskDetail : public PlanScreens {
protected:
    MyStudyDetailCell* row(const std::shared_ptr<MyStudyDetailViewController>& screen, int section, int index) {
        screen->mTableView->scrollToRowAtIndexPath({section, index}, pf::ui::TableViewScrollPosition::Middle, false);
        screen->mTableView->layoutIfNeeded();
        return dynamic_cast<MyStudyDetailCell*>(screen->mTableView->cellForRowAtIndexPath({section, index}).get());
    }
};

TEST_F(TaskDetail, GroupsOfOneAndOfThreeAndAGroupWithoutCourses) {
    answer(kDetail, pf::Value::list({group(3, "安全", {course(101, 1.5, 2)}),
                                     group(0, "", {course(102, 0, 1.5), course(103, 0.004, 1), course(104, 1, 0)}),
                                     pf::Value::object({{"CourseTypeId", 4}, {"CourseTypeName", "文化"}})}));
    auto screen = detailOf(7001);
    tc::test::shot(*window, "task-detail");
    ASSERT_EQ(screen->mTableView->numberOfSections(), 3);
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
        auto head = std::dynamic_pointer_cast<MyStudyDetaiSectionlHead>(
            screen->tableView_viewForHeaderInSection(screen->mTableView.get(), s));
        ASSERT_TRUE(head);
        names.push_back(head->label_title->text());
        EXPECT_EQ(head->line->hidden(), s != 2) << "the hairline only under a group without courses";
    }
    EXPECT_EQ(names, (std::vector<std::string>{"安全", "未分类", "文化"}));
    EXPECT_FALSE(screen->footView) << "a compulsory task has no bar";
    EXPECT_EQ(screen->navigationView()->m_titleLabel()->text(), "学习任务");
    EXPECT_TRUE(shows(*window, "在学课程"));
}

TEST_F(TaskDetail, TheProgressRuleWithSmallAndZeroHours) {
    MyTaskDetailInCourseEntity course;
    struct Case {
        std::optional<double> user, hours;
        std::string text;
    } cases[] = {{1.5, 2, "75"}, {1, 0, "0"}, {0.004, 1, "0"}, {std::nullopt, 2, "0"}, {2.9, 3, "96"}, {3, 2, "150"}};
    for (const auto& c : cases) {
        course.UserHour = c.user;
        course.CourseHour = c.hours;
        EXPECT_EQ(MyStudyDetailViewController::progressText(course), c.text);
    }
}

TEST_F(TaskDetail, TheDisplayStatesOnlineAndOffline) {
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
    auto offline = detailOf(7003);
    EXPECT_FALSE(offline->emptyView()->hidden()) << "offline, nothing stored: empty at once";
    EXPECT_TRUE(sent(kDetail) == 1u) << "no request offline";
    nav->popToRootViewControllerAnimated(false);

    setOnline(true);
    http->clearRules();
    answer(kDetail, pf::Value::list({group(3, "安全", {course(101, 1, 2)})}));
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
    http->clearRules();
    http->on("POST", kDetail, StubAnswer::failure());
    pf::ui::drag(screen->mTableView, 0, 120);
    pass();
    EXPECT_TRUE(shows(*window, "获取数据失败"));
    EXPECT_EQ(screen->mTableView->numberOfSections(), 1);
}

TEST_F(TaskDetail, AGoneTaskShowsTheNotFoundView) {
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
    ASSERT_TRUE(page->entity);
    EXPECT_EQ(page->entity->CourseId, 101);
    EXPECT_EQ(page->entity->CourseTitle, "课程101");
    EXPECT_EQ(page->entity->CourseHour, 2);
    EXPECT_EQ(page->entity->UserHour, 1.5);
    EXPECT_EQ(page->entity->StudyCount, 35);
    EXPECT_EQ(page->entity->IsRequired, 1);
    EXPECT_FALSE(page->entity->CourseTypeId) << "the other fields stay empty";

    // Back from the course page: read again and asked again.
    http->clearRules();
    answer(kDetail, pf::Value::list({group(3, "安全", {course(101, 2, 2)})}));
    nav->popViewControllerAnimated(false);
    pass();
    EXPECT_EQ(sent(kDetail), 2u);
    EXPECT_EQ(row(screen, 0, 0)->progress, "100");
}

TEST_F(TaskDetail, AnElectiveTaskHasTheBarToTheLearningCentre) {
    answer(kDetail, pf::Value::list({group(5, "管理", {course(103, 3, 3), course(104, 0, 1)})}));
    auto screen = detailOf(7003, 2);
    tc::test::shot(*window, "task-detail-bar");
    ASSERT_TRUE(screen->footView);
    EXPECT_EQ(screen->footView->frame().maxY(), screen->view()->bounds().height());
    EXPECT_LE(screen->mTableView->frame().maxY(), screen->footView->frame().y()) << "the list leaves room for the bar";
    auto bar = pf::ui::findViewsByText(*window, "发现更多课程");
    ASSERT_FALSE(bar.empty());
    pf::ui::tap(*bar.front());
    pass(0.5);
    auto centre = std::dynamic_pointer_cast<CourseCenterVCViewController>(nav->topViewController());
    ASSERT_TRUE(centre);
    EXPECT_FALSE(centre->titleName);
    EXPECT_FALSE(centre->firstLevelId);
}

}  // namespace

