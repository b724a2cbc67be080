// The catalogue tab: rows with sub-chapters and their ordinals, the separators, the learner's
// states, the chapter headers, cache then answer, the empty states and the calls to the page.
#include <gtest/gtest.h>

#include "app/course/model/CourseLastStudyRecord.h"
#include "app/course/view/catalog/CourseMainHeaderCell.h"
#include "app/course/view/catalog/CourseMainTableView.h"
#include "app/service/config/AppConfig.h"
#include "platform/framework/TipCenter.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewController.h"
#include "tests/app/course/CourseTestSupport.h"

using namespace course_test;
using pf::ui::IndexPath;

namespace {

// One call as the page received it. The two numbers stay in the argument order of the method
// called: type then id for showResource, id then type for download.
struct Call {
    std::string name;
    std::int64_t first = 0;
    std::int64_t second = 0;
    // Stays empty when showResource passes no dictionary, which is what visitors' row taps do.
    std::optional<Value> dict;
};

// Plays the page behind the table and records what it is told, so tests can check the order and
// content of the calls.
class Page : public CourseMainTableViewDelegate {
public:
    void scrollHeaderView(pf::ui::ScrollView*) override { ++scrolls; }
    void showResource(std::int64_t type, std::int64_t id, const std::optional<Value>& dict) override {
        calls.push_back({"showResource", type, id, dict});
    }
    void download(std::int64_t id, std::int64_t type, const Value& dict) override { calls.push_back({"download", id, type, dict}); }
    std::vector<Call> calls;
    int scrolls = 0;
};

class CourseCatalogTest : public CourseFixture {
protected:
    // The base set-up runs first because the window is used right after it. The page is attached
    // before the table enters the view tree, so no call made from then on is missed.
    void SetUp() override {
        CourseFixture::SetUp();
        host = pf::ui::make<pf::ui::ViewController>();
        window->setRootViewController(host);
        table = CourseMainTableView::initWithFrame({0, 0, 320, 568});
        table->cellDelegate = page;
        host->view()->addSubview(table);
    }
    // The table and its host are let go before the base tears down the surroundings they were
    // built in.
    void TearDown() override {
        table.reset();
        host.reset();
        CourseFixture::TearDown();
    }
    // The answers have to be registered before loadData sends its requests. The wait lets them
    // arrive, and the layout pass brings the cells up to date for the row checks. The course is 7
    // in each call.
    void open(const Value& catalogue, const Value& states) {
        answerCourse(catalogue, states);
        table->loadData(7);
        settle();
        table->layoutIfNeeded();
    }
    // What each visible row shows: "sub <n> <title>" or "<title>".
    std::vector<std::string> rowsOf(int section) {
        // A row that has no cell, or a cell of another kind, adds nothing, so the result can be
        // shorter than the section's row count.
        std::vector<std::string> out;
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            auto cell = table->cellForRowAtIndexPath({section, row});
            if (auto sub = std::dynamic_pointer_cast<CourseMainHeaderCell>(cell))
                out.push_back("sub " + sub->labChapterNum->text() + " " + sub->labChapter->text());
            else if (auto resource = std::dynamic_pointer_cast<CourseMainResourseCell>(cell))
                out.push_back(resource->labName->text());
        }
        return out;
    }
    // Gives null for a sub-chapter row or a row without a cell. The tests dereference the result
    // directly, so they may only ask for resource rows on screen.
    std::shared_ptr<CourseMainResourseCell> resourceAt(int section, int row) {
        return std::dynamic_pointer_cast<CourseMainResourseCell>(table->cellForRowAtIndexPath({section, row}));
    }
    // A missing empty view and a hidden one both read as "(hidden)", which differs from the texts
    // the view shows.
    std::string emptyText() {
        auto* empty = dynamic_cast<EmptyView*>(table->emptyView().get());
        return empty && !empty->hidden() ? empty->textLab()->text() : std::string("(hidden)");
    }

    std::shared_ptr<pf::ui::ViewController> host;
    std::shared_ptr<CourseMainTableView> table;
    std::shared_ptr<Page> page = std::make_shared<Page>();
};

TEST_F(CourseCatalogTest, ChaptersListTheirResourcesThenEachSubChapter) {
    open(sampleCatalogue(), Value::list({}));
    ASSERT_EQ(table->numberOfSections(), 2);
    // Sub-chapter headings take rows of their own: "sub 1" is row 2 and "sub 2" is row 4. The
    // resources 练习 and 视频二 are therefore rows 3 and 5, the indexes later tests use.
    EXPECT_EQ(rowsOf(0), (std::vector<std::string>{"视频一", "讲义", "sub 1 小节一", "练习", "sub 2 小节二", "视频二"}));
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    EXPECT_EQ(table->arrCatalogIds, (std::vector<std::int64_t>{11, 12}));
    const auto& rows = table->dicResource.at(11);
    // A resource inside a sub-chapter carries both ids, the top chapter's 11 and its own
    // sub-chapter's 111. One placed directly in the chapter has no sub id.
    EXPECT_EQ(rows[3]->CatalogId, 11);
    EXPECT_EQ(rows[3]->CatalogIdSub, 111);
    EXPECT_FALSE(rows[0]->CatalogIdSub);
    EXPECT_EQ(table->indexPart, 2);
}

TEST_F(CourseCatalogTest, SeparatorHiddenUnderTheLastRowOfEveryChapterButTheLast) {
    auto catalogue = Value::list({Value::object({{"CatalogId", 11}, {"Title", "一"},
                                                 {"Resources", Value::list({resource(1, 1, "甲", 1, 0, 1), resource(2, 1, "乙", 1, 0, 1)})}}),
                                  Value::object({{"CatalogId", 12}, {"Title", "二"},
                                                 {"Resources", Value::list({resource(3, 1, "丙", 1, 0, 1)})}})});
    open(catalogue, Value::list({}));
    // Chapter 11 has rows 0 and 1, so only row 1 loses its line. The single row of chapter 12 is a
    // last row too, but keeps its line because no chapter follows.
    EXPECT_FALSE(resourceAt(0, 0)->viewSeparateLine->hidden());
    EXPECT_TRUE(resourceAt(0, 1)->viewSeparateLine->hidden());
    EXPECT_FALSE(resourceAt(1, 0)->viewSeparateLine->hidden());
}

TEST_F(CourseCatalogTest, LaterStateRecordWinsAndCatalogueStatusStandsWithoutOne) {
    // Resource 1 gets two records, 2 and then 3, to show which one counts. Resources 2 and 3 get
    // none, and resource 4 gets one with status 0.
    open(sampleCatalogue(), Value::list({state(1, 2), state(1, 3), state(4, 0)}));
    EXPECT_EQ(table->learnerStatus(1), 3);
    // A resource without a record reads as 0.
    EXPECT_EQ(table->learnerStatus(2), 0);
    EXPECT_EQ(resourceAt(0, 0)->imageViewState->image()->name(), "course_main_time_finish");
    // Row 3 is resource 3, which has no record, so its icon rests on the status that came with the
    // catalogue.
    EXPECT_EQ(resourceAt(0, 3)->imageViewState->image()->name(), "course_main_time_unfinish");
    EXPECT_EQ(resourceAt(0, 5)->imageViewState->image()->name(), "course_main_time_learning");
    // The rows read the visitor flag when they are filled, so a reload is needed before the icon
    // can change. The finished state of resource 1 is then no longer shown.
    VisitConfig::sharedInstance().setIsVisit(true);
    table->reloadData();
    table->layoutIfNeeded();
    EXPECT_EQ(resourceAt(0, 0)->imageViewState->image()->name(), "course_main_time_unfinish");
}

TEST_F(CourseCatalogTest, ChapterHeaderNamesTheChapterInChineseAndShrinksWhenLong) {
    const std::string longTitle = "一个很长很长很长很长很长很长很长很长很长的章节名称";
    auto catalogue = Value::list({Value::object({{"CatalogId", 11}, {"Title", "概述"}}),
                                  Value::object({{"CatalogId", 12}, {"Title", longTitle}})});
    open(catalogue, Value::list({}));
    // Finds the title label inside a section's header by its tag, and gives null if the tagged
    // view is not a label, which is why the first use is asserted.
    auto label = [&](int section) {
        auto header = table->headerViewForSection(section);
        return dynamic_cast<pf::ui::Label*>(header->viewWithTag(CourseMainTableView::kHeaderLabelTag).get());
    };
    ASSERT_TRUE(label(0));
    EXPECT_EQ(label(0)->text(), "  第一章   概述");
    // Both headers use the same layout, and only the length of the title decides between size 15
    // and size 12.
    EXPECT_EQ(label(0)->font().pointSize(), 15);
    EXPECT_EQ(label(1)->text(), "  第二章   " + longTitle);
    EXPECT_EQ(label(1)->font().pointSize(), 12);
    EXPECT_EQ(label(1)->numberOfLines, 0);
}

TEST_F(CourseCatalogTest, CacheShowsFirstThenTheAnswerReplacesIt) {
    // This first load fills the cache with two chapters and a status of 3 for resource 1, which
    // the second load has to show at once.
    open(sampleCatalogue(), Value::list({state(1, 3)}));
    auto shorter = Value::list({Value::object({{"CatalogId", 21}, {"Title", "新章"},
                                               {"Resources", Value::list({resource(9, 2, "新讲义", 1, 0, 1)})}})});
    stub->clearRules();
    // The catalogue answer is held back a second so that the cached state can be observed. It is
    // registered before answerCourse adds its rules, and the checks below depend on this delayed
    // answer being the one used.
    stub->on("POST", path("7/course/catalogall"), StubAnswer::envelope(shorter).after(1));
    answerCourse(shorter, Value::list({}));
    table->loadData(7);
    // Nothing has waited since loadData, so these two chapters and the status can only come from
    // the cache.
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->learnerStatus(1), 3);
    // The wait of 1.5 seconds outlasts the delay of 1 and leaves time for the states request that
    // follows the catalogue.
    settle(1.5);
    ASSERT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(rowsOf(0), (std::vector<std::string>{"新讲义"}));
    // The states are asked for the chapters of the new answer, 21, and not for the cached 11 and
    // 12.
    EXPECT_EQ(stub->last(path("7/course/usercataloglist")).queryValue("catalogIds"), "21");
}

TEST_F(CourseCatalogTest, CourseWithoutIdAsksNothing) {
    // A course id of 0 counts as no id: the table shows its error tip and sends no request at all.
    table->loadData(0);
    settle();
    ASSERT_TRUE(pf::fw::TipCenter::shared().currentLoadingTip());
    EXPECT_EQ(pf::fw::TipCenter::shared().currentLoadingTip()->text, CourseMainTableView::kCourseErrorTip);
    EXPECT_TRUE(stub->requests().empty());
}

TEST_F(CourseCatalogTest, EmptyStates) {
    // A successful answer without chapters and a failed request look alike in the table but differ
    // in text, and only the failed one may be retried with a tap.
    open(Value::list({}), Value::list({}));
    EXPECT_EQ(emptyText(), "暂无章节信息");
    // The record is cleared so that the check sees only requests caused by the tap, not those of
    // the load.
    stub->clearRecord();
    pf::ui::tap(*table->emptyView());
    settle();
    EXPECT_TRUE(stub->requestsTo(path("7/course/catalogall")).empty());

    // Course 8 has not been loaded in this test, so its failure leaves no cached chapters to show
    // and the retry text appears.
    stub->on("POST", path("8/course/catalogall"), StubAnswer::failure());
    table->loadData(8);
    settle();
    EXPECT_EQ(emptyText(), "暂无章节信息,点击重新加载");
    // While offline a tap must send nothing. The record is not cleared again afterwards, so the
    // single request counted at the end belongs to the tap made online.
    online(false);
    stub->clearRecord();
    pf::ui::tap(*table->emptyView());
    settle();
    EXPECT_TRUE(stub->requests().empty());
    online(true);
    pf::ui::tap(*table->emptyView());
    settle();
    EXPECT_EQ(stub->requestsTo(path("8/course/catalogall")).size(), 1u);
}

TEST_F(CourseCatalogTest, FailedCatalogueKeepsTheCachedChaptersAndAsksTheStates) {
    open(sampleCatalogue(), Value::list({}));
    stub->clearRules();
    // The failure is registered before answerCourse, and the checks below need it to be the
    // catalogue's answer: an empty list would give the table no chapters.
    stub->on("POST", path("7/course/catalogall"), StubAnswer::failure());
    answerCourse(Value::list({}), Value::list({}));
    stub->clearRecord();
    table->loadData(7);
    settle();
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(emptyText(), "(hidden)");
    // The failed catalogue does not end the load: the states are still asked for, exactly once
    // since the record was cleared.
    EXPECT_EQ(stub->requestsTo(path("7/course/usercataloglist")).size(), 1u);
}

TEST_F(CourseCatalogTest, OfflineShowsTheCachedCatalogueAndStates) {
    open(sampleCatalogue(), Value::list({state(2, 2)}));
    // The connection is cut only after the first load, which needs it to fill the cache with the
    // chapters and the state of resource 2.
    online(false);
    stub->clearRecord();
    table->loadData(7);
    settle();
    EXPECT_TRUE(stub->requestsTo(path("7/course/catalogall")).empty());
    EXPECT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(table->learnerStatus(2), 2);
}

TEST_F(CourseCatalogTest, TrainingReminderRecordsItsResourceAsLastStudied) {
    // This is a reference into the shared configuration, so the values take effect at once. They
    // have to be set before open() loads the course.
    auto& remind = AppConfig::shareInstance().infoFromTrainRemind;
    remind.courseId = "7";
    remind.resourceId = "3";
    remind.taskName = "本周任务";
    remind.needHlightResource = true;
    // The request for the last resource is made to fail so that no answer can replace the record
    // the reminder leaves.
    stub->on("POST", path("7/course/getlastresource"), StubAnswer::failure());
    open(sampleCatalogue(), Value::list({}));
    CourseLastStudyRecord read;
    EXPECT_EQ(read.getCourseLastStudyResource(7), 3);
    EXPECT_EQ(read.resourseName, "本周任务");
    // The configuration outlives the test, so the reminder has to be cleared by hand. The checks
    // above do not return early on failure, so this line is still reached.
    remind = {};
}

TEST_F(CourseCatalogTest, RowAndButtonTapsReachThePageWithTheirDictionaries) {
    open(sampleCatalogue(), Value::list({}));
    table->tapRow({0, 5});
    ASSERT_EQ(page->calls.size(), 1u);
    EXPECT_EQ(page->calls[0].first, 1);
    EXPECT_EQ(page->calls[0].second, 4);
    // CatalogId is the top chapter's 11 although the row lies in a sub-chapter. Size holds 7200.0
    // for this video, while for the exercise in row 3 it is 5.
    EXPECT_EQ(*page->calls[0].dict, Value::object({{"Title", "视频二"}, {"CatalogId", 11}, {"CatalogTitle", "概述"}, {"Size", 7200.0}}));
    // A tap locks the table for a moment, so a second quick touch cannot open another resource.
    // After 0.35 seconds it has to react again.
    EXPECT_FALSE(table->userInteractionEnabled);
    settle(0.35);
    EXPECT_TRUE(table->userInteractionEnabled);

    table->tapRow({0, 3});
    EXPECT_EQ(page->calls[1].dict->get("Size")->toInt(), 5);
    // A sub-chapter heading can be selected, but the page gets no call for it, so the count stays
    // at 2.
    table->tapRow({0, 2});
    EXPECT_EQ(page->calls.size(), 2u);
    EXPECT_EQ(table->selectIndexPath, (IndexPath{0, 2}));

    settle(0.35);
    auto cell = resourceAt(0, 1);
    // The cell and the argument both say 9, yet the page has to receive type 2. The type passed on
    // therefore comes from neither of them.
    cell->type = 9;
    table->resourseCellDownloadClick(*cell, 2, 9);
    ASSERT_EQ(page->calls.size(), 3u);
    EXPECT_EQ(page->calls[2].name, "download");
    EXPECT_EQ(page->calls[2].first, 2);
    EXPECT_EQ(page->calls[2].second, 2);
    EXPECT_FALSE(page->calls[2].dict->get("GuestPreview"));
}

TEST_F(CourseCatalogTest, VisitorsGetTheirOwnCalls) {
    // The flag is set before the load so that the cells are filled for a visitor from the start.
    VisitConfig::sharedInstance().setIsVisit(true);
    open(sampleCatalogue(), Value::list({}));
    // Row 1 offers visitors no preview, so its tap reaches the page with 0 for both type and id.
    // Row 0 passes its own id 1. Neither call carries a dictionary.
    table->tapRow({0, 1});
    table->tapRow({0, 0});
    ASSERT_EQ(page->calls.size(), 2u);
    EXPECT_EQ(page->calls[0].first, 0);
    EXPECT_EQ(page->calls[0].second, 0);
    EXPECT_FALSE(page->calls[0].dict);
    EXPECT_EQ(page->calls[1].second, 1);
    EXPECT_FALSE(page->calls[1].dict);
    // Row taps by visitors leave the table unlocked, unlike those of a signed-in learner. The
    // preview button further down does lock it.
    EXPECT_TRUE(table->userInteractionEnabled);

    auto cell = resourceAt(0, 0);
    EXPECT_FALSE(cell->visitPreviewBtn->hidden());
    EXPECT_TRUE(resourceAt(0, 1)->visitPreviewBtn->hidden());
    pf::ui::tap(*cell->visitPreviewBtn);
    ASSERT_EQ(page->calls.size(), 3u);
    // The preview call is the one that carries GuestPreview, by which the page can tell it from an
    // ordinary opening.
    EXPECT_EQ(page->calls[2].dict->get("GuestPreview")->toBool(), true);
    EXPECT_FALSE(table->userInteractionEnabled);
}

TEST_F(CourseCatalogTest, ScrollingTellsThePage) {
    open(sampleCatalogue(), Value::list({}));
    table->setContentOffset({0, 40});
    // At least one call is enough, as the number of notices for one change of offset is not fixed
    // here.
    EXPECT_GE(page->scrolls, 1);
}

}  // namespace
