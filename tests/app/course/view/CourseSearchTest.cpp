// Course search: the blank keyword, the keyword trimmed, the recent searches (five at most, the
// newest first, no repeats, letter case kept apart), a pick searching again, clearing one key,
// a replaced search's answers, the no-result view and a search without a type.
#include <gtest/gtest.h>

#include "app/course/view/CourseMainViewController.h"
#include "app/course/view/list/CourseListViewController.h"
#include "app/course/view/search/CourseSearchViewController.h"
#include "app/course/view/search/HistoryCell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TextField.h"
#include "tests/app/course/view/LearningCentreSupport.h"

using namespace learning_test;
using Words = std::vector<std::string>;

namespace {

// Each test types into the real search bar and reads three things: the requests the stub received,
// the stored keywords and the views on screen. A search has to go through searchFor, which leaves
// time for the answer before the checks run.
class CourseSearchTest : public LearningScreens {
protected:
    // The type is set before the screen is shown, so it is in place for the first search. Passing
    // nullopt opens the search without a type.
    std::shared_ptr<CourseSearchViewController> open(std::optional<std::int64_t> type = 2) {
        auto screen = pf::fw::makeBoard<CourseSearchViewController>();
        screen->setTypeId(type);
        return show(screen);
    }
    // Focus comes first, as it does for a person typing. The text is inserted into whatever the
    // field already holds and does not replace it.
    static void type(CourseSearchViewController& screen, const std::string& text) {
        screen.searchBar->becomeFirstResponder();
        screen.searchBar->searchField().insertText(text);
    }
    // Clearing the field first keeps searches apart: without it, searching "a" and then "b" would
    // send "ab".
    static void searchFor(CourseSearchViewController& screen, const std::string& text) {
        screen.searchBar->setText("");
        type(screen, text);
        screen.searchBar->searchField().pressReturn();
        settle();
    }
    // Reads the stored keywords and not the list on screen, so it also works while the history is
    // hidden.
    static Words history() { return SearchHistoryTable::storedKeywords(CourseSearchViewController::kHistoryKey); }
};

TEST_F(CourseSearchTest, ABlankKeywordIsRefusedAndNothingSent) {
    auto screen = open();
    EXPECT_TRUE(screen->searchBar->isFirstResponder());
    // Spaces and a line break only: trimming leaves nothing, so the alert comes up and neither a
    // request nor a history entry is made.
    searchFor(*screen, "  \n ");
    auto alert = pf::ui::AlertCenter::shared().top();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alertTitle(), "提示");
    EXPECT_EQ(alert->alertMessage(), "关键字不能为空!");
    EXPECT_EQ(alert->buttonTitles(), (Words{"确定"}));
    EXPECT_EQ(sent("course/getcourselist"), 0u);
    EXPECT_TRUE(history().empty());
}

TEST_F(CourseSearchTest, AKeywordIsSearchedTrimmedInTheTypeAndRecorded) {
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(coursePage(1, 2, 2)));
    auto screen = open(2);
    // Whitespace is put on both sides, so trimming one end only would fail. The request and the
    // history must both hold the trimmed word.
    searchFor(*screen, "  安全 \n");
    const auto& request = stub->last(path("course/getcourselist"));
    EXPECT_EQ(request.formValue("title"), "安全");
    EXPECT_EQ(request.formValue("typeid"), "2");
    EXPECT_EQ(request.formValue("pageIndex"), "0");
    EXPECT_EQ(history(), (Words{"安全"}));
    EXPECT_FALSE(screen->searchBar->isFirstResponder());
    // Each course found is a section of its own, so two courses give two sections.
    EXPECT_EQ(screen->courseTableView->numberOfSections(), 2);
    EXPECT_FALSE(isVisible(*screen->searchHistoryList));
    EXPECT_FALSE(isVisible(*screen->courseEmptyView));
}

TEST_F(CourseSearchTest, TheHistoryKeepsFiveNewestFirstWithoutRepeats) {
    auto screen = open();
    // Six words for five places: "a", the oldest, drops out.
    for (const char* word : {"a", "b", "c", "d", "e", "f"}) searchFor(*screen, word);
    EXPECT_EQ(history(), (Words{"f", "e", "d", "c", "b"}));
    // A word already recorded moves to the front and the rest keep their order, so the list stays
    // at five and "b" is not pushed out.
    searchFor(*screen, "c");
    EXPECT_EQ(history(), (Words{"c", "f", "e", "d", "b"}));
    // "C" differs from "c" and counts as a new word. The list would grow to six, so its last
    // entry, "b", drops out.
    searchFor(*screen, "C");
    EXPECT_EQ(history(), (Words{"C", "c", "f", "e", "d"}));
}

TEST_F(CourseSearchTest, APickSearchesAgainAndMovesToTheFront) {
    auto screen = open();
    for (const char* word : {"安全", "沟通", "办公"}) searchFor(*screen, word);
    // Focusing the emptied field brings up the history, which has to be visible before a row can
    // be picked.
    screen->searchBar->setText("");
    screen->searchBar->becomeFirstResponder();
    ASSERT_TRUE(isVisible(*screen->searchHistoryList));
    auto& table = *screen->searchHistoryList;
    table.layoutIfNeeded();
    EXPECT_TRUE(shows("最近搜索"));
    EXPECT_TRUE(shows(SearchHistoryTable::kClearTitle));
    // Counted after the three searches above, so that only the request caused by the pick is
    // measured.
    const auto before = sent("course/getcourselist");
    // The newest word is on top, so the rows read 办公, 沟通, 安全 and row 2 is the first word searched.
    table.tapRow({0, 2});
    settle();
    EXPECT_EQ(screen->searchBar->text(), "安全");
    EXPECT_EQ(history(), (Words{"安全", "办公", "沟通"}));
    EXPECT_EQ(sent("course/getcourselist"), before + 1);
    EXPECT_EQ(stub->last(path("course/getcourselist")).formValue("title"), "安全");
    EXPECT_FALSE(isVisible(*screen->searchHistoryList));
    EXPECT_FALSE(screen->searchBar->isFirstResponder());
}

TEST_F(CourseSearchTest, ClearingTheHistoryKeepsOtherKeysAndEmptiesTheSearch) {
    // The history store is one object that maps each key to its own list. Another key's list is
    // put there beforehand to show that clearing removes this screen's entry and not the whole
    // object.
    pf::UserDefaults::standard().set(SearchHistoryTable::kStoreKey,
                                     Value::object({{"SearchArticleList", Value::list({Value("党史")})}}));
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(coursePage(1, 2, 2)));
    auto screen = open();
    searchFor(*screen, "安全");
    screen->searchBar->becomeFirstResponder();
    // The clear button is looked up among the list's views, so the list must be laid out first for
    // that view to exist.
    screen->searchHistoryList->layoutIfNeeded();
    auto* clear = pf::ui::findView(*screen->searchHistoryList, SearchHistoryTable::kClearTitle);
    ASSERT_TRUE(clear);
    pf::ui::tap(*clear);
    settle();
    EXPECT_TRUE(history().empty());
    EXPECT_EQ(SearchHistoryTable::storedKeywords("SearchArticleList"), (Words{"党史"}));
    // Clearing reaches past the history: the typed word and the courses already found go too, and
    // the keyboard is dismissed.
    EXPECT_EQ(screen->searchBar->text(), "");
    EXPECT_EQ(screen->courseTableView->numberOfSections(), 0);
    EXPECT_FALSE(isVisible(*screen->searchHistoryList));
    EXPECT_FALSE(screen->searchBar->isFirstResponder());
    // With nothing recorded the history stays away while typing.
    screen->searchBar->becomeFirstResponder();
    EXPECT_FALSE(isVisible(*screen->searchHistoryList));
}

TEST_F(CourseSearchTest, OnlyTheNewestSearchIsAnswered) {
    // The first answer is held back by a second and the second comes without delay, so the older
    // search's courses arrive last.
    stub->onSequence("POST", path("course/getcourselist"),
                     {StubAnswer::envelope(coursePage(1, 3, 3)).after(1), StubAnswer::envelope(coursePage(50, 1, 1))});
    auto screen = open();
    searchFor(*screen, "旧");
    searchFor(*screen, "新");
    // Long enough for the late answer to arrive. Checking sooner would pass even if that answer
    // then replaced the newer one.
    settle(1.5);
    // One section, course 50, is the newer answer; three sections starting at course 1 would mean
    // that the older one had won.
    ASSERT_EQ(screen->courseTableView->numberOfSections(), 1);
    EXPECT_EQ(screen->courseListModel->courseArray.front()->CourseId, 50);
}

TEST_F(CourseSearchTest, AFailedSearchLeavesTheCoursesShownOpenable) {
    // The second search fails, and the two courses of the first must stay both listed and usable.
    stub->onSequence("POST", path("course/getcourselist"), {StubAnswer::envelope(coursePage(1, 2, 2)), StubAnswer::failure()});
    auto screen = open();
    searchFor(*screen, "安全");
    searchFor(*screen, "沟通");
    ASSERT_EQ(screen->courseTableView->numberOfSections(), 2);
    screen->courseTableView->layoutIfNeeded();
    // Sections count from 0 and the sample courses start at id 1, so section 1 is course 2.
    ASSERT_TRUE(screen->courseTableView->tapRow({1, 0}));
    settle(0.6);
    auto page = top<CourseMainViewController>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->entity->CourseId, 2);
}

TEST_F(CourseSearchTest, NoResultShowsInsideTheListAndNoTypeSendsAnEmptyOne) {
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(coursePage(1, 0, 0)));
    auto screen = open(std::nullopt);
    searchFor(*screen, "量子");
    EXPECT_EQ(stub->last(path("course/getcourselist")).formValue("typeid"), "");
    EXPECT_TRUE(isVisible(*screen->courseEmptyView));
    EXPECT_TRUE(shows(CourseSearchViewController::kNoResultText));
    // The no-result view is a child of the table itself, not a sibling laid over it.
    EXPECT_EQ(screen->courseEmptyView->superview(), screen->courseTableView.get());
}

// The hits of a search are not the learner's courses: the typeless list shown before its own
// answer arrives must not show them from its store.
TEST_F(CourseSearchTest, SearchHitsDoNotShowInTheCourseListBeforeItsAnswer) {
    // Id 900 occurs only in this search's answer, so finding it in the list later can only mean
    // that it came from the store.
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(coursePage(900, 1, 1)));
    auto screen = open();
    searchFor(*screen, "安全");
    // Makes sure the hit really arrived; otherwise the check for 900 further down would pass
    // without proving anything.
    ASSERT_EQ(screen->courseListModel->courseArray.size(), 1u);
    // The search screen and its navigation are let go before the list opens, so that the list
    // starts without them.
    nav.reset();
    screen.reset();
    window->setRootViewController(nullptr);
    settle();

    // The search's rule is dropped first, so the list cannot be answered with course 900 by the
    // stub itself.
    stub->clearRules();
    stub->on("POST", path("course/getcourselist"), StubAnswer::envelope(coursePage(7, 2, 2)).after(1));
    // Shown for 0.2 seconds while the answer takes a second, so the loop below sees what the list
    // holds before its answer. An empty list passes too.
    auto list = show(pf::fw::makeBoard<CourseListViewController>(), 0.2);
    for (const auto& course : list->courseListModel->courseArray) EXPECT_NE(course->CourseId, 900);
    // Now the list's own answer has come in. Its two courses, 7 first, show that the list does
    // load and was not merely empty.
    settle(1);
    ASSERT_EQ(list->courseListModel->courseArray.size(), 2u);
    EXPECT_EQ(list->courseListModel->courseArray.front()->CourseId, 7);
}

}  // namespace
