// The two learning centres against stubbed answers: the type grids, a press that opens a type's
// list, the visitor's bar, the events before search and the study centre, the empty view and its
// reload, pulling down, the carousel on leaving and coming back, and when each asks for what.
#include <gtest/gtest.h>

#include "app/course/view/CourseAllViewController.h"
#include "app/course/view/CourseCenterVCViewController.h"
#include "app/course/view/CourseMainViewController.h"
#include "app/course/view/list/CourseListViewController.h"
#include "app/course/view/list/MyCourseCenterViewController.h"
#include "app/course/view/search/CourseSearchViewController.h"
#include "platform/outside/AnalyticsClient.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/MainScreen.h"
#include "platform/ui/TextMetrics.h"
#include "tests/app/course/view/LearningCentreSupport.h"

using namespace learning_test;

namespace {

// Record i gets id 100 + i and title "类型i", both counted from zero, so the fifth type is id 104
// with title "类型4". A count of 0 gives an empty list, which is still a successful answer.
Value types(int count) {
    pf::ValueList list;
    for (int i = 0; i < count; ++i) list.push_back(typeRecord(100 + i, "类型" + std::to_string(i)));
    return Value(list);
}

// Course 101 carries a type, a summary and a learner count; course 102 leaves these out, so the
// screens also meet a record with missing fields. The order matters, since a carousel page finds
// its course by its place in this list.
Value recommendations() {
    return Value::list({Value::object({{"CourseId", 101}, {"CourseTitle", "安全生产入门"}, {"CourseTypeId", 21},
                                       {"CourseTypeName", "安全生产"}, {"LogoUrl", ""}, {"CourseHour", 1.5},
                                       {"StudyCount", 12}, {"Summary", "简介"}}),
                        Value::object({{"CourseId", 102}, {"CourseTitle", "客户沟通技巧"}, {"CourseHour", 2}})});
}

// The groups hold two, four and no types on purpose: at three to a row that makes one grid row,
// two grid rows and none. The category heights and the press on "项目管理", the fourth type of the
// second group, rest on these counts.
Value categories() {
    auto group = [](int id, const char* title, pf::ValueList children) {
        return Value::object({{"TypeId", id}, {"Title", title}, {"Children", Value(std::move(children))}});
    };
    return Value::list({group(1, "党建学习", {typeRecord(11, "理论学习"), typeRecord(12, "党史教育")}),
                        group(2, "业务技能", {typeRecord(21, "安全生产"), typeRecord(22, "客户服务"), typeRecord(23, "办公技能"),
                                              typeRecord(24, "项目管理")}),
                        group(5, "新员工入职", {})});
}

class LearningCentreTest : public LearningScreens {
protected:
    // The analytics client is one shared object, so it is emptied before it is started; otherwise
    // events counted by an earlier test would turn up in events().
    void SetUp() override {
        LearningScreens::SetUp();
        pf::outside::AnalyticsClient::shared().resetForTests();
        pf::outside::AnalyticsClient::shared().startWithAppkey("dev-push-key", 6, std::nullopt);
    }
    void TearDown() override {
        pf::outside::AnalyticsClient::shared().resetForTests();
        LearningScreens::TearDown();
    }
    // Earlier rules are dropped first, so a test can call this again with another count, as the
    // row test does in its loop. Call it before a screen is opened, because opening already sends
    // both requests.
    void answer(int typeCount) {
        stub->clearRules();
        stub->on("POST", path("course/getcoursetypelist"), StubAnswer::envelope(types(typeCount)));
        stub->on("POST", path("course/recommendlist"), StubAnswer::envelope(recommendations()));
    }
    // The id and the title are set before the screen is shown, since the id goes out with the
    // first requests and the title fills the bar. Passing nullopt for both gives the screen as a
    // notice opens it. The table is laid out at the end so that tests can fetch its cells at once.
    std::shared_ptr<CourseCenterVCViewController> openCentre(std::optional<std::int64_t> first = 2,
                                                           std::optional<std::string> title = std::string("学习中心模块")) {
        auto centre = pf::fw::makeBoard<CourseCenterVCViewController>();
        centre->setFirstLevelId(first);
        centre->setTitleName(std::move(title));
        show(centre, 1);
        centre->courseTypeTableView->layoutIfNeeded();
        return centre;
    }
    // Adds its two rules without clearing others, so it needs no call of answer(). The first-level
    // id is 0 here, and the categories test checks that such an id is left out of the request.
    std::shared_ptr<CourseAllViewController> openAll() {
        stub->on("POST", path("course/getcoursenewtypelist"), StubAnswer::envelope(categories()));
        stub->on("POST", path("course/recommendlist"), StubAnswer::envelope(recommendations()));
        auto all = pf::fw::makeBoard<CourseAllViewController>();
        all->setFirstLevelId(0);
        all->setTitleName(std::string("全部课程"));
        show(all, 0.5);
        all->tableView->layoutIfNeeded();
        return all;
    }
    // Left to right, with an empty string for a column that has no type, so a part-filled row can
    // be compared whole.
    static std::vector<std::string> titles(CourseTypeTableViewCell& cell) {
        return {cell.leftButton->currentTitle(), cell.midButton->currentTitle(), cell.rightButton->currentTitle()};
    }
    // The ids come in the order they were counted and pile up until clearCalls(), so a second
    // press is expected to lengthen the list, not to replace it.
    static std::vector<std::string> events() { return pf::outside::AnalyticsClient::shared().eventIds(); }
};

TEST_F(LearningCentreTest, TheGridHoldsACarouselRowAndARowForEveryThreeTypes) {
    // One carousel row plus the types divided by three, rounded up: 10 types give 1 + 4 = 5 rows,
    // 3 give 1 + 1 = 2, and none leaves the carousel row alone.
    const std::pair<int, int> cases[] = {{10, 5}, {3, 2}, {0, 1}};
    for (const auto& [count, rows] : cases) {
        answer(count);
        auto centre = openCentre();
        auto& table = *centre->courseTypeTableView;
        ASSERT_EQ(table.numberOfRowsInSection(0), rows) << count;
        // The carousel row keeps its height for every count, even when there are no types below
        // it.
        EXPECT_EQ(table.rectForRowAtIndexPath({0, 0}).size.height, 213);
        if (count == 10) {
            // The last row is scrolled into view and laid out before its cell is fetched. Row 4 is
            // the fourth type row, so it starts at index (4 - 1) * 3 = 9; of ten types one is
            // left, and the other two buttons must be blank.
            table.scrollToRowAtIndexPath({0, 4}, pf::ui::TableViewScrollPosition::Bottom, false);
            table.layoutIfNeeded();
            auto last = std::dynamic_pointer_cast<CourseTypeTableViewCell>(table.cellForRowAtIndexPath({0, 4}));
            ASSERT_TRUE(last);
            EXPECT_EQ(titles(*last), (std::vector<std::string>{"类型9", "", ""}));
        }
    }
}

TEST_F(LearningCentreTest, AMiddlePressOnTheSecondTypeRowOpensTheFifthType) {
    // Seven types fill rows 1 and 2 and leave a single one in row 3, which gives the second half
    // of the test an empty column to press.
    answer(7);
    auto centre = openCentre();
    // Row 0 is the carousel, so row 2 is the second type row. Its middle button stands for index
    // (2 - 1) * 3 + 1 = 4, hence "类型4" with id 104.
    auto row = std::dynamic_pointer_cast<CourseTypeTableViewCell>(centre->courseTypeTableView->cellForRowAtIndexPath({0, 2}));
    ASSERT_TRUE(row);
    pf::ui::tap(*row->midButton);
    settle();
    auto list = top<CourseListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->typeTitle, "类型4");
    EXPECT_EQ(list->courseTypeEntity->TypeId, 104);
    nav->popViewControllerAnimated(false);
    settle();
    // The right button of row 3 stands for index (3 - 1) * 3 + 2 = 8, past the last index 6. The
    // button is there and can be pressed, but the press must leave the centre on top.
    auto third = std::dynamic_pointer_cast<CourseTypeTableViewCell>(centre->courseTypeTableView->cellForRowAtIndexPath({0, 3}));
    pf::ui::tap(*third->rightButton);
    settle();
    EXPECT_EQ(top<CourseCenterVCViewController>(), centre);
}

TEST_F(LearningCentreTest, SearchAndTheStudyCentreAreCountedFirstAndAVisitorHasNoStudyCentre) {
    answer(3);
    auto centre = openCentre(2);
    EXPECT_EQ(centre->navigationView()->m_titleLabel()->text(), "学习中心模块");
    // The search bar waits above the visible area.
    EXPECT_EQ(centre->courseTypeTableView->contentOffset().y, 44);
    // Whatever was counted while the centre opened is dropped, so the lists compared below hold
    // the presses alone.
    pf::outside::AnalyticsClient::shared().clearCalls();
    auto* field = pf::ui::findViewsByClass(*centre->searchView, "Button").front();
    // The list is moved to its very top first: at the resting offset of 44 the search bar is out
    // of sight and a tap could not reach it.
    centre->courseTypeTableView->setContentOffset({0, 0});
    pf::ui::tap(*field);
    settle();
    ASSERT_TRUE(top<CourseSearchViewController>());
    // The centre's first-level id travels on to the search screen as its type id.
    EXPECT_EQ(top<CourseSearchViewController>()->typeId, 2);
    EXPECT_EQ(events(), (std::vector<std::string>{"3001"}));
    nav->popViewControllerAnimated(false);
    settle();
    // The widened right button's divider stays clear of the bar's centred title.
    auto& bar = *centre->navigationView();
    // The label may be wider than its text, so the one-line text rectangle is used for the middle
    // and the measured width for the extent. Both this and the divider are converted to the same
    // outer coordinates before they are compared.
    const auto title = bar.m_titleLabel()->convertRectTo(bar.m_titleLabel()->textRectForBounds(bar.m_titleLabel()->bounds(), 1), nullptr);
    const double textWidth = pf::ui::TextMetrics::widthOf(bar.m_titleLabel()->text(), bar.m_titleLabel()->font());
    // The divider is recognised as the child image view that holds an image. Its left edge must
    // lie beyond the right end of the title, which is the title's middle plus half the text width.
    for (const auto& child : bar.m_rightBtn()->subviews()) {
        if (auto* line = dynamic_cast<pf::ui::ImageView*>(child.get()); line && line->image()) {
            EXPECT_GT(line->convertRectTo(line->bounds(), nullptr).minX(), title.midX() + textWidth / 2);
        }
    }
    // It ends at the screen's edge, its title centred where the design's frame, 25 points wider
    // past the edge, centres it.
    auto& right = *bar.m_rightBtn();
    right.layoutIfNeeded();
    const double screen = pf::ui::mainScreenBounds().size.width;
    EXPECT_DOUBLE_EQ(right.convertRectTo(right.bounds(), nullptr).maxX(), screen);
    // A frame that ends 25 points past the edge and has its middle 50 points before it is 150
    // wide: screen + 25 - 75 = screen - 50. The button itself stops at the edge, so its title has
    // to sit off the button's own middle to match.
    EXPECT_NEAR(right.titleLabel().convertRectTo(right.titleLabel().bounds(), nullptr).midX(), screen - 50, 0.5);
    pf::ui::tap(*centre->navigationView()->m_rightBtn());
    settle();
    EXPECT_TRUE(top<MyCourseCenterViewController>());
    // The study centre is counted under the same id as search, so the second press shows up as a
    // second "3001".
    EXPECT_EQ(events(), (std::vector<std::string>{"3001", "3001"}));

    // The flag is set before a new centre is opened, and the check is made on that new screen, not
    // on the one built for a learner.
    VisitConfig::sharedInstance().setIsVisit(true);
    auto visitor = openCentre(2);
    EXPECT_FALSE(shows(MyCourseCenterViewController::kTitle));
}

TEST_F(LearningCentreTest, FromANoticeTheTitleIsEmptyAndNoCategoryIsSent) {
    answer(3);
    // Both values are absent, not empty. The title must then read as an empty string, and the form
    // must lack the field altogether instead of carrying a blank one.
    auto centre = openCentre(std::nullopt, std::nullopt);
    EXPECT_EQ(centre->navigationView()->m_titleLabel()->text(), "");
    EXPECT_FALSE(stub->last(path("course/getcoursetypelist")).formValue("firstLevelId"));
    EXPECT_FALSE(stub->last(path("course/recommendlist")).formValue("firstLevelId"));
}

TEST_F(LearningCentreTest, NothingToShowGivesTheEmptyViewWhoseTapAsksAgain) {
    // The answers are used in turn: the first request for types fails, the second succeeds after
    // one second. That delay keeps the reload running long enough for the loading view to be seen.
    stub->onSequence("POST", path("course/getcoursetypelist"),
                     {StubAnswer::failure(), StubAnswer::envelope(types(3)).after(1)});
    stub->onSequence("POST", path("course/recommendlist"), {StubAnswer::failure(), StubAnswer::envelope(recommendations())});
    auto centre = openCentre();
    EXPECT_TRUE(isVisible(*centre->emptyView));
    EXPECT_TRUE(shows(LearningCentreViewController::kEmptyText));
    pf::ui::tap(*centre->emptyView);
    // 0.3 seconds falls inside the one-second delay, so the empty view is already gone while the
    // loading view is up. The further second below takes the clock to 1.3, past the answer, and
    // three types give the carousel row plus one.
    settle(0.3);
    EXPECT_FALSE(isVisible(*centre->emptyView));
    EXPECT_TRUE(isVisible(*centre->loadingView()));
    settle(1);
    EXPECT_FALSE(isVisible(*centre->loadingView()));
    EXPECT_EQ(centre->courseTypeTableView->numberOfRowsInSection(0), 2);
}

TEST_F(LearningCentreTest, PullingDownAsksForTheTypesOnly) {
    answer(3);
    auto centre = openCentre();
    // The counts are taken after opening, which has already sent both requests, so the checks
    // measure what the pull alone adds.
    const auto recommended = sent("course/recommendlist"), typed = sent("course/getcoursetypelist");
    centre->QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_EQ(sent("course/recommendlist"), recommended);
    EXPECT_EQ(sent("course/getcoursetypelist"), typed + 1);
}

TEST_F(LearningCentreTest, LeavingStopsTheCarouselAndComingBackBuildsAFreshOne) {
    answer(3);
    auto centre = openCentre();
    // The test keeps its own hold on the first carousel, so it can still be looked at after the
    // centre has replaced it.
    auto first = centre->imageView;
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isAutoWheel);
    // Two courses make three pages, because the last course is repeated in front of the first.
    EXPECT_EQ(first->focusItemArray.size(), 3u);
    nav->pushViewController(pf::fw::makeBoard<Host>(), false);
    settle();
    EXPECT_FALSE(first->isAutoWheel);
    nav->popViewControllerAnimated(false);
    settle();
    // This has to be a different object before the next check means anything. The old carousel
    // must also have left its parent view, or two would lie on top of each other in the same row.
    ASSERT_NE(centre->imageView, first);
    EXPECT_TRUE(centre->imageView->isAutoWheel);
    EXPECT_FALSE(first->superview());
}

TEST_F(LearningCentreTest, ACarouselPageOpensItsCourse) {
    answer(3);
    auto centre = openCentre();
    // The item carries nothing but its tag, so the course details checked below must come from the
    // centre's own records. Tag 0 is the first recommended course, 101.
    QLWheelImageItem item;
    item.tag = 0;
    centre->foucusImageView_didSelectItem(*centre->imageView, item);
    settle();
    auto page = top<CourseMainViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->entity->CourseId, 101);
    EXPECT_EQ(page->entity->CourseTypeName, "安全生产");
    EXPECT_EQ(page->entity->Summary, "简介");
    // The recommendation record has no such field, so it must stay unset instead of turning into a
    // zero.
    EXPECT_FALSE(page->entity->UserHour);
}

TEST_F(LearningCentreTest, AllCategoriesShowAGroupEachAndAskForTypesOnlyWhenBuiltPulledOrTapped) {
    auto all = openAll();
    auto& table = *all->tableView;
    // One section comes before the categories, so the three groups lie in sections 1 to 3. Section
    // 2 has four types in two rows, 40 + 2 * 25 = 90, and section 3 has none and keeps the bare
    // 40.
    ASSERT_EQ(table.numberOfSections(), 4);
    EXPECT_EQ(table.rectForRowAtIndexPath({2, 0}).size.height, 40 + 2 * 25);
    EXPECT_EQ(table.rectForRowAtIndexPath({3, 0}).size.height, 40);
    EXPECT_EQ(sent("course/getcoursenewtypelist"), 1u);
    EXPECT_FALSE(stub->last(path("course/getcoursenewtypelist")).formValue("firstLevelId"));
    const auto recommended = sent("course/recommendlist");

    // Coming back asks for the recommended courses again but leaves the categories as they are;
    // the pull further down is what brings the second request for them.
    nav->pushViewController(pf::fw::makeBoard<Host>(), false);
    settle();
    nav->popViewControllerAnimated(false);
    settle();
    EXPECT_EQ(sent("course/getcoursenewtypelist"), 1u);
    EXPECT_EQ(sent("course/recommendlist"), recommended + 1);
    all->QLTableViewDelegate_beginLoadData_Header();
    settle();
    EXPECT_EQ(sent("course/getcoursenewtypelist"), 2u);

    // The group is scrolled in and laid out, and then its inner table as well, since the type
    // buttons live in the cells of that inner table.
    table.scrollToRowAtIndexPath({2, 0}, pf::ui::TableViewScrollPosition::Middle, false);
    table.layoutIfNeeded();
    auto group = std::dynamic_pointer_cast<CourseTypeTableViewNewCell>(table.cellForRowAtIndexPath({2, 0}));
    ASSERT_TRUE(group);
    group->typeTableView->layoutIfNeeded();
    auto* button = pf::ui::findView(*group, "项目管理");
    ASSERT_TRUE(button);
    pf::ui::tap(*button);
    settle();
    auto list = top<CourseListViewController>();
    ASSERT_TRUE(list);
    EXPECT_EQ(list->courseTypeEntity->TypeId, 24);
    EXPECT_EQ(list->typeTitle, "项目管理");
    nav->popViewControllerAnimated(false);
    settle();
    // A press past a category's types opens nothing.
    all->onButtonPress({1, 1}, 2);
    EXPECT_EQ(top<CourseAllViewController>(), all);
}

}  // namespace
