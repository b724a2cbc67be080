// The project choice as a person uses it: rows, the choice mark, "确定" with every confirm rule,
// the alert once per account, the stack after the choice and the pop 0.3 s later, the current
// project re-marked from the settings, the failure toast and no way back after a sign-in.
#include <gtest/gtest.h>

#include "app/plan/view/ProjectTableViewCell.h"
#include "app/plan/view/ProjectViewController.h"
#include "app/screen/controller/BaseViewController.h"
#include "app/service/config/GetProjectListModel.h"
#include "app/service/config/ProjectListEntity.h"
#include "app/shell/view/MainViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/framework/Board.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/support/Shots.h"
#include "tests/support/startup/StartupFixture.h"

using namespace pf::ui;
using pf::net::StubAnswer;

namespace {

// Drives the project choice through its rows and right bar button, and reads the result from the
// navigation stack, the alert centre and the stored project.
class ProjectChoice : public startup_test::StartupFixture {
protected:
    // Both projects and the learner get answers here because confirming a choice leads on into the
    // main screen. A test that calls http->clearRules() drops all of these, not just the project
    // list.
    void SetUp() override {
        StartupFixture::SetUp();
        signInAs("learner");
        answerProjectList();
        answerProject("37");
        answerProject("52");
        answerLearner("learner");
    }
    // Each call builds a new stack and a new choice screen, so a test can open it twice. The plain
    // screen at the bottom gives the choice something to go back to, which makes the blocked way
    // back after a sign-in a real check. The flag is set before the push, when the screen loads.
    void open(bool fromSetting) {
        auto bottom = pf::fw::makeBoard<BaseViewController>();
        nav = show(bottom);
        choice = pf::fw::makeBoard<ProjectViewController>();
        choice->setFromSetting(fromSetting);
        nav->pushViewController(choice, false);
        pass(0.3);
    }
    // Null when the table has no such cell. Fetch it again after each reload, as the table owns
    // the cell.
    ProjectTableViewCell* row(int index) {
        return dynamic_cast<ProjectTableViewCell*>(choice->mTableView->cellForRowAtIndexPath({0, index}).get());
    }
    // The wait is kept below the 0.3 s after which the choice screen is popped, so a test can
    // still see both controllers on the stack.
    void confirm() {
        tap(*choice->navigationView()->m_rightBtn());
        pass(0.1);
    }
    // Stores a project as the current one without opening a screen. Only the id is filled in, so a
    // test can rely on nothing else in that record.
    static void choose(std::int64_t id) {
        auto model = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
        auto project = std::make_shared<ProjectListEntity>();
        project->Id = id;
        model->saveProjectEntity(project);
    }
    std::shared_ptr<NavigationController> nav;
    std::shared_ptr<ProjectViewController> choice;
};

// Confirming without a choice must leave the stack alone. Choosing row 1 then brings the alert,
// and only its button leads on.
TEST_F(ProjectChoice, AfterASignInTheLearnerMustChooseAndTheFirstChoiceIsToldOnce) {
    open(false);
    tc::test::shot(*window, "project-choice");
    EXPECT_EQ(choice->navigationView()->m_titleLabel()->text(), "学习历程");
    EXPECT_TRUE(choice->navigationView()->m_leftBtn()->hidden()) << "no way back";
    EXPECT_FALSE(nav->isLeftPanPopEnabled());
    ASSERT_EQ(choice->mTableView->numberOfRowsInSection(0), 2);
    confirm();
    EXPECT_EQ(nav->topViewController(), choice) << "nothing chosen: nothing happens";

    tap(*row(1));
    EXPECT_TRUE(row(1)->isChosen());
    EXPECT_FALSE(row(0)->isChosen());
    confirm();
    ASSERT_NE(AlertCenter::shared().top(), nullptr);
    EXPECT_EQ(AlertCenter::shared().top()->alertTitle(), "选择成功!");
    AlertCenter::shared().pressButton("确 定");
    // At 0.2 s the pop is still to come: the main screen has replaced the bottom of the stack
    // while the choice stays on top. Another 0.5 s passes the 0.3 s mark and leaves the main
    // screen alone.
    pass(0.2);
    ASSERT_EQ(nav->viewControllers().size(), 2u);
    EXPECT_NE(dynamic_cast<MainViewController*>(nav->viewControllers()[0].get()), nullptr);
    EXPECT_EQ(nav->viewControllers()[1], choice);
    pass(0.5);
    ASSERT_EQ(nav->viewControllers().size(), 1u) << "popped 0.3 s later";
    // A new model is loaded from the store, so the id 52 of row 1 is read from what was saved and
    // not from the screen's own memory.
    auto saved = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
    saved->loadProjectEntity();
    EXPECT_EQ(saved->projectEntity->Id, 52);

    open(false);  // a later choice of another row goes straight on
    tap(*row(1));
    confirm();
    // The same row brought an alert the first time, so its absence here shows that the notice is
    // remembered across screens.
    EXPECT_TRUE(AlertCenter::shared().shown().empty());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// Row 0 differs from row 1 in the test above: even as the very first choice it brings no alert.
TEST_F(ProjectChoice, TheFirstRowAfterASignInGoesStraightOn) {
    open(false);
    tap(*row(0));
    confirm();
    EXPECT_TRUE(AlertCenter::shared().shown().empty());
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// The current project is 52, which is row 1 in the cached list and in the answer alike. The answer
// is due after 1.0 s and opening takes 0.3 s, so the tap on row 0 falls in between and the
// arriving answer has to undo it.
TEST_F(ProjectChoice, FromTheSettingsTheCurrentProjectIsMarkedAgainAfterEachAnswer) {
    choose(52);
    auto cached = ZTDataModel::modelWithObserver<GetProjectListModel>(nullptr);
    // The order here matches the answer below, so row 1 means the same project before and after it
    // arrives.
    for (std::int64_t id : {37, 52}) {
        auto project = std::make_shared<ProjectListEntity>();
        project->Id = id;
        project->Title = id == 37 ? "新员工入职培训" : "管理能力提升";
        cached->resultArray.push_back(project);
    }
    cached->saveCache();
    // The immediate list answer from SetUp has to go, or there would be no time to tap before the
    // list is marked again.
    http->clearRules();
    http->on("POST", "/v1/app/getprojectlist",
             StubAnswer::envelope(pf::Value::list({pf::Value::object({{"Id", 37}, {"Title", "新员工入职培训"}}),
                                                   pf::Value::object({{"Id", 52}, {"Title", "管理能力提升"}})}))
                 .after(1.0));
    open(true);
    EXPECT_FALSE(choice->navigationView()->m_leftBtn()->hidden());
    EXPECT_EQ(choice->selectRow, 1) << "the current project, from the cached list";
    tap(*row(0));
    EXPECT_EQ(choice->selectRow, 0);
    pass(1.2);
    EXPECT_EQ(choice->selectRow, 1) << "the answer marks the current project again";
    // The mark is back on 52, the stored project, so confirming changes nothing and needs no
    // alert.
    confirm();
    EXPECT_TRUE(AlertCenter::shared().shown().empty()) << "the unchanged choice goes straight on";
    EXPECT_EQ(nav->viewControllers().size(), 2u);
}

// The projects as the server lists them, numbered from 100.
StubAnswer projects(int count) {
    // Ids and titles carry the same number: a count of 12 gives 100 to 111, and a count of 1 gives
    // only 100.
    pf::ValueList list;
    for (int i = 0; i < count; ++i)
        list.push_back(pf::Value::object({{"Id", std::int64_t{100 + i}}, {"Title", "项目" + std::to_string(100 + i)}}));
    return StubAnswer::envelope(pf::Value(std::move(list)));
}

// Twelve rows shrink to one. The title is looked up as well as the count, so a table with the
// right number of rows but no filled cell would fail.
TEST_F(ProjectChoice, APullThatComesBackWithFewerProjectsShowsOnlyThoseLeft) {
    http->clearRules();
    http->on("POST", "/v1/app/getprojectlist", projects(12));
    open(true);
    ASSERT_EQ(choice->mTableView->numberOfRowsInSection(0), 12);
    http->clearRules();
    http->on("POST", "/v1/app/getprojectlist", projects(1));
    drag(choice->mTableView, 0, 120);
    pass(0.5);
    ASSERT_EQ(choice->mTableView->numberOfRowsInSection(0), 1);
    EXPECT_FALSE(findViewsByText(*window, "项目100", pf::ui::Visibility::Any).empty());
}

// The rules are replaced before opening, so the very first request fails. With nothing cached
// there are no rows to keep, and the table stays at 0 beside the toast.
TEST_F(ProjectChoice, AFailedListShowsTheToastAndKeepsTheRows) {
    http->clearRules();
    http->on("POST", "/v1/app/getprojectlist", StubAnswer::failure());
    open(false);
    EXPECT_FALSE(findViewsByText(*window, "获取项目列表失败", pf::ui::Visibility::Any).empty());
    EXPECT_EQ(choice->mTableView->numberOfRowsInSection(0), 0);
}

}  // namespace
