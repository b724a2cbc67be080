// The department pickers walking down the organisation tree from the server, and the option list
// with fixed and server lists, as a person taps them.
#include <gtest/gtest.h>

#include "app/profile/view/department/DepartmentPickers.h"
#include "app/profile/view/option/CommonFieldViewController.h"
#include "platform/framework/Board.h"
#include "platform/ui/ImageView.h"
#include "tests/app/profile/ProfileTestSupport.h"
#include "tests/support/Shots.h"

using namespace profile_test;

namespace {

// Walks the organisation tree one request at a time. A picker asks for the children of one
// department id; tapping a department with children opens a further list for that id, and tapping
// a leaf posts "userInfoDepartmentNotiy" with its name, id and field kind. The tests read the
// choice from the recorded notifications and the walk from the requests. The notification centre
// is shared, so its record is emptied before each test.
class DepartmentPickers : public ProfileFixture {
protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        // Without this a post from an earlier test could satisfy lastPost or break the checks that
        // nothing was posted.
        pf::NotificationCenter::defaultCenter().clearRecorded();
    }
    std::shared_ptr<DepartmentClassViewController> openTop() {
        auto picker = pf::fw::makeBoard<DepartmentClassViewController>();
        // Set before the picker opens; the value comes back unchanged as "type" in the
        // notification, which is how a receiver knows the field it belongs to.
        picker->setProjectFiledType(16);
        open(picker);
        return picker;
    }
    // Borrowed from the navigation stack and null when another kind of controller is on top. It is
    // asked again after each tap, because the top changes with every level.
    DepartmentLevelViewController* level() const { return dynamic_cast<DepartmentLevelViewController*>(top().get()); }
    // The answers by the id asked for: the top, then two deeper levels.
    void answerTree() {
        // The same two departments are returned for any id, so this suits a test that stays on the
        // top level.
        http->on("POST", path("getdepartments"), StubAnswer::envelope(departmentLevel({{10, "总公司", 2}, {30, "独立机构", 0}})));
    }
};

// The answers are used up in order, one per level opened: the top, the children of 10, then those
// of 31. An extra request would shift them and show the wrong level.
TEST_F(DepartmentPickers, APersonWalksDownToALeafAndEachLevelAsksForItsOwnChildren) {
    http->onSequence("POST", path("getdepartments"),
                     {StubAnswer::envelope(departmentLevel({{10, "总公司", 2}, {30, "独立机构", 0}})),
                      StubAnswer::envelope(departmentLevel({{31, "培训中心", 2}, {32, "市场部", 0}})),
                      StubAnswer::envelope(departmentLevel({{311, "课程组", 0}, {312, "讲师组", 0}}))});
    auto picker = openTop();
    pass(0.2);
    tc::test::shot(*window, "department-top");
    EXPECT_EQ(picker->navigationView()->m_titleLabel()->text(), "所在机构");
    // The top level has no parent, and that is sent as an empty departmentId.
    EXPECT_EQ(http->last(path("getdepartments")).formValue("departmentId"), "");
    ASSERT_EQ(picker->tableView->numberOfRowsInSection(0), 2);
    EXPECT_EQ(picker->tableView->cellForRowAtIndexPath({0, 0})->accessoryType,
              pf::ui::TableViewCellAccessoryType::DisclosureIndicator);
    EXPECT_EQ(picker->tableView->cellForRowAtIndexPath({0, 1})->accessoryType, pf::ui::TableViewCellAccessoryType::None);

    tapRow(*picker->tableView, 0);
    pass(0.5);
    ASSERT_EQ(top()->className(), "DepartmentListViewController");
    EXPECT_EQ(level()->navigationView()->m_titleLabel()->text(), "总公司");
    EXPECT_EQ(http->last(path("getdepartments")).formValue("departmentId"), "10");
    EXPECT_TRUE(lastPost("userInfoDepartmentNotiy").isNull()) << "a department with children is never chosen";
    tapRow(*level()->tableView, 0);
    pass(0.5);
    EXPECT_EQ(http->last(path("getdepartments")).formValue("departmentId"), "31");
    tc::test::shot(*window, "department-deeper");
    tapRow(*level()->tableView, 1);
    // Checked with no time let pass after the tap: a leaf is posted at once, unlike the option
    // list with its short delay.
    EXPECT_EQ(lastPost("userInfoDepartmentNotiy"), Value::object({{"name", "讲师组"}, {"Id", 312}, {"type", 16}}));
    // The top picker and two deeper lists lie above the screen they were opened from, 1 + 3 = 4.
    // Choosing a leaf pops none of them; leaving is up to whoever receives the notification.
    EXPECT_EQ(nav->viewControllers().size(), 4u);
}

TEST_F(DepartmentPickers, ALeafOnTheTopLevelIsChosenThere) {
    answerTree();
    auto picker = openTop();
    pass(0.2);
    tapRow(*picker->tableView, 1);
    EXPECT_EQ(lastPost("userInfoDepartmentNotiy"), Value::object({{"name", "独立机构"}, {"Id", 30}, {"type", 16}}));
    EXPECT_EQ(top(), picker);
}

// Both answers are delayed by 0.5 s so that the loading view can be seen while each is under way.
// After the tap the failure view must give way to the loading view, and a second request goes out
// for the same level.
TEST_F(DepartmentPickers, AFailureShowsItsViewAndATapAsksAgain) {
    http->onSequence("POST", path("getdepartments"),
                     {StubAnswer::failure().after(0.5), StubAnswer::envelope(departmentLevel({{30, "独立机构", 0}})).after(0.5)});
    auto picker = openTop();
    EXPECT_FALSE(picker->loadingView()->hidden()) << "loading while sending";
    pass(1);
    EXPECT_TRUE(picker->loadingView()->hidden());
    ASSERT_FALSE(picker->emptyView()->hidden());
    EXPECT_TRUE(shows("获取组织结构信息失败,点击重新加载"));
    tc::test::shot(*window, "department-failed");
    pf::ui::tap(*picker->emptyView());
    pass(0.1);
    EXPECT_TRUE(picker->emptyView()->hidden());
    EXPECT_FALSE(picker->loadingView()->hidden());
    pass(1);
    EXPECT_EQ(picker->tableView->numberOfRowsInSection(0), 1);
    EXPECT_EQ(http->requestsTo(path("getdepartments")).size(), 2u);
    EXPECT_EQ(http->last(path("getdepartments")).formValue("departmentId"), "") << "the same request";
}

// A successful answer that lacks the list counts as no departments, not as a failure, so there is
// no view to tap for another try.
TEST_F(DepartmentPickers, AnAnswerWithoutDepartmentsShowsAnEmptyListAndNoFailure) {
    http->on("POST", path("getdepartments"), StubAnswer::envelope(Value::object({})));
    auto picker = openTop();
    pass(0.2);
    EXPECT_EQ(picker->tableView->numberOfRowsInSection(0), 0);
    EXPECT_TRUE(picker->emptyView()->hidden());
}

// Reuses the parent fixture for its emptied notification record, as the option list also reports
// its choice by notification.
class OptionPicker : public DepartmentPickers {
protected:
    // Despite its name this returns the list unopened, so a test can still give it its entries;
    // the test calls open itself.
    std::shared_ptr<CommonFieldViewController> openList(std::int64_t kind, const char* title) {
        auto list = pf::fw::makeBoard<CommonFieldViewController>();
        list->setProjectFieldType(kind);
        list->setNavTitle(std::string(title));
        return list;
    }
    static ::OptionList marital() {
        ::OptionList list;
        // The ids 3 and 1 match neither the row numbers nor a rising order, so a sorted list or an
        // id taken from the row would be noticed.
        for (auto [id, name] : {std::pair{3, "群众"}, std::pair{1, "中共党员"}}) {
            auto option = std::make_shared<MaritalFieldEntity>();
            option->Id = id;
            option->Name = name;
            list.push_back(option);
        }
        return list;
    }
};

TEST_F(OptionPicker, AServerListShowsNamesInOrderAndPostsTheRecordsIdAfterTheMark) {
    auto list = openList(11, "政治面貌");
    list->setMaritalList(marital());
    // Set after the server list to show that it does not win: the names of the records stay on
    // screen.
    list->setDataArray({"ignored"});
    open(list);
    tc::test::shot(*window, "option-server-list");
    EXPECT_EQ(list->dataArray, (std::vector<std::string>{"群众", "中共党员"}));
    // Tapped directly with no time let pass, because the checks below follow the 0.1 s between the
    // mark and the post.
    pf::ui::tap(*list->tableView->cellForRowAtIndexPath({0, 1}));
    auto marks = pf::ui::findViewsByClass(*list->tableView->cellForRowAtIndexPath({0, 1}), "ImageView");
    ASSERT_FALSE(marks.empty()) << "the check mark shows at once";
    const auto* mark = static_cast<pf::ui::ImageView*>(marks.back());
    // The mark ends 10 points from the right edge of a 320 wide row and is centred in its height
    // of 44: a mark of 20 by 20 would sit at x 290, y 12.
    EXPECT_EQ(mark->frame().origin.x, 320 - 10 - mark->frame().size.width);
    EXPECT_EQ(mark->frame().origin.y, (44 - mark->frame().size.height) / 2);
    EXPECT_TRUE(lastPost("userInfoCommonNotiy").isNull()) << "not before 0.1 s";
    pass(0.05);
    EXPECT_TRUE(lastPost("userInfoCommonNotiy").isNull());
    // Brings the time since the tap to 0.05 + 0.06 = 0.11 s, just past the delay.
    pass(0.06);
    EXPECT_EQ(lastPost("userInfoCommonNotiy"), Value::object({{"name", "中共党员"}, {"Id", 1}, {"type", 11}}));
    pass(0.5);
    EXPECT_NE(top(), list) << "the list pops itself";
}

// Fixed entries have no record behind them, so Id is 0 whichever row is tapped and the name alone
// carries the choice.
TEST_F(OptionPicker, AFixedListPostsIdZeroAndBackPostsNothing) {
    auto list = openList(13, "性别");
    list->setDataArray({"男", "女"});
    open(list);
    EXPECT_EQ(list->navigationView()->m_titleLabel()->text(), "性别");
    tapRow(*list->tableView, 1);
    pass(0.5);
    EXPECT_EQ(lastPost("userInfoCommonNotiy"), Value::object({{"name", "女"}, {"Id", 0}, {"type", 13}}));

    // The post of the first list has to be removed, or the check that going back posts nothing
    // would find it.
    pf::NotificationCenter::defaultCenter().clearRecorded();
    auto other = openList(14, "婚姻状况");
    other->setDataArray({"未婚", "已婚", "离异"});
    open(other);
    pf::ui::tap(*other->navigationView()->m_leftBtn());
    pass(0.5);
    EXPECT_TRUE(lastPost("userInfoCommonNotiy").isNull());
    EXPECT_NE(top(), other);
}

}  // namespace
