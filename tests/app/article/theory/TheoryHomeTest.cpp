// The theory home as the main screen's module opens it: the tabs built on the recommended
// articles' answer (the bar only for two titles or more, "推荐" first when there are recommended
// articles, the hint for five types or more, the pages side by side), offline from the stored
// answer, the banner from the installed maker, and what the pages report opened: a special topic
// with its read mark, an article, and the search of the page's catalogue and type.
#include <gtest/gtest.h>

#include "app/article/view/ArticleDetailViewController.h"
#include "app/article/view/TheoryViewController.h"
#include "app/article/view/theory/ThemeTopicViewController.h"
#include "app/article/view/theory/TheoryBanner.h"
#include "app/article/view/theory/TheorySearchViewController.h"
#include "app/screen/controller/QLBackgroundView.h"
#include "app/shell/model/GetProjectInfoEntity.h"
#include "platform/net/Reachability.h"
#include "platform/ui/NavigationController.h"
#include "tests/app/article/theory/TheoryScreenFixture.h"
#include "tests/app/discuss/DiscussTestSupport.h"

using namespace discuss_test;
using Home = TheoryViewController;

namespace {

// Ids start at 701, and the list itself is the envelope's data, without the total that page()
// adds. A count of 0 is a successful empty answer, which the tests keep apart from a failure.
StubAnswer recommended(std::int64_t count) {
    pf::ValueList items;
    for (std::int64_t id = 1; id <= count; ++id) items.push_back(Value::object({{"Id", 700 + id}, {"Title", "推荐"}}));
    return StubAnswer::envelope(Value(std::move(items)));
}

// Builds the entry the main screen would hand over: catalogue 107, with types numbered from 1071
// in the order given, so two titles get 1071 and 1072. Without types the kSecId entry is left out
// altogether, not stored as an empty list.
ModuleDic module(std::vector<std::string> types) {
    auto dic = std::make_shared<ModuleItemDictionary>();
    dic->entries[ModuleItemDictionary::kFirstId] = pf::fw::Object(Value(107));
    dic->entries[ModuleItemDictionary::kTitle] = pf::fw::Object(Value("理论前沿"));
    if (!types.empty()) {
        pf::fw::ObjectList children;
        for (std::size_t i = 0; i < types.size(); ++i) {
            auto child = std::make_shared<ChildEntity>();
            child->Id = 1071 + static_cast<std::int64_t>(i);
            child->Title = types[i];
            children.emplace_back(child);
        }
        dic->entries[ModuleItemDictionary::kSecId] = pf::fw::Object(std::move(children));
    }
    return dic;
}

// Records how many items it was last given and returns the same view on each call, so a test can
// recognise the banner by identity without drawing one.
class CountingBanner : public TheoryBanner {
public:
    std::shared_ptr<pf::ui::View> bannerView() override { return view; }
    void setBannerItems(const std::vector<std::shared_ptr<GetrecommendarticlelistItem>>& items) override { shown = items.size(); }
    void reloadInList() override {}
    std::shared_ptr<pf::ui::View> view = pf::ui::make<pf::ui::View>();
    std::size_t shown = 0;
};

class TheoryHome : public theory_test::TheoryScreens {
protected:
    // The base SetUp runs first because the stub is used right after it. The empty article list
    // answers the pages' own requests, so rows seen in a page do not come from articles.
    void SetUp() override {
        TheoryScreens::SetUp();
        stub->on("POST", path("cms/getarticlelist"), page(0, {}));
    }
    // The maker is shared by the whole process, and the one installed below captures locals of its
    // test by reference. Clearing it here, which also happens after a failed ASSERT, keeps a later
    // test from calling into variables that are gone.
    void TearDown() override {
        TheoryBanner::maker() = nullptr;
        TheoryScreens::TearDown();
    }
    // The dictionary is set before the push, since the catalogue id and the types come from it.
    // The tabs are built on the answer, so ctrlArray is read after the wait.
    std::shared_ptr<Home> open(ModuleDic dic) {
        auto home = pf::fw::makeBoard<Home>();
        home->setDic(std::move(dic));
        navigation->pushViewController(home, false);
        settle(0.6);
        return home;
    }
    // The type ids in page order. A 0 stands both for the recommend page and for the page of a
    // catalogue without types, so the ids alone cannot tell those two apart.
    static std::vector<std::optional<std::int64_t>> types(const Home& home) {
        std::vector<std::optional<std::int64_t>> out;
        for (const auto& page : home.ctrlArray) out.push_back(page->typeId);
        return out;
    }
};

using Types = std::vector<std::optional<std::int64_t>>;

// With nothing recommended and no types there is still one page, of type 0. Its unset
// filterRecommendToHome marks it as the plain list, and with no bar above it the pages begin right
// below the navigation bar.
TEST_F(TheoryHome, NoTypesAndNoRecommendedArticlesGiveOnePageUnderTheBar) {
    stub->on("POST", path("cms/getrecommendarticlelist"), recommended(0));
    auto home = open(module({}));
    EXPECT_EQ(home->navigationView()->m_titleLabel()->text(), "理论前沿");
    EXPECT_EQ(stub->last(path("cms/getrecommendarticlelist")).formValue("catalogId"), "107");
    EXPECT_FALSE(home->segmentViewCtrl);
    ASSERT_EQ(types(*home), (Types{0}));
    EXPECT_EQ(home->mScrollView->frame().origin.y, navigationBarHeight());
    EXPECT_EQ(home->ctrlArray[0]->filterRecommendToHome, std::nullopt);
}

// Pages and titles differ in number here: the plain list gets a page but no title, so "推荐" stands
// alone and one title is too few for a bar. Both types are 0, and filterRecommendToHome of 1 picks
// out the first page as the recommend page.
TEST_F(TheoryHome, RecommendedArticlesWithoutTypesGiveTwoPagesAndNoBar) {
    stub->on("POST", path("cms/getrecommendarticlelist"), recommended(3));
    auto home = open(module({}));
    EXPECT_FALSE(home->segmentViewCtrl) << "one title only";
    ASSERT_EQ(types(*home), (Types{0, 0}));
    EXPECT_EQ(home->ctrlArray[0]->filterRecommendToHome, 1);
    EXPECT_EQ(home->ctrlArray[0]->rotatingBannerDataArray.size(), 3u);
    const double width = home->mScrollView->frame().size.width;
    EXPECT_EQ(home->mScrollView->contentSize().width, 2 * width);
    EXPECT_EQ(home->ctrlArray[1]->view()->frame().origin.x, width);
    EXPECT_EQ(home->ctrlArray[1]->view()->tag, Home::kPageTag);
}

// One type alone would give a single title; the recommended article adds "推荐" in front and so
// brings the count to the two a bar needs. The pages then start at the bar's lower edge.
TEST_F(TheoryHome, OneTypeWithRecommendedArticlesShowsBothTitles) {
    stub->on("POST", path("cms/getrecommendarticlelist"), recommended(1));
    auto home = open(module({"理论学习资料"}));
    ASSERT_TRUE(home->segmentViewCtrl);
    EXPECT_EQ(home->segmentViewCtrl->dataArray, (std::vector<std::string>{"推荐", "理论学习资料"}));
    EXPECT_EQ(types(*home), (Types{0, 1071}));
    const auto bar = home->segmentViewCtrl->view()->frame();
    EXPECT_EQ(home->mScrollView->frame().origin.y, bar.origin.y + bar.size.height);
    EXPECT_TRUE(home->hiddenImgView->hidden());
}

// Nothing is recommended, so the tabs come from the types alone and the two runs sit on either
// side of the limit: five show the hint, four leave it hidden.
TEST_F(TheoryHome, FiveTypesShowTheHintAndFourDoNot) {
    stub->on("POST", path("cms/getrecommendarticlelist"), recommended(0));
    auto five = open(module({"一", "二", "三", "四", "五"}));
    EXPECT_FALSE(five->hiddenImgView->hidden());
    EXPECT_EQ(types(*five), (Types{1071, 1072, 1073, 1074, 1075}));
    navigation->popViewControllerAnimated(false);
    auto four = open(module({"一", "二", "三", "四"}));
    EXPECT_TRUE(four->hiddenImgView->hidden());
}

TEST_F(TheoryHome, OfflineTheStoredAnswerBuildsTheTabs) {
    // Offline, the home must build its tabs without sending the request, which the count of 0
    // confirms. This run comes first, while no answer has been stored yet.
    pf::net::Reachability::shared().setStatusForTests(0);
    auto bare = open(module({"理论学习资料"}));
    EXPECT_EQ(stub->count(path("cms/getrecommendarticlelist")), 0u);
    EXPECT_EQ(types(*bare), (Types{1071})) << "nothing stored: no recommend tab";
    navigation->popViewControllerAnimated(false);

    // Back online, one opening fetches two recommended articles and leaves them stored for the
    // next offline run.
    pf::net::Reachability::shared().setStatusForTests(2);
    stub->on("POST", path("cms/getrecommendarticlelist"), recommended(2));
    open(module({"理论学习资料"}));
    navigation->popViewControllerAnimated(false);
    pf::net::Reachability::shared().setStatusForTests(0);
    // The count stays at the 1 from the online opening, so the recommend tab, type 0, can only
    // come from the stored answer.
    auto stored = open(module({"理论学习资料"}));
    EXPECT_EQ(stub->count(path("cms/getrecommendarticlelist")), 1u);
    EXPECT_EQ(types(*stored), (Types{0, 1071}));
}

// A failed request must not leave the home without tabs: it still builds its pages from the types
// in the dictionary, starting at 1071 with no recommend page before them.
TEST_F(TheoryHome, AFailedAnswerBuildsTheTypesTabsWithoutTheRecommendTab) {
    stub->on("POST", path("cms/getrecommendarticlelist"), StubAnswer::failure());
    auto home = open(module({"理论学习资料", "党建工作动态"}));
    ASSERT_TRUE(home->mScrollView);
    EXPECT_EQ(types(*home), (Types{1071, 1072}));
    EXPECT_EQ(home->segmentViewCtrl->dataArray, (std::vector<std::string>{"理论学习资料", "党建工作动态"}));
}

TEST_F(TheoryHome, TheRecommendPageGetsTheInstalledBanner) {
    auto banner = std::make_shared<CountingBanner>();
    pf::ui::NavigationController* given = nullptr;
    // The maker hands out the test's own banner and notes the navigation controller it was called
    // with. It has to be installed before the home opens, because the pages receive their banner
    // while the tabs are built.
    TheoryBanner::maker() = [&](pf::ui::NavigationController* on) {
        given = on;
        return std::shared_ptr<TheoryBanner>(banner);
    };
    stub->on("POST", path("cms/getrecommendarticlelist"), recommended(2));
    auto home = open(module({"理论学习资料"}));
    ASSERT_EQ(home->ctrlArray.size(), 2u);
    EXPECT_EQ(home->ctrlArray[0]->banner, banner);
    EXPECT_EQ(given, navigation.get());
    EXPECT_FALSE(home->ctrlArray[1]->banner);
    // The article list is empty, so the one row counted is the banner's.
    EXPECT_EQ(home->ctrlArray[0]->tableView_numberOfRowsInSection(nullptr, 0), 1) << "the banner row";
}

// The entry's own id, 31, differs from its topic id, 801, which shows which of them is used: the
// screen opens on 801, while the read mark is looked up for the entry.
TEST_F(TheoryHome, AReportedSpecialTopicIsMarkedReadAndOpenedByItsTopic) {
    stub->on("POST", path("cms/getrecommendarticlelist"), recommended(0));
    auto home = open(module({}));
    auto entry = std::make_shared<GetTheoryArticlelistItem>();
    entry->Id = 31;
    entry->IsSpecial = 1;
    entry->SpecialTopictId = 801;
    home->theoryTableViewControllerCellClick(entry);
    settle(0.6);
    auto topic = std::dynamic_pointer_cast<SpecialTopicViewController>(navigation->topViewController());
    ASSERT_TRUE(topic);
    EXPECT_EQ(topic->specialTopicId, std::optional<std::int64_t>(801));
    EXPECT_TRUE(GetTheoryArticlelistModel::isAlreadyClick(*entry));
}

TEST_F(TheoryHome, DraggingPastTheFirstPageKeepsTheFirstTitleSelected) {
    stub->on("POST", path("cms/getrecommendarticlelist"), recommended(0));
    auto home = open(module({"理论学习资料", "党建工作动态"}));
    ASSERT_TRUE(home->segmentViewCtrl);
    // Dragging right on the first page pulls the offset below zero. An index rounded down from
    // there would be -1, which matches no title, so the selection must stay on row 0 and the
    // underline must keep a width.
    pf::ui::drag(home->mScrollView, 40, 0);
    settle(0.5);
    EXPECT_EQ(home->segmentViewCtrl->selectIndexPath.row, 0);
    EXPECT_GT(home->segmentViewCtrl->redline->frame().size.width, 0);
}

TEST_F(TheoryHome, AReportedArticleAndTheSearchStripOpenTheirScreens) {
    stub->on("POST", path("cms/getrecommendarticlelist"), recommended(0));
    auto home = open(module({"理论学习资料", "党建工作动态"}));
    // IsSpecial is left unset, so the same report that opened a topic screen above leads to the
    // article screen here, by the entry's own id and with a read mark too.
    auto entry = std::make_shared<GetTheoryArticlelistItem>();
    entry->Id = 42;
    entry->ImgUrl = "http://host/c.png";
    home->theoryTableViewControllerCellClick(entry);
    settle(0.6);
    auto article = std::dynamic_pointer_cast<ArticleDetailViewController>(navigation->topViewController());
    ASSERT_TRUE(article);
    EXPECT_EQ(article->articleId, std::optional<std::int64_t>(42));
    EXPECT_TRUE(GetTheoryArticlelistModel::isAlreadyClick(*entry));
    // The article is popped so that the home is on top again before the search opens from one of
    // its pages.
    navigation->popViewControllerAnimated(false);
    settle(0.6);

    // The second page has type 1072, while 107 is the id of the whole module. The search needs
    // both, and using page 1 shows that the type is taken from the page that asked and not from
    // the first tab.
    home->ctrlArray[1]->searchBtnClick();
    settle(0.6);
    auto search = std::dynamic_pointer_cast<TheorySearchViewController>(navigation->topViewController());
    ASSERT_TRUE(search);
    EXPECT_EQ(search->catalogId, std::optional<std::int64_t>(107));
    EXPECT_EQ(search->typeId, std::optional<std::int64_t>(1072));
}

}  // namespace
