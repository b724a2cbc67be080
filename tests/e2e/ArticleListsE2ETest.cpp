// End to end on the loopback devserver: the sample learner opens the party-affairs module from the
// main screen (the year's count, the organisation handed over and the server's months), chooses a
// type and opens an article, whose view is built from the server's detail as the article page
// shows it, and taps a picture, which opens the reader at it; a hometown type and a keyword
// search, opened as the hometown home opens them, show the server's articles.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/RurIviduMainViewController.h"
#include "app/article/view/hometown/CategoryListViewCtrl.h"
#include "app/article/view/hometown/SearchViewCtrl.h"
#include "app/reader/view/imagegroup/ImageGroupReader.h"
#include "app/shell/view/AppDelegate.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TouchSimulator.h"
#include "platform/ui/ViewQuery.h"
#include "tests/e2e/LaunchedClient.h"

namespace {

// Takes the launched client through its article screens by taps and waits, and compares what the
// screens hold with the requests the server received. The first test goes all the way by touch:
// openParty taps the module's tile and waits for its first load, and the article page and the
// picture reader are then picked up as the top screen. The second pushes its two list screens
// itself. Screens found on top are held as plain pointers, so they are used only while they are on
// the navigation stack.
constexpr std::int64_t kStudyType = 2;
// The sample article with three pictures and seven tags.
constexpr std::int64_t kPictureArticle = 3005;

class ArticleListsE2E : public e2e_test::LaunchedClient {
protected:
    pf::ui::NavigationController& nav() const { return *delegate->navigationController; }
    std::vector<devserver::Request> at(const std::string& tail) const { return server.receivedAt("/v1/37/" + tail); }

    // Returns null when the main screen has no such tile. The wait's result is not returned: after
    // a timeout the caller gets what the last look found, which is null or a party screen still
    // loading.
    RurIviduMainViewController* openParty() {
        auto tile = pf::ui::findViewsByText(*delegate->window(), "党建动态");
        if (tile.empty()) return nullptr;
        pf::ui::tap(*tile.front());
        RurIviduMainViewController* party = nullptr;
        waitFor([&] {
            party = top<RurIviduMainViewController>();
            // The party screen may not be on top yet, so the pointer is tested first. More than
            // one button means that the server's types have joined the "全部" button, and the hidden
            // loading view that the load is over.
            return party && party->showCount >= 10 && party->chooseView->buttonsArray.size() > 1 &&
                   party->loadingView()->hidden();
        });
        return party;
    }
};

TEST_F(ArticleListsE2E, ThePartyModuleListsChoosesATypeAndOpensAnArticleWithItsPictures) {
    launch();
    ASSERT_TRUE(walk().reachedMain);
    auto* party = openParty();
    ASSERT_TRUE(party);
    EXPECT_EQ(party->navigationView()->m_titleLabel()->text(), "党建动态");
    EXPECT_EQ(party->partmentNameLabel->text(), "培训中心");
    EXPECT_EQ(party->totalCountLabel->text(), "25");
    EXPECT_EQ(party->searchCount, 25);
    EXPECT_EQ(party->chooseView->buttonsArray.size(), 8u);  // "全部" and seven types
    ASSERT_FALSE(party->arryOfMonths.empty());
    EXPECT_EQ(party->arryOfMonths.front(), "2026-12");
    // Sorted when read backwards, so the newest month comes first. Comparing the text is enough
    // because year and two-digit month order like dates: "2026-12" is greater than "2026-09".
    EXPECT_TRUE(std::is_sorted(party->arryOfMonths.rbegin(), party->arryOfMonths.rend()));

    auto type = party->chooseView->buttonWithId(kStudyType);
    ASSERT_TRUE(type);
    pf::ui::tap(*party->navigationView()->m_rightBtn());
    pf::RunLoop::main().runFor(0.6);
    pf::ui::tap(*type);
    // The request reaching the server is not enough, since the lists read below are filled only
    // from its answer; the hidden tips view marks that the loading has ended.
    ASSERT_TRUE(waitFor([&] { return at("rurividu/getarticlelist").back().formValue("typeIds") == std::to_string(kStudyType) &&
                                     party->loadingTipsView() && party->loadingTipsView()->hidden(); }));
    EXPECT_EQ(party->navigationView()->m_rightBtn()->currentTitle(), "党课学习");
    for (const auto& month : party->arryOfMonths)
        for (const auto& article : party->dictOfArticleList.at(month)) {
            // An article can have several types, so one matching tag among them is enough.
            bool typed = false;
            for (const auto& tag : article->types()) typed = typed || tag->Id == kStudyType;
            EXPECT_TRUE(typed) << article->Title.value_or("");
        }

    // The picture article is the first of December's study articles listed.
    pf::ui::IndexPath path{-1, -1};
    // When no row holds the article, path keeps its -1 and the ASSERT_GE below stops the test
    // before it scrolls to a row that does not exist.
    for (int s = 0; s < static_cast<int>(party->arryOfMonths.size()); ++s)
        for (int r = 0; r < party->tableView_numberOfRowsInSection(nullptr, s); ++r)
            if (party->articleAt({s, r})->Id == kPictureArticle) path = {s, r};
    ASSERT_GE(path.section, 0);
    // Scrolled without animation, so that the row is in place at once for the tap that follows.
    party->articleListView->scrollToRowAtIndexPath(path, pf::ui::TableViewScrollPosition::Middle, false);
    party->articleListView->tapRow(path);
    RurIviduDetailViewController* page = nullptr;
    ASSERT_TRUE(waitFor([&] {
        page = top<RurIviduDetailViewController>();
        // Page, view and info are tested in this order because the later ones may still be null
        // while the detail loads.
        return page && page->detailView && page->detailView->info && page->detailView->info->Id == kPictureArticle;
    }));
    auto& view = *page->detailView;
    EXPECT_EQ(view.info->RichTextContent->find("&nbsp;"), std::string::npos);
    EXPECT_EQ(view.info->RichTextContent->find('\n'), std::string::npos);
    ASSERT_EQ(view.photos.size(), 3u);
    EXPECT_NE(view.photos[2]->address().find("/static/party_study.png"), std::string::npos);

    std::vector<std::shared_ptr<pf::ui::Button>> covers;
    // The pictures' buttons are told from other subviews by being direct children that are buttons
    // and take touches. There must be as many as there are photos, so that covers[2] can stand for
    // the third picture.
    for (const auto& child : view.subviews())
        if (auto button = std::dynamic_pointer_cast<pf::ui::Button>(child); button && button->userInteractionEnabled) covers.push_back(button);
    ASSERT_EQ(covers.size(), 3u);
    // Brings the third picture to 100 points below the top edge so that the tap can land on it.
    // The max keeps the offset from going negative: a button at 900 gives 800, one at 60 gives 0.
    view.setContentOffset({0, std::max(0.0, covers[2]->frame().origin.y - 100)});
    pf::ui::tap(*covers[2]);
    ImageGroupReader* reader = nullptr;
    ASSERT_TRUE(waitFor([&] { return (reader = top<ImageGroupReader>()) != nullptr; }));
    EXPECT_EQ(reader->currentIndex(), 2u);
    // The index counts from zero and the title from one, so index 2 of three photos reads "3/3".
    EXPECT_EQ(view.photoBrowser_titleForPhotoAtIndex(*reader, 2), "3/3");
}

TEST_F(ArticleListsE2E, AHometownTypeAndASearchShowTheServersArticles) {
    launch();
    ASSERT_TRUE(walk().reachedMain);
    // Built by hand with only an id and a title; the id must come back as typeId "5" in the list
    // request checked below.
    auto type = std::make_shared<TypeListInfo>();
    type->Id = 5;
    type->Title = std::string("美景");
    nav().pushViewController(CategoryListViewCtrl::initWithType(type), false);
    CategoryListViewCtrl* list = nullptr;
    ASSERT_TRUE(waitFor([&] { return (list = top<CategoryListViewCtrl>()) && list->articles().size() == 5; }));
    // The first page brought 5 articles; this request adds the remaining 3, which makes 8 and ends
    // the loading.
    list->newRefreshRequestNext();
    ASSERT_TRUE(waitFor([&] { return list->articles().size() == 8; }));
    EXPECT_TRUE(list->isLoadingFinish());
    std::vector<std::int64_t> praise;
    for (const auto& article : list->articles()) praise.push_back(article->PraiseCount.value_or(0));
    // Sorted when read backwards means that the praise never rises down the list. Equal counts may
    // stand side by side, and a missing count is taken as 0.
    EXPECT_TRUE(std::is_sorted(praise.rbegin(), praise.rend()));
    EXPECT_EQ(at("hometown/getarticlelist").back().formValue("typeId"), "5");
    nav().popViewControllerAnimated(false);

    auto search = pf::fw::makeBoard<SearchViewCtrl>();
    nav().pushViewController(search, false);
    pf::RunLoop::main().runFor(0.3);
    search->searchBar->searchField().insertText("古镇");
    search->searchBar->searchField().pressReturn();
    ASSERT_TRUE(waitFor([&] { return !search->rows.empty(); }));
    EXPECT_EQ(at("hometown/getarticlelist").back().formValue("key"), "古镇");
    EXPECT_TRUE(pf::ui::isVisible(*search->categoryTable));
}

}  // namespace
