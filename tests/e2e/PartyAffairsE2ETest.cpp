// End to end: the party-affairs search and article page against the devserver's party-affairs
// and comment areas, signed in as the sample learner through the account service: the search
// opened with a type chosen, as the module's list opens it, pages to the end of the matches in
// meeting-time order and opens an article, which the learner comments on; its comments open
// from the count button and the way back shows the new count. A push of type 4 with an article
// id opens the article page, and an article the server no longer has covers the page.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/article/model/party/RurIviduModels.h"
#include "app/article/view/RurIviduDetailViewController.h"
#include "app/article/view/party/RurIviduSearchViewController.h"
#include "app/screen/refresh/PullStripFooterView.h"
#include "app/service/config/AppConfig.h"
#include "app/shell/view/notice/UMengPushManage.h"
#include "platform/ui/NavigationController.h"
#include "app/article/view/comment/RurIviduReplyViewController.h"
#include "platform/ui/AlertCenter.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TouchSimulator.h"
#include "tests/e2e/QAWindowWorld.h"

namespace {

constexpr std::int64_t kPartyAffairsStudyType = 2;
constexpr std::int32_t kRemovedArticle = 3099;
// A study-type article of the sample with three comments.
constexpr std::int64_t kCommentedArticle = 3002;

class PartyAffairsE2E : public tc::test::QAWindowWorld {
protected:
    // Each call builds a new navigation controller over a blank root screen and puts it in the
    // window, so a second push in one test replaces the whole earlier stack. The blank root leaves
    // the pushed screen something to go back to.
    template <class Screen>
    std::shared_ptr<Screen> push(std::shared_ptr<Screen> screen) {
        list = pf::ui::make<pf::ui::ViewController>();
        nav = pf::ui::make<pf::ui::NavigationController>(list);
        window->setRootViewController(nav);
        nav->pushViewController(screen, false);
        return screen;
    }
    // The path is built from the current project id at each call, and the requests come in the
    // order received, so back() is the latest.
    std::vector<devserver::Request> listRequests() const {
        return server.receivedAt("/v1/" + AppConfig::shareInstance().projectId.value_or("") + "/rurividu/getarticlelist");
    }
    std::shared_ptr<pf::ui::ViewController> list;
    std::shared_ptr<pf::ui::NavigationController> nav;
};

TEST_F(PartyAffairsE2E, ASearchWithinATypePagesToTheEndAndOpensAnArticle) {
    signInAs("learner", "pw");
    auto search = pf::fw::makeBoard<RurIviduSearchViewController>();
    // The type is set before the screen is pushed, so that the first search already carries it.
    search->setTypeIds({kPartyAffairsStudyType});
    push(search);
    // The spaces around the word are deliberate: the request checked below must carry the word
    // without them.
    search->searchBar->searchField().insertText(" 党 ");
    search->searchBar->searchField().pressReturn();
    ASSERT_TRUE(waitFor([&] { return !search->articlesArr.empty(); }));
    EXPECT_EQ(search->articlesArr.size(), 10u);
    // More than one page of matches is required, or the paging loop below would have nothing to
    // do.
    ASSERT_GT(search->searchCount, 10);
    const auto first = listRequests().back();
    EXPECT_EQ(first.formValue("key"), "党");
    EXPECT_EQ(first.formValue("typeIds"), std::to_string(kPartyAffairsStudyType));
    // Asks for the next page as the list's footer would and waits until rows are added. With 23
    // matches the size would go 10, 20, 23 and the loop would end; a page that adds nothing fails
    // the wait instead of looping for ever.
    while (static_cast<std::int64_t>(search->articlesArr.size()) < search->searchCount) {
        const auto before = search->articlesArr.size();
        search->QLTableViewDelegate_beginLoadData_Footer();
        ASSERT_TRUE(waitFor([&] { return search->articlesArr.size() > before; }));
    }
    // Holds both when the list has no footer and when it has a hidden one.
    EXPECT_FALSE(search->articleList->footer() && !search->articleList->footer()->hidden());
    std::vector<std::string> times;
    for (const auto& article : search->articlesArr) times.push_back(article->MeetingTime.value_or(""));
    // Read from the back the times must rise, so from the front the latest meeting comes first.
    // Equal times pass, and a missing time counts as the empty string, which sorts before the
    // others and so belongs at the end.
    EXPECT_TRUE(std::is_sorted(times.rbegin(), times.rend()));
    for (const auto& article : search->articlesArr) {
        // An article may have several types; one that matches the searched type is enough.
        bool typed = false;
        for (const auto& type : article->types()) typed = typed || type->Id == kPartyAffairsStudyType;
        EXPECT_TRUE(typed) << article->Title.value_or("");
    }

    const auto row = std::find_if(search->articlesArr.begin(), search->articlesArr.end(),
                                  [](const auto& article) { return article->Id == kCommentedArticle; });
    ASSERT_NE(row, search->articlesArr.end());
    // The position in articlesArr is also the row number in the single section 0. The row is
    // scrolled into view before it is tapped.
    search->articleList->scrollToRowAtIndexPath({0, static_cast<int>(row - search->articlesArr.begin())},
                                                pf::ui::TableViewScrollPosition::Middle, false);
    search->articleList->tapRow({0, static_cast<int>(row - search->articlesArr.begin())});
    ASSERT_TRUE(waitFor([&] {
        auto page = std::dynamic_pointer_cast<RurIviduDetailViewController>(nav->topViewController());
        // The page is on top before its article has arrived, so the wait also asks for detailView,
        // which the following lines read through.
        return page && page->detailView;
    }));
    auto page = std::dynamic_pointer_cast<RurIviduDetailViewController>(nav->topViewController());
    EXPECT_EQ(page->articleId, kCommentedArticle);
    EXPECT_EQ(page->detailView->info->Title, (*row)->Title);
    // Taken before either comment is sent, so that the refused one and the accepted one are both
    // measured against it.
    const auto comments = page->detailView->info->CommentCount.value_or(0);

    auto& bar = *page->myRelyConfiger;
    // A refused comment keeps its text and changes no count.
    pf::ui::tap(*bar.replyView_replyTextField);
    // The tap on the bar's field hands the input to a second view, replyTextView; typing starts
    // only once that one has the focus.
    ASSERT_TRUE(waitFor([&] { return bar.replyTextView->isFirstResponder(); }));
    pf::ui::typeText(*bar.replyTextView, "含敏感词的评论");
    bar.sendBtn->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    // The refusal is reported by an alert, so its appearance marks the end of the first attempt.
    ASSERT_TRUE(waitFor([] { return pf::ui::AlertCenter::shared().top() != nullptr; }));
    EXPECT_EQ(bar.replyTextView->text(), "含敏感词的评论");
    pf::ui::AlertCenter::shared().top()->pressButtonAtIndex(0);
    // The refused text is still there and has to be emptied before the next comment is typed.
    bar.replyTextView->setText("");

    pf::ui::tap(*bar.replyView_replyTextField);
    ASSERT_TRUE(waitFor([&] { return bar.replyTextView->isFirstResponder(); }));
    pf::ui::typeText(*bar.replyTextView, "端到端的党务评论");
    bar.sendBtn->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    // The page's own record goes up by exactly one over the count read before both attempts, for
    // example from 3 to 4.
    ASSERT_TRUE(waitFor([&] { return page->detailView->info->CommentCount == comments + 1; }));
    // The cast is to a reference, so a bar of another class throws instead of giving null.
    auto* countButton = dynamic_cast<RurIviduReplyView&>(*bar.replyView).replyBtn.get();
    EXPECT_EQ(countButton->titleForState(pf::ui::ControlStateNormal), std::to_string(comments + 1) + "评论");
    const auto sent = server.receivedAt("/v1/" + AppConfig::shareInstance().projectId.value_or("") + "/comment/createcomment");
    ASSERT_FALSE(sent.empty());
    // The last request is the accepted comment, whatever was sent for the refused one. Its object
    // type 0 is the same value the comment list is opened with below.
    EXPECT_EQ(sent.back().formValue("objectType"), "0");
    EXPECT_EQ(sent.back().formValue("objectId"), std::to_string(kCommentedArticle));

    // The success toast may still lie over the bar: the button is pressed as it is.
    countButton->sendActionsForControlEvents(pf::ui::ControlEventTouchUpInside);
    // Waits for the comment list to be on top and also to hold the new comment, since its rows
    // arrive after the screen does.
    ASSERT_TRUE(waitFor([&] {
        auto list = std::dynamic_pointer_cast<RurIviduReplyViewController>(nav->topViewController());
        return list && std::any_of(list->mArray.begin(), list->mArray.end(),
                                   [](const auto& item) { return item->Content == "端到端的党务评论"; });
    }));
    auto list = std::dynamic_pointer_cast<RurIviduReplyViewController>(nav->topViewController());
    EXPECT_EQ(list->objectType, 0);
    // Counted before going back, so that the wait below is met only by a further request for the
    // article, not by the ones already made.
    const auto asked = server.receivedAt("/v1/" + AppConfig::shareInstance().projectId.value_or("") + "/rurividu/detail").size();
    list->defaultMsgCenter(1);
    ASSERT_TRUE(waitFor([&] {
        // The same page object must be on top again, not a new one for the same article.
        return nav->topViewController() == page &&
               server.receivedAt("/v1/" + AppConfig::shareInstance().projectId.value_or("") + "/rurividu/detail").size() > asked;
    }));
    ASSERT_TRUE(waitFor([&] { return countButton->titleForState(pf::ui::ControlStateNormal) == std::to_string(comments + 1) + "评论"; }));
}

TEST_F(PartyAffairsE2E, APushOfTypeFourOpensTheArticleAndAGoneOneIsCovered) {
    signInAs("learner", "pw");
    // The cast gives null if type 4 leads to any other screen, and the check after it stops the
    // test there.
    auto page = std::dynamic_pointer_cast<RurIviduDetailViewController>(
        UMengPushManage::sharedInstance().getNoticeTypeVCByTypeId(4, pf::Value(3001), std::nullopt));
    ASSERT_TRUE(page);
    push(page);
    ASSERT_TRUE(waitFor([&] { return page->detailView != nullptr; }));
    EXPECT_EQ(page->detailView->info->Id, 3001);
    EXPECT_TRUE(page->noneView->hidden());

    auto gone = pf::fw::makeBoard<RurIviduDetailViewController>();
    // The id has to be set before the push, since showing the page is what starts its request.
    gone->setArticleId(kRemovedArticle);
    push(gone);
    EXPECT_TRUE(waitFor([&] { return !gone->noneView->hidden(); }));
    // The article's view is never built for a missing article; only the covering view is shown.
    EXPECT_FALSE(gone->detailView);
}

TEST_F(PartyAffairsE2E, TheTypesAndTheMonthlyCountsAddUp) {
    signInAs("learner", "pw");
    // A plain responder without handlers: the test watches the models' own results and needs no
    // messages.
    auto observer = std::make_shared<pf::fw::Responder>();
    auto types = ZTDataModel::modelWithObserver<RurIviduTypeListModel>(observer);
    types->getRurIviduTypeList();
    auto counts = ZTDataModel::modelWithObserver<RurIviduArticleCountModel>(observer);
    counts->getDataFromUrl();
    // The two requests run side by side, and one wait covers both answers.
    ASSERT_TRUE(waitFor([&] { return !types->types().empty() && counts->counts(); }));
    EXPECT_EQ(types->types().size(), 7u);
    std::int64_t sum = 0;
    for (const auto& month : counts->counts()->months()) sum += month->Count.value_or(0);
    // A month without a count adds 0, while a missing total becomes -1. An answer with neither
    // gives 0 against -1 and fails instead of passing as equal.
    EXPECT_EQ(sum, counts->counts()->TotalCount.value_or(-1));
    EXPECT_EQ(counts->counts()->TotalCount, 25);
    const auto asked = server.receivedAt("/v1/" + AppConfig::shareInstance().projectId.value_or("") + "/rurividu/getarticlecount");
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back().formValue("projectId"), AppConfig::shareInstance().projectId);
}

}  // namespace
