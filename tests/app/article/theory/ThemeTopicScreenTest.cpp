// The special topic screen driven as a learner does: the header only after the topic answer,
// pages of 20 to the total and then "没有更多了", a pull-down dropping later pages, a topic of
// exactly one page, the rows in the theory cells with relative times and no read mark on opening.
#include <gtest/gtest.h>

#include "app/article/model/theory/GetTheoryArticlelistModel.h"
#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/theory/ThemeTopicViewController.h"
#include "app/article/view/theory/TheoryTableViewCell.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "tests/app/article/theory/TheoryScreenFixture.h"
#include "tests/app/discuss/DiscussTestSupport.h"
#include "tests/support/Shots.h"

using namespace discuss_test;
using ThemeTopicScreen = SpecialTopicViewController;

namespace {

// Ids run from `from` to from + count - 1, so (45, 41, 5) gives 41 to 45 of a total of 45. The
// total is independent of the rows sent, which lets a test describe a page in the middle of a
// longer list. Even ids carry a cover and odd ones an empty string.
StubAnswer articles(std::int64_t total, std::int64_t from, std::int64_t count) {
    pf::ValueList items;
    for (std::int64_t id = from; id < from + count; ++id)
        items.push_back(Value::object({{"Id", id}, {"Title", "专题文章" + std::to_string(id)}, {"Content", "摘要"},
                                       {"CoverUrl", id % 2 ? "" : "http://host/c.png"}, {"CommentCount", 1}}));
    return page(total, std::move(items));
}

StubAnswer topic() {
    return StubAnswer::envelope(Value::object({{"Id", 801}, {"Title", "学习专题"}, {"Introduce", "专题&nbsp;简介"}, {"PicUrl", ""}}));
}

class SpecialTopicScreen : public theory_test::TheoryScreens {
protected:
    // The topic id is set before the push, so it is there when the screen loads. The wait of 0.6 s
    // covers immediate answers but ends before one delayed by a second.
    std::shared_ptr<ThemeTopicScreen> open() {
        auto screen = pf::fw::makeBoard<ThemeTopicScreen>();
        screen->setSpecialTopicId(801);
        navigation->pushViewController(screen, true);
        settle(0.6);
        return screen;
    }
    // Layout comes first so that contentSize counts the rows just loaded. The offset goes one
    // point past the bottom: content 900 in a frame of 500 gives 401, and content shorter than the
    // frame gives 1. The wait then leaves time for a next page to arrive.
    static void toEnd(ThemeTopicScreen& screen) {
        auto& table = *screen.mTableView;
        table.layoutIfNeeded();
        table.setContentOffset({0, std::max(0.0, table.contentSize().height - table.frame().size.height) + 1});
        settle(0.5);
    }
};

TEST_F(SpecialTopicScreen, PagesToTheTotalAndThenSaysSo) {
    stub->on("POST", path("cms/getSpecialTopic"), topic());
    // Three answers of 20, 20 and 5 rows make up the total of 45: the first is used on opening,
    // the others by the two scrolls to the end.
    stub->onSequence("POST", path("cms/getSpecialTopicArticleList"),
                     {articles(45, 1, 20), articles(45, 21, 20), articles(45, 41, 5)});
    auto screen = open();
    tc::test::shot(*window, "theory_special_topic");
    EXPECT_FALSE(screen->headView->hidden());
    EXPECT_TRUE(shows("学习专题"));
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 20);
    toEnd(*screen);
    toEnd(*screen);
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 45);
    EXPECT_TRUE(screen->isLoadingFinish());
    const auto asked = stub->count(path("cms/getSpecialTopicArticleList"));
    EXPECT_EQ(asked, 3u);
    // With 45 of 45 rows loaded, another scroll to the end must leave the request count as it was.
    toEnd(*screen);
    EXPECT_EQ(stub->count(path("cms/getSpecialTopicArticleList")), asked);
    EXPECT_TRUE(shows("没有更多了"));
}

TEST_F(SpecialTopicScreen, APullDownDropsTheLaterPages) {
    stub->on("POST", path("cms/getSpecialTopic"), topic());
    // The third answer is page one again, meant for the pull-down. Were its rows added to the 40
    // already loaded, the count would be 60 instead of 20.
    stub->onSequence("POST", path("cms/getSpecialTopicArticleList"), {articles(45, 1, 20), articles(45, 21, 20), articles(45, 1, 20)});
    auto screen = open();
    toEnd(*screen);
    ASSERT_EQ(screen->mTableView->numberOfRowsInSection(0), 40);
    // The pull has to start from the top, as toEnd left the table at its bottom.
    screen->mTableView->setContentOffset({0, 0});
    pf::ui::drag(screen->mTableView, 0, 80);
    settle(1);
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 20);
    // The pull asks for the topic again as well as for the articles.
    EXPECT_EQ(stub->count(path("cms/getSpecialTopic")), 2u);
}

TEST_F(SpecialTopicScreen, ATapOrAScrollDuringAPullDownOpensNothingAndTheListComesBack) {
    // The second answer of each request comes a second late, so the tap and the scroll at 0.1 s
    // fall while the reload is still waiting.
    stub->onSequence("POST", path("cms/getSpecialTopic"), {topic(), topic().after(1)});
    stub->onSequence("POST", path("cms/getSpecialTopicArticleList"), {articles(45, 1, 20), articles(45, 1, 20).after(1)});
    auto screen = open();
    pf::ui::drag(screen->mTableView, 0, 80);
    settle(0.1);
    // The result of tapRow is not checked, because what matters here is that neither gesture
    // throws, whatever rows the table holds during the reload.
    EXPECT_NO_THROW(screen->mTableView->tapRow({0, 1}));
    EXPECT_NO_THROW(pf::ui::drag(screen->mTableView, 0, -600));
    settle(1.5);
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 20);
    EXPECT_EQ(navigation->topViewController(), screen);
}

TEST_F(SpecialTopicScreen, ATopicOfOnePageAsksForNoSecond) {
    stub->on("POST", path("cms/getSpecialTopic"), topic());
    // A full page of 20 does not by itself mean that more follows; the total of 20 says the list
    // is complete.
    stub->on("POST", path("cms/getSpecialTopicArticleList"), articles(20, 1, 20));
    auto screen = open();
    toEnd(*screen);
    EXPECT_EQ(stub->count(path("cms/getSpecialTopicArticleList")), 1u);
}

TEST_F(SpecialTopicScreen, TheHeaderWaitsForTheTopicAndAFailedTopicKeepsTheList) {
    // The failure arrives after a second. The checks at 0.6 s therefore see the articles without a
    // topic, and those after a further 1.5 s see the state once the topic has failed.
    stub->on("POST", path("cms/getSpecialTopic"), StubAnswer::failure().after(1));
    stub->on("POST", path("cms/getSpecialTopicArticleList"), articles(2, 1, 2));
    auto screen = open();
    EXPECT_TRUE(screen->headView->hidden());
    EXPECT_EQ(screen->mTableView->numberOfRowsInSection(0), 2);
    settle(1.5);
    EXPECT_TRUE(screen->headView->hidden());
    ASSERT_TRUE(screen->mTableView->emptyView());
    EXPECT_TRUE(screen->mTableView->emptyView()->hidden()) << "the loaded list stays visible";
}

TEST_F(SpecialTopicScreen, ATopicWithoutArticlesShowsTheOverlay) {
    stub->on("POST", path("cms/getSpecialTopic"), topic());
    // An empty list with a total of 0 is a successful answer, so this overlay stands for "no
    // articles" and not for a failed request.
    stub->on("POST", path("cms/getSpecialTopicArticleList"), page(0, {}));
    auto screen = open();
    ASSERT_TRUE(screen->mTableView->emptyView());
    EXPECT_FALSE(screen->mTableView->emptyView()->hidden());
    EXPECT_TRUE(shows("暂无文章"));
}

TEST_F(SpecialTopicScreen, ARowOpensItsArticleWithItsCoverAndLeavesNoReadMark) {
    stub->on("POST", path("cms/getSpecialTopic"), topic());
    stub->on("POST", path("cms/getSpecialTopicArticleList"), articles(2, 1, 2));
    auto screen = open();
    // Row 1 holds article 2, whose even id gives it a cover; row 0 would have an empty one and
    // could not show that the cover is handed on.
    screen->tableView_didSelectRowAtIndexPath(screen->mTableView.get(), {0, 1});
    settle(0.6);
    auto detail = std::dynamic_pointer_cast<ArticleDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->articleId, 2);
    EXPECT_EQ(detail->image, "http://host/c.png");
    EXPECT_FALSE(GetTheoryArticlelistModel::getClickItems());
}

}  // namespace
