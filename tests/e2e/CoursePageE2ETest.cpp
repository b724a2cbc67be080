// End to end: the course page against the devserver's course area, signed in as the sample
// learners. The page opens from a course record, shows the catalogue with the learner's states and
// the hours bar, again from its cache with the server gone; a second account sees its own states.
// As a person would: the tabs are tapped, the pages swiped, the catalogue scrolled until the header
// folds and pulled back, a resource and a download button tapped, and the notes tab read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/course/view/CourseMainViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

// Puts a real course page in the test window and checks what it shows and which calls its taps
// lead to. Each test signs in first, then open() makes the page the root of a fresh navigation
// controller, and waitFor polls until shown() holds before the table is read or touched. The page
// subclass writes down its two hand-over calls, so a tap ends in a string to compare and not in an
// opened panel.
constexpr std::int64_t kCourse = 101;

// The page with its hand-over calls written down; what follows them is the resource panel's.
class RecordingCoursePage : public CourseMainViewController {
public:
    // Type comes before id here, while download takes the id first; the strings keep each call's
    // own order. A missing dict or Title is written as "-".
    void showResource(std::int64_t type, std::int64_t id, const std::optional<pf::Value>& dict) override {
        calls.push_back("showResource " + std::to_string(type) + " " + std::to_string(id) + " " +
                        (dict && dict->get("Title") ? *dict->get("Title")->text() : std::string("-")));
    }
    void download(std::int64_t id, std::int64_t type, const pf::Value&) override {
        calls.push_back("download " + std::to_string(id) + " " + std::to_string(type));
    }
    // In order of arrival and not cleared between taps, so the tests compare back().
    std::vector<std::string> calls;
};

class CoursePageE2E : public tc::test::QAWindowWorld {
protected:
    // A second call replaces nav and the window's root, so the earlier page is no longer the one
    // on screen; the new page starts from a new record holding only id, title and summary.
    std::shared_ptr<RecordingCoursePage> open() {
        auto record = std::make_shared<CourseListEntity>();
        record->CourseId = kCourse;
        record->CourseTitle = "安全生产入门";
        record->Summary = "课程简介";
        auto page = pf::fw::makeBoard<RecordingCoursePage>();
        page->setEntity(record);
        nav = std::make_shared<pf::ui::NavigationController>(page);
        window->setRootViewController(nav);
        return page;
    }
    // Sections alone would not prove that the learner's states are in. 5001 serves as the mark
    // because it is nonzero for both accounts (3 and 2); 5002 is 0 for the second.
    static bool shown(const CourseMainViewController& page) {
        return page.tableViewCourseMain->numberOfSections() == 4 && page.tableViewCourseMain->learnerStatus(5001) != 0;
    }
    // Runs the main loop instead of sleeping, so animations and callbacks go on meanwhile.
    static void rest(double seconds) { pf::RunLoop::main().runFor(seconds); }
    void TearDown() override {
        nav.reset();
        QAWindowWorld::TearDown();
    }
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(CoursePageE2E, LearnersSeeTheirOwnStatesAndHoursAlsoFromTheCache) {
    signInAs("learner", "pw");
    auto page = open();
    // shown() does not cover the hours, and the bar's width checked below depends on them.
    ASSERT_TRUE(waitFor([&] { return shown(*page) && page->entity->UserHour; }));
    auto& table = *page->tableViewCourseMain;
    EXPECT_EQ(table.learnerStatus(5001), 3);
    EXPECT_EQ(table.learnerStatus(5002), 2);
    EXPECT_EQ(table.learnerStatus(7101), 2);
    EXPECT_EQ(table.numberOfRowsInSection(0), 11);
    EXPECT_EQ(table.numberOfRowsInSection(1), 0);
    const double width = page->view()->bounds().size.width;
    EXPECT_DOUBLE_EQ(page->headerView->viewRealProgress->frame().size.width, width / 2);
    EXPECT_EQ(page->entity->IsRequired, 1);

    // Stopped before the second page is made, so its catalogue and states can only come from what
    // the device kept.
    server.stop();
    auto again = open();
    ASSERT_TRUE(waitFor([&] { return shown(*again); }));
    EXPECT_EQ(again->tableViewCourseMain->learnerStatus(5002), 2);
    // Gives the new page's own requests time to fail; a failure must not empty the cached
    // catalogue.
    rest(0.5);
    EXPECT_EQ(again->tableViewCourseMain->numberOfSections(), 4);
}

TEST_F(CoursePageE2E, ASecondAccountSeesItsOwnStates) {
    signInAs("learner", "pw");
    auto page = open();
    ASSERT_TRUE(waitFor([&] { return shown(*page); }));
    signInAs("张三", "密码 with spaces & symbols=+/");
    auto other = open();
    // shown() cannot tell the accounts apart, so 5101 at 3 is awaited too before the other states
    // are read.
    ASSERT_TRUE(waitFor([&] { return shown(*other) && other->tableViewCourseMain->learnerStatus(5101) == 3; }));
    EXPECT_EQ(other->tableViewCourseMain->learnerStatus(5001), 2);
    EXPECT_EQ(other->tableViewCourseMain->learnerStatus(5002), 0);
    EXPECT_EQ(other->tableViewCourseMain->learnerStatus(7101), 0);
}

TEST_F(CoursePageE2E, APersonTapsSwipesScrollsAndTapsResources) {
    signInAs("learner", "pw");
    auto page = open();
    ASSERT_TRUE(waitFor([&] { return shown(*page); }));
    rest(0.5);
    auto texts = pf::ui::visibleTexts(*window);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "  第一章   安全生产概述"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "安全生产的意义"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "03:05"), texts.end());

    pf::ui::tap(*pf::ui::findViewsByText(*page->segmentView, "简介").front());
    ASSERT_TRUE(waitFor([&] { return page->scrollView->contentOffset().x == 0; }));
    EXPECT_EQ(page->curListTag, CourseMainViewController::kBrief);

    const double width = page->view()->bounds().size.width;
    // From x 300 to 110, a leftward swipe to the next page. The tag and the offset are awaited
    // separately, as the offset equals the width only once the page has come to rest.
    pf::ui::drag(page->scrollView, -190, 0, {300, 0});
    ASSERT_TRUE(waitFor([&] { return page->curListTag == CourseMainViewController::kCatalogue; }));
    ASSERT_TRUE(waitFor([&] { return page->scrollView->contentOffset().x == width; }));

    auto& table = *page->tableViewCourseMain;
    auto list = std::static_pointer_cast<pf::ui::ScrollView>(page->tableViewCourseMain);
    pf::ui::drag(list, 0, -80, {0, 0});
    ASSERT_TRUE(waitFor([&] { return page->displayType == CourseMainViewController::kExpanded; }));
    // Lets the fold finish before the opposite drag starts.
    rest(0.6);
    pf::ui::drag(list, 0, 140, {0, 0});
    ASSERT_TRUE(waitFor([&] { return page->displayType == CourseMainViewController::kNormal; }));
    rest(1.6);

    pf::ui::tap(*pf::ui::findViewsByText(table, "课程讲义").front());
    ASSERT_FALSE(page->calls.empty());
    EXPECT_EQ(page->calls.back(), "showResource 2 7101 课程讲义");
    rest(0.4);
    // The cast gives null for another kind of cell, and the assertion then ends the test before
    // the button is reached.
    auto first = std::dynamic_pointer_cast<CourseMainResourseCell>(table.cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    pf::ui::tap(*first->circleProcessView->btnDownload);
    EXPECT_EQ(page->calls.back(), "download 5001 1");

    pf::ui::tap(*pf::ui::findViewsByText(*page->segmentView, "笔记").front());
    ASSERT_TRUE(waitFor([&] { return !page->noteView->noteList->contentArray.empty(); }));
    // Notes is the fourth page: the brief lies at 0, the catalogue at one width, notes at three.
    EXPECT_TRUE(waitFor([&] { return page->scrollView->contentOffset().x == 3 * width; }));
}

}  // namespace
