// End to end: the party-affairs search and article page against the devserver's party-affairs
// area, signed in as the sample learner through the account service: the search opened with a
// type chosen, as the module's list opens it, pages to the end of the matches in meeting-time
// order and opens an article; a push of type 4 with an article id opens the article page, and an
// article the server no longer has covers the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/article/model/party/RurIviduModels.h"
#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/party/RurIviduSearchViewController.h"
#include "app/screen/refresh/PullStripFooterView.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/view/notice/UMengPushManage.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

constexpr std::int64_t kStudyType = 2;
constexpr std::int32_t kRemovedArticle = 3099;

class PartyAffairsE2E : public tc::test::QAWindowWorld {
protected:
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        list = pf::ui::make<pf::ui::ViewController>();
        nav = pf::ui::make<pf::ui::NavigationController>(list);
        window->setRootViewController(nav);
        nav->pushViewController(screen, false);
        return screen;
    }
    std::vector<devserver::Request> listRequests() const {
        return server.receivedAt("/v1/" + AppConfig::shareInstance().projectId.value_or("") + "/rurividu/getarticlelist");
    }
    std::shared_ptr<pf::ui::ViewController> list;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(PartyAffairsE2E, ASearchWithinATypePagesToTheEndAndOpensAnArticle) {
    signInAs("learner", "pw");
    auto search = pf::fw::makeBoard<RurIviduSearchViewController>();
    search->setTypeIds({kStudyType});
    push(search);
    search->searchBar->searchField().insertText(" 党 ");
    search->searchBar->searchField().pressReturn();
    ASSERT_TRUE(waitFor([&] { return !search->articlesArr.empty(); }));
    EXPECT_EQ(search->articlesArr.size(), 10u);
    ASSERT_GT(search->searchCount, 10);
    const auto first = listRequests().back();
    EXPECT_EQ(first.formValue("key"), "党");
    EXPECT_EQ(first.formValue("typeIds"), std::to_string(kStudyType));
    while (static_cast<std::int64_t>(search->articlesArr.size()) < search->searchCount) {
        const auto before = search->articlesArr.size();
        search->QLTableViewDelegate_beginLoadData_Footer();
        ASSERT_TRUE(waitFor([&] { return search->articlesArr.size() > before; }));
    }
    EXPECT_FALSE(search->articleList->footer() && !search->articleList->footer()->hidden());
    std::vector<std::string> times;
    for (const auto& article : search->articlesArr) times.push_back(article->MeetingTime.value_or(""));
    EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));
    for (const auto& article : search->articlesArr) {
        bool typed = false;
        for (const auto& type : article->types()) typed = typed || type->Id == kStudyType;
        EXPECT_TRUE(typed) << article->Title.value_or("");
    }

    const auto chosen = search->articlesArr.front();
    search->articleList->tapRow({0, 0});
    ASSERT_TRUE(waitFor([&] {
        auto page = std::dynamic_pointer_cast<RurIviduDetailViewController>(nav->topViewController());
        return page && page->detailView;
    }));
    auto page = std::dynamic_pointer_cast<RurIviduDetailViewController>(nav->topViewController());
    EXPECT_EQ(page->articleId, chosen->Id.value_or(0));
    EXPECT_EQ(page->detailView->info->Title, chosen->Title);
}

TEST_F(PartyAffairsE2E, APushOfTypeFourOpensTheArticleAndAGoneOneIsCovered) {
    signInAs("learner", "pw");
    auto page = std::dynamic_pointer_cast<RurIviduDetailViewController>(
        UMengPushManage::sharedInstance().getNoticeTypeVCByTypeId(4, pf::Value(3001), std::nullopt));
    ASSERT_TRUE(page);
    push(page);
    ASSERT_TRUE(waitFor([&] { return page->detailView != nullptr; }));
    EXPECT_EQ(page->detailView->info->Id, 3001);
    EXPECT_TRUE(page->noneView->hidden());

    auto gone = pf::fw::makeBoard<RurIviduDetailViewController>();
    gone->setArticleId(kRemovedArticle);
    push(gone);
    EXPECT_TRUE(waitFor([&] { return !gone->noneView->hidden(); }));
    EXPECT_FALSE(gone->detailView);
}

TEST_F(PartyAffairsE2E, TheTypesAndTheMonthlyCountsAddUp) {
    signInAs("learner", "pw");
    auto observer = std::make_shared<pf::fw::Responder>();
    auto types = ZTDataModel::modelWithObserver<RurIviduTypeListModel>(observer);
    types->getRurIviduTypeList();
    auto counts = ZTDataModel::modelWithObserver<RurIviduArticleCountModel>(observer);
    counts->getDataFromUrl();
    ASSERT_TRUE(waitFor([&] { return !types->types().empty() && counts->counts(); }));
    EXPECT_EQ(types->types().size(), 6u);
    std::int64_t sum = 0;
    for (const auto& month : counts->counts()->months()) sum += month->Count.value_or(0);
    EXPECT_EQ(sum, counts->counts()->TotalCount.value_or(-1));
    EXPECT_EQ(counts->counts()->TotalCount, 25);
    const auto asked = server.receivedAt("/v1/" + AppConfig::shareInstance().projectId.value_or("") + "/rurividu/getarticlecount");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().formValue("projectId"), AppConfig::shareInstance().projectId);
}

}  // namespace
